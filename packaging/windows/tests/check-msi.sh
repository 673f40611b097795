#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# The MSI as a Windows user meets it, under Wine (run inside scripts/wine-env):
#   1. msiexec /i ... /qn installs it for the user: exit code 0, the four
#      files in %LOCALAPPDATA%\Programs\Kelvora, a Start-menu shortcut, one
#      "Apps and features" entry of this version with the product's icon;
#   2. the shortcut starts the program and its window shows;
#   3. an installer of the next version, made from the same source, replaces
#      it: still one entry, now of the next version;
#   4. uninstalling the entry, as "Apps and features" does, exits 0 and leaves
#      no file, shortcut, uninstall entry or registry key of Kelvora behind.
#   check-msi.sh MSI START_CHECK WIXL WXS STAGE_DIR VERSION MANUFACTURER
set -euo pipefail
msi=$1 startCheck=$2 wixl=$3 wxs=$4 stage=$5 version=$6 manufacturer=$7

# No menu entries for the host desktop from Wine's shortcut handling.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-};winemenubuilder.exe=d"
uninstallKey='Software\Microsoft\Windows\CurrentVersion\Uninstall'

windowsPath() { wine cmd /c echo "$1" | tr -d '\r'; }
unixPath() { winepath -u "$(windowsPath "$1")"; }
programs=$(unixPath '%LOCALAPPDATA%')/Programs
folder=$programs/Kelvora
shortcut=$(unixPath '%APPDATA%')/Microsoft/Windows/Start\ Menu/Programs/Kelvora.lnk

# "PRODUCT-CODE VERSION" of every uninstall entry named Kelvora, per user or
# for the machine (Wine keeps a per-user install's entry under HKLM).
entries() {
  local hive
  for hive in HKCU HKLM; do
    wine reg query "$hive\\$uninstallKey" /s 2>/dev/null | tr -d '\r' | awk '
      /^HKEY_/ { n = split($0, parts, "\\"); key = parts[n]; name = ""; version = "" }
      $1 == "DisplayName" { name = substr($0, index($0, "REG_SZ") + 10) }
      $1 == "DisplayVersion" { version = $3 }
      /^$/ && name == "Kelvora" { print key, version; name = "" }
      END { if (name == "Kelvora") print key, version }'
  done
}

# Whatever happens, the prefix is left without Kelvora for the next run.
work=$(mktemp -d)
cleanup() {
  local code
  for code in $(entries | cut -d' ' -f1); do
    timeout 60 wine msiexec /x "$code" /qn || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "$*"; exit 1; }
expectEntries() {
  local found
  found=$(entries)
  [ "$(echo "$found" | grep -c .)" -eq 1 ] || fail "expected one Kelvora entry, found: ${found:-none}"
  [ "${found#* }" = "$1" ] || fail "the entry is of version ${found#* }, not $1"
}

[ -z "$(entries)" ] || fail "Kelvora is installed before the test: $(entries)"

# 1. Install.
wine msiexec /i "$(winepath -w "$msi")" /qn || fail "msiexec /i exited with $?"
for file in Kelvora.exe README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  [ -f "$folder/$file" ] || fail "not installed: $folder/$file"
done
[ -f "$shortcut" ] || fail "no Start-menu shortcut $shortcut"
expectEntries "$version"
# "Apps and features" shows the icon that the installer registered for the
# product, a copy of the program's own.
icon=$(wine reg query 'HKCU\Software\Microsoft\Installer\Products' /s | tr -d '\r' \
  | awk '$1 == "ProductIcon" { print substr($0, index($0, "REG_SZ") + 10) }')
[ -n "$icon" ] || fail "no product icon registered"
cmp -s "$(winepath -u "$icon")" "$stage/Kelvora.ico" || fail "the product icon $icon is not Kelvora's"

# 2. Start it as the Start menu does.
started=$(wine "$startCheck" "$(winepath -w "$shortcut")" | tr -d '\r') \
  || fail "the installed program did not start from its shortcut"
installed=$(windowsPath '%LOCALAPPDATA%\Programs\Kelvora\Kelvora.exe')
[ "${started,,}" = "${installed,,}" ] || fail "the shortcut started $started, not $installed"

# 3. The next version replaces this one.
IFS=. read -r major minor patch <<<"$version"
next=$major.$minor.$((patch + 1))
(cd "$stage" && "$wixl" -a x64 -D Version="$next" -D Manufacturer="$manufacturer" \
  -o "$work/next.msi" "$wxs")
wine msiexec /i "$(winepath -w "$work/next.msi")" /qn || fail "msiexec /i of $next exited with $?"
expectEntries "$next"
[ -f "$folder/Kelvora.exe" ] || fail "the upgrade to $next left no Kelvora.exe"

# 4. Uninstall the entry.
code=$(entries | cut -d' ' -f1)
wine msiexec /x "$code" /qn || fail "msiexec /x exited with $?"
[ -z "$(entries)" ] || fail "uninstall entries left: $(entries)"
left=$(find "$WINEPREFIX/drive_c" -iname '*kelvora*')
[ -z "$left" ] || fail "files left after uninstalling: $left"
if wine reg query 'HKCU\Software\Kelvora' >/dev/null 2>&1; then
  fail "the registry key HKCU\\Software\\Kelvora is left after uninstalling"
fi
if wine reg query 'HKCU\Software\Microsoft\Installer\Products' /s 2>/dev/null | grep -qi kelvora; then
  fail "the product is still registered with Windows Installer"
fi
