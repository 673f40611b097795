#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Checks both programs inside the Debian package DEB: stripped of their
# symbols and of the compilers' .comment notes, and hardened as Debian builds
# its own packages (hardening-check from devscripts): PIE, stack protector,
# fortified libc calls, RELRO with immediate binding.
#
# Two of hardening-check's checks are left out:
# - Control flow protection (Intel CET): Debian 12's C library start files
#   carry no CET marker, so no program linked there can have it; Debian's
#   own packages of this release have none either.
# - Fortify for kelvora-calc: its libc calls (read, memcpy, memmove, memset)
#   all go to buffers whose size is known only at run time, so the compiler,
#   given _FORTIFY_SOURCE=2 like every other file, has no check to add there.
set -euo pipefail
deb=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb --extract "$deb" "$work"

failed=0
check() {
  local program=$work/usr/bin/$1
  shift
  local sections
  sections=$(readelf --section-headers --wide "$program")
  for section in .comment .symtab .debug_info; do
    if grep -q " \\$section " <<<"$sections"; then
      echo "usr/bin/$(basename "$program") still has a $section section"
      failed=1
    fi
  done
  hardening-check --nocfprotection "$@" "$program" || failed=1
}
check kelvora
check kelvora-calc --nofortify
exit $failed
