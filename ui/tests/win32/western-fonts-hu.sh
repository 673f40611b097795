#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Runs a command under Wine in the Hungarian locale (code page 1250) in a
# prefix whose font registry is a Western one: "MS Sans Serif" is the
# Western raster font sserife.fon, no substitute maps its charset 0 to 238,
# and the registry says it was written for the Western code pages.
#
#   western-fonts-hu.sh PREFIX COMMAND [ARGS...]
#
# Run inside scripts/wine-env, whose X server it uses. PREFIX is a Wine
# prefix of its own, made on first use; the Western state is written again
# before every run. Wine writes the font registry anew for the code page of
# a process that starts with another code page than the one it was written
# for: for 1250 the Eastern European raster fonts and the 0 to 238
# substitutes, for 65001 (a manifest's activeCodePage UTF-8) the Western
# state again, whose MS Sans Serif has no Ő or Ű. A prefix set up for 1250
# alone would hide that. The locale comes from scripts/install-deps --test.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: western-fonts-hu.sh PREFIX COMMAND [ARGS...]" >&2
  exit 2
fi
if [ "$(LC_ALL=hu_HU.UTF-8 locale charmap 2>/dev/null)" != UTF-8 ]; then
  echo "western-fonts-hu.sh: the locale hu_HU.UTF-8 is missing (LOCPATH=${LOCPATH:-}: the build's test locales)" >&2
  exit 2
fi
mkdir -p "$1"
export WINEPREFIX
WINEPREFIX=$(cd "$1" && pwd)
shift
export LANG=hu_HU.UTF-8 LC_ALL=hu_HU.UTF-8
unset WINESERVER

cleanup() {
  wineserver -k >/dev/null 2>&1 || true
}
trap cleanup EXIT

if [ ! -f "$WINEPREFIX/.kelvora-ready" ]; then
  find "$WINEPREFIX" -mindepth 1 -delete
  wineboot -i >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
    /v Debugger /d '' /f >/dev/null 2>&1
  if [ -d /usr/share/wine/fonts ]; then
    ln -sf /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  fi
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
