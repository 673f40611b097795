#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# The MSI as a Windows packager reviews it and as a Windows user meets it.
# Its tables first, each file and folder found by the path it installs to
# rather than by its key:
#   - an Upgrade row that removes an installed package of this very version,
#     so that a rebuild replaces it rather than installing beside it;
#   - every folder it makes under the user's profile removed on uninstall
#     (when empty: the RemoveFile rows ICE64 asks for);
#   - Kelvora.exe's row carrying the version of the program it holds, with a
#     language and without a hash;
#   - every component marked 64-bit, as the x64 package's components must be;
#   - README.txt underlined right, without the ZIP's "delete it" advice.
# Then under Wine (run inside scripts/wine-env):
#   1. msiexec /i ... /qn installs it for the user: exit code 0, the four
#      files in %LOCALAPPDATA%\Programs\Kelvora, a Start-menu shortcut, one
#      "Apps and features" entry of this version with the product's icon, its
#      install location and comments;
#   2. the shortcut starts the program and its window shows;
#   3. a rebuild of the same version replaces it: one entry, the rebuild's;
#   4. an installer of the next version, made from the same source, replaces
#      it: still one entry, now of the next version;
#   5. uninstalling the entry, as "Apps and features" does, exits 0 and leaves
#      no file, folder, shortcut, uninstall entry or registry key of Kelvora
#      behind.
#   check-msi.sh MSI START_CHECK STAGE_DIR VERSION WINDRES MSIINFO MSIEXTRACT MAKE_MSI...
# MAKE_MSI is the command that made MSI, to which "VERSION OUTPUT" are added
# to make another (make-msi.sh and its first arguments).
set -euo pipefail
msi=$1 startCheck=$2 stage=$3 version=$4 windres=$5 msiinfo=$6 msiextract=$7
shift 7
makeMsi=("$@")

fail() { echo "$*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A table's rows, tab-separated, without the three header lines.
table() { "$msiinfo" export "$1" "$2" | tr -d '\r' | tail -n +4; }
property() { table "$1" Property | awk -F '\t' -v name="$2" '$1 == name { print $2 }'; }
upgradeCode=$(property "$msi" UpgradeCode)
productVersion=$(property "$msi" ProductVersion)
[ "$productVersion" = "$version" ] || fail "the MSI is of version $productVersion, not $version"

# An Upgrade row of this product that removes (is not only detecting) the
# versions it spans, this one included. Versions compare field by field.
table "$msi" Upgrade | awk -F '\t' -v code="$upgradeCode" -v version="$version" '
  function compare(a, b,    x, y, i, n, m) {
    n = split(a, x, "."); m = split(b, y, "."); if (m > n) n = m
    for (i = 1; i <= n; i++)
      if (x[i] + 0 != y[i] + 0) return x[i] + 0 < y[i] + 0 ? -1 : 1
    return 0
  }
  function above(min, inclusive) { return min == "" || compare(version, min) > 0 || (inclusive && compare(version, min) == 0) }
  function below(max, inclusive) { return max == "" || compare(version, max) < 0 || (inclusive && compare(version, max) == 0) }
  $1 == code && int($5 / 2) % 2 == 0 && above($2, int($5 / 256) % 2) && below($3, int($5 / 512) % 2) { found = 1 }
  END { exit !found }' \
  || fail "no Upgrade row removes an installed Kelvora $version: a rebuild would install beside it"

# "ID PATH" of every directory, PATH from the standard folder it is in, as
# [LocalAppDataFolder]\Programs\Kelvora (a DefaultDir's target, long name).
table "$msi" Directory | awk -F '\t' '
  { parent[$1] = $2; name = $3; sub(/:.*/, "", name); sub(/.*\|/, "", name); dir[$1] = name }
  function path(id) {
    if (parent[id] == "") return ""
    if (dir[id] == ".") return parent[parent[id]] == "" ? "[" id "]" : path(parent[id])
    return path(parent[id]) "\\" dir[id]
  }
  END { for (id in dir) print id "\t" path(id) }' >"$work/directories"
directoryAt() { awk -F '\t' -v path="$1" 'tolower($2) == tolower(path) { print $1 }' "$work/directories"; }

installDir='[LocalAppDataFolder]\Programs\Kelvora'
[ -n "$(directoryAt "$installDir")" ] || fail "the MSI installs nothing into $installDir"
# Every folder it names under a profile folder, beyond the profile folder
# itself, goes again on uninstall: a RemoveFile row without a file name, in
# the uninstall (2) or both (3) modes.
profileFolders='AppDataFolder|LocalAppDataFolder|ProgramMenuFolder|StartMenuFolder|StartupFolder|DesktopFolder|PersonalFolder|FavoritesFolder|TemplateFolder|SendToFolder|NetHoodFolder|PrintHoodFolder|RecentFolder|MyPicturesFolder'
table "$msi" RemoveFile | awk -F '\t' '$3 == "" && ($5 == 2 || $5 == 3) { print $4 }' >"$work/removed"
while IFS=$'\t' read -r id path; do
  [[ $path =~ ^\[($profileFolders)\]\\ ]] || continue
  grep -qxF "$id" "$work/removed" || fail "uninstalling leaves the folder $path behind (no RemoveFile row for $id)"
done <"$work/directories"

# The files by the paths they install to: "PATH FILE-KEY VERSION LANGUAGE".
table "$msi" Component | awk -F '\t' '{ print $1 "\t" $3 "\t" $4 }' >"$work/components"
table "$msi" File | awk -F '\t' -v OFS='\t' '
  FILENAME == ARGV[1] { path[$1] = $2; next }
  FILENAME == ARGV[2] { directory[$1] = $2; next }
  { name = $3; sub(/.*\|/, "", name); print path[directory[$2]] "\\" name, $1, $5, $6 }' \
  "$work/directories" "$work/components" - >"$work/files"
expected=$(printf "$installDir\\%s\n" Kelvora.exe LICENSE.txt README.txt THIRD-PARTY-NOTICES.txt)
actual=$(cut -f1 "$work/files" | LC_ALL=C sort)
[ "${actual,,}" = "${expected,,}" ] || fail "the MSI installs $actual, not $expected"

# Kelvora.exe's row: the FILEVERSION of the program in the MSI's cabinet.
# (One awk per column: read with a tab in IFS would merge empty columns.)
exeColumn() { awk -F '\t' -v path="${installDir,,}\\kelvora.exe" -v n="$1" 'tolower($1) == path { print $n }' "$work/files"; }
exeKey=$(exeColumn 2) exeVersion=$(exeColumn 3) exeLanguage=$(exeColumn 4)
"$msiextract" -C "$work/extracted" "$msi" >/dev/null
program=$(find "$work/extracted" -iname Kelvora.exe)
[ -n "$program" ] || fail "msiextract found no Kelvora.exe in the MSI"
programVersion=$("$windres" -i "$program" -O rc \
  | sed -n 's/^ *FILEVERSION *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1.\2.\3.\4/p')
[ -n "$programVersion" ] || fail "Kelvora.exe in the MSI has no FILEVERSION"
[ "$exeVersion" = "$programVersion" ] \
  || fail "the File table gives Kelvora.exe version '${exeVersion}', the program is $programVersion"
[ -n "$exeLanguage" ] || fail "the File table gives the versioned Kelvora.exe no language (ICE60)"
if table "$msi" MsiFileHash | cut -f1 | grep -qxF "$exeKey"; then
  fail "the versioned Kelvora.exe has a row in MsiFileHash, which is for unversioned files"
fi

# The MSI's README.txt: its title underlined to its length, and no advice
# for the ZIP, whose program is removed by deleting it; an installed one is
# removed by uninstalling.
readme=$(tr -d '\r' <"$(find "$work/extracted" -iname README.txt)")
title=$(sed -n 1p <<<"$readme")
[ "$(sed -n 2p <<<"$readme")" = "${title//?/=}" ] \
  || fail "README.txt's title \"$title\" is not underlined by as many = signs"
if grep -qi 'delete it' <<<"${readme//$'\n'/ }"; then
  fail "the MSI's README.txt tells to delete the program to remove it"
fi

# An x64 package's components are 64-bit ones (msidbComponentAttributes64bit).
"$msiinfo" suminfo "$msi" | grep -q '^Template: x64;' || fail "the MSI's template is not x64"
notWin64=$(awk -F '\t' 'int($3 / 256) % 2 == 0 { print $1 }' "$work/components")
[ -z "$notWin64" ] || fail "components not marked 64-bit: $notWin64"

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

# A value of the uninstall entry PRODUCT-CODE: entryValue PRODUCT-CODE NAME.
entryValue() {
  local hive
  for hive in HKCU HKLM; do
    wine reg query "$hive\\$uninstallKey\\$1" /v "$2" 2>/dev/null | tr -d '\r' \
      | awk -v name="$2" '$1 == name { print substr($0, index($0, "REG_SZ") + 10) }'
  done
}

# Whatever happens, the prefix is left without Kelvora for the next run.
cleanup() {
  local code
  for code in $(entries | cut -d' ' -f1); do
    timeout 60 wine msiexec /x "$code" /qn || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

expectEntries() {
  local found
  found=$(entries)
  [ "$(echo "$found" | grep -c .)" -eq 1 ] || fail "expected one Kelvora entry, found: ${found:-none}"
  [ "${found#* }" = "$1" ] || fail "the entry is of version ${found#* }, not $1"
}

[ -z "$(entries)" ] || fail "Kelvora is installed before the test: $(entries)"
# The installer makes Programs when it is not there; then it must go again.
hadPrograms=no
[ ! -d "$programs" ] || hadPrograms=yes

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
# The entry tells where the program is and what it is.
code=$(entries | cut -d' ' -f1)
location=$(entryValue "$code" InstallLocation)
folderPath=$(windowsPath '%LOCALAPPDATA%\Programs\Kelvora')
[ "${location,,}" = "${folderPath,,}\\" ] || [ "${location,,}" = "${folderPath,,}" ] \
  || fail "the entry's InstallLocation is '${location}', not $folderPath"
[ -n "$(entryValue "$code" Comments)" ] || fail "the entry has no Comments"

# 2. Start it as the Start menu does.
started=$(wine "$startCheck" "$(winepath -w "$shortcut")" | tr -d '\r') \
  || fail "the installed program did not start from its shortcut"
installed=$(windowsPath '%LOCALAPPDATA%\Programs\Kelvora\Kelvora.exe')
[ "${started,,}" = "${installed,,}" ] || fail "the shortcut started $started, not $installed"

# 3. A rebuild of the same version, another product code, replaces it.
"${makeMsi[@]}" "$version" "$work/same.msi"
rebuild=$(property "$work/same.msi" ProductCode)
wine msiexec /i "$(winepath -w "$work/same.msi")" /qn || fail "msiexec /i of the rebuild exited with $?"
expectEntries "$version"
[ "$(entries | cut -d' ' -f1)" = "$rebuild" ] || fail "the rebuild $rebuild did not replace $code"
[ -f "$folder/Kelvora.exe" ] || fail "the rebuild left no Kelvora.exe"

# 4. The next version replaces this one.
IFS=. read -r major minor patch <<<"$version"
next=$major.$minor.$((patch + 1))
"${makeMsi[@]}" "$next" "$work/next.msi"
wine msiexec /i "$(winepath -w "$work/next.msi")" /qn || fail "msiexec /i of $next exited with $?"
expectEntries "$next"
[ -f "$folder/Kelvora.exe" ] || fail "the upgrade to $next left no Kelvora.exe"

# 5. Uninstall the entry.
code=$(entries | cut -d' ' -f1)
wine msiexec /x "$code" /qn || fail "msiexec /x exited with $?"
[ -z "$(entries)" ] || fail "uninstall entries left: $(entries)"
left=$(find "$WINEPREFIX/drive_c" -iname '*kelvora*')
[ -z "$left" ] || fail "files left after uninstalling: $left"
if [ "$hadPrograms" = no ] && [ -d "$programs" ]; then
  fail "uninstalling leaves the folder $programs that installing made"
fi
if wine reg query 'HKCU\Software\Kelvora' >/dev/null 2>&1; then
  fail "the registry key HKCU\\Software\\Kelvora is left after uninstalling"
fi
if wine reg query 'HKCU\Software\Microsoft\Installer\Products' /s 2>/dev/null | grep -qi kelvora; then
  fail "the product is still registered with Windows Installer"
fi
