#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Runs lintian over the Debian package DEB, as Debian's archive would: any
# error or warning fails; the pedantic and informational findings are shown
# but do not fail. Also checks the control fields that lintian cannot judge.
set -euo pipefail
deb=$1

status=0
# lintian warns on its standard error that it runs as root; that is CI's way.
lintian --fail-on error,warning --pedantic --display-info "$deb" 2>&1 \
  | grep -v '^running with root privileges is not recommended!$' || status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || { echo "lintian found errors or warnings (exit code $status)"; exit 1; }

# Without Qt's Wayland plugin, a Wayland desktop shows the window through
# XWayland, where the dock cannot match it to its desktop entry.
recommends=$(dpkg-deb --field "$deb" Recommends)
[ "$recommends" = "qt6-wayland" ] || { echo "Recommends: '$recommends', not 'qt6-wayland'"; exit 1; }
