#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Checks that an installed PREFIX holds Kelvora's files and nothing else:
# anything more (a test helper, a library of the build) would also end up in
# the Debian package.
set -euo pipefail
prefix=$1

expected=$(cat <<'LIST'
bin/kelvora
bin/kelvora-calc
share/applications/org.kelvora.Kelvora.desktop
share/doc/kelvora/changelog.gz
share/doc/kelvora/copyright
share/icons/hicolor/128x128/apps/org.kelvora.Kelvora.png
share/icons/hicolor/16x16/apps/org.kelvora.Kelvora.png
share/icons/hicolor/24x24/apps/org.kelvora.Kelvora.png
share/icons/hicolor/256x256/apps/org.kelvora.Kelvora.png
share/icons/hicolor/32x32/apps/org.kelvora.Kelvora.png
share/icons/hicolor/48x48/apps/org.kelvora.Kelvora.png
share/icons/hicolor/64x64/apps/org.kelvora.Kelvora.png
share/icons/hicolor/scalable/apps/org.kelvora.Kelvora.svg
share/man/man1/kelvora-calc.1.gz
share/man/man1/kelvora.1.gz
share/metainfo/org.kelvora.Kelvora.metainfo.xml
LIST
)
actual=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  echo "installed files differ from the expected ones (- expected, + installed):"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi

for program in kelvora kelvora-calc; do
  [ -x "$prefix/bin/$program" ] || { echo "bin/$program is not executable"; exit 1; }
done

# The theme's 32 x 32 entry must be the window's own 16-colour picture.
icon=$prefix/share/icons/hicolor/32x32/apps/org.kelvora.Kelvora.png
description=$(file -b "$icon")
if ! [[ $description =~ ^PNG\ image\ data,\ 32\ x\ 32,\ [124]-bit\ colormap ]]; then
  echo "the 32 x 32 icon is not an indexed picture of at most 16 colours: $description"
  exit 1
fi
