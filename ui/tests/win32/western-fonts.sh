#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Runs a command under Wine in LOCALE (e.g. hu_HU.UTF-8, code page 1250, or
# en_US.UTF-8, 1252) in a prefix whose font registry is a Western one: "MS
# Sans Serif" is the Western raster font sserife.fon, no substitute maps its
# charset 0 to 238, and the registry says it was written for the Western
# code pages.
#
#   western-fonts.sh LOCALE PREFIX COMMAND [ARGS...]
#
# Run inside scripts/wine-env, whose X server it uses. PREFIX is a Wine
# prefix of its own, made on first use with scripts/wine-prefix.sh; the
# Western state is written again before every run. Wine writes the font
# registry anew for the code page of a process that starts with another
# code page than the one it was written for: for 1250 the Eastern European
# raster fonts and the 0 to 238 substitutes, for 65001 (a manifest's
# activeCodePage UTF-8) the Western state again, whose MS Sans Serif has no
# Ő or Ű. A prefix set up for 1250 alone would hide that. The locales are
# the build's test locales, found through LOCPATH (cmake/TestLocales.cmake).
set -euo pipefail

# shellcheck source=scripts/wine-prefix.sh
. "$(dirname "$0")/../../../scripts/wine-prefix.sh"

if [ $# -lt 3 ]; then
  echo "usage: western-fonts.sh LOCALE PREFIX COMMAND [ARGS...]" >&2
  exit 2
fi
testLocale=$1
if [ "$(LC_ALL=$testLocale locale charmap 2>/dev/null)" != UTF-8 ]; then
  echo "western-fonts.sh: the locale $testLocale is missing (LOCPATH=${LOCPATH:-}: the build's test locales)" >&2
  exit 2
fi
mkdir -p "$2"
export WINEPREFIX
WINEPREFIX=$(cd "$2" && pwd)
shift 2
export LANG=$testLocale LC_ALL=$testLocale
wine_prefix_env

cleanup() {
  wineserver -k >/dev/null 2>&1 || true
}
trap cleanup EXIT

# A prefix made before winemenubuilder was turned off in it is made anew.
if [ ! -f "$WINEPREFIX/.kelvora-ready" ] \
  || ! grep -q '^"winemenubuilder.exe"=""' "$WINEPREFIX/user.reg" 2>/dev/null; then
  find "$WINEPREFIX" -mindepth 1 -delete
  wine_prefix_make
  touch "$WINEPREFIX/.kelvora-ready"
fi
for key in 'Windows NT' Windows; do
  wine reg add "HKLM\\Software\\Microsoft\\$key\\CurrentVersion\\Fonts" \
    /v 'MS Sans Serif' /d sserife.fon /f >/dev/null 2>&1
done
wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
  /v 'MS Sans Serif,0' /f >/dev/null 2>&1 || true
wine reg add 'HKCU\Software\Wine\Fonts' /v Codepages /d 1252,437 /f >/dev/null 2>&1
wineserver -w

status=0
"$@" || status=$?
exit "$status"
