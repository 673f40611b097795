#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Renders each installed (compressed) manual page, once through groff with
# every warning on and once through man as a reader would, and fails on any
# warning: both report them but still exit with 0.
set -euo pipefail
failed=0
for page in "$@"; do
  groffWarnings=$(zcat "$page" | groff -ww -man -z 2>&1)
  manWarnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 >/dev/null)
  if [ -n "$groffWarnings$manWarnings" ]; then
    printf '%s: rendered with warnings:\n%s\n%s\n' "$page" "$groffWarnings" "$manWarnings"
    failed=1
  fi
done
exit $failed
