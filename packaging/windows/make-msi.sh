#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Makes Kelvora's MSI: wixl builds it from Kelvora.wxs in STAGE_DIR, the
# folder that holds the files it takes by relative names, and msibuild then
# writes what wixl 0.101 cannot:
#   make-msi.sh WIXL WINDRES MSIINFO MSIBUILD WXS STAGE_DIR MANUFACTURER VERSION OUTPUT
# - The upgrade row of MajorUpgrade ends below this version, so a rebuild of
#   the same version (a new product code) would install beside the installed
#   one, and UpgradeVersion drops IncludeMaximum. The row is rewritten as WiX
#   writes it for AllowSameVersionUpgrades: every version up to and including
#   this one, its features migrated (513 = VersionMaxInclusive |
#   MigrateFeatures). The downgrade row stays: only a newer version stops the
#   install.
# - Kelvora.exe's row in the File table gets the version and languages of its
#   version resource, read from the very file the MSI holds, so that Windows
#   Installer compares versions rather than dates when it replaces the file.
#   A versioned file takes no hash: MsiFileHash is for unversioned files.
set -euo pipefail
wixl=$1 windres=$2 msiinfo=$3 msibuild=$4 wxs=$5 stage=$6 manufacturer=$7 version=$8
output=$(realpath -m "$9")

cd "$stage"
"$wixl" -a x64 -D Version="$version" -D Manufacturer="$manufacturer" -o "$output" "$wxs"

resources=$("$windres" -i Kelvora.exe -O rc)
# FILEVERSION 1, 0, 0, 0
fileVersion=$(sed -n 's/^ *FILEVERSION *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1.\2.\3.\4/p' \
  <<<"$resources")
# VALUE "Translation", language, code page, language, code page, ...
languages=
IFS=, read -ra translation <<<"$(sed -n 's/^ *VALUE "Translation",//p' <<<"$resources" | tr -d ' \r')"
for ((i = 0; i < ${#translation[@]}; i += 2)); do
  languages+=${languages:+,}$(printf '%d' "${translation[i]}")
done
if [ -z "$fileVersion" ] || [ -z "$languages" ]; then
  echo "make-msi.sh: Kelvora.exe has no FILEVERSION or Translation in its version resource" >&2
  exit 1
fi

upgradeCode=$("$msiinfo" export "$output" Property | tr -d '\r' | awk -F '\t' '$1 == "UpgradeCode" { print $2 }')
[ -n "$upgradeCode" ] || { echo "make-msi.sh: $output has no UpgradeCode" >&2; exit 1; }

# The attributes are part of the Upgrade table's key: the row is replaced.
"$msibuild" "$output" \
  -q "DELETE FROM \`Upgrade\` WHERE \`ActionProperty\` = 'WIX_UPGRADE_DETECTED'" \
  -q "INSERT INTO \`Upgrade\` (\`UpgradeCode\`, \`VersionMax\`, \`Attributes\`, \`ActionProperty\`)
      VALUES ('$upgradeCode', '$version', 513, 'WIX_UPGRADE_DETECTED')" \
  -q "UPDATE \`File\` SET \`Version\` = '$fileVersion', \`Language\` = '$languages'
      WHERE \`File\` = 'KelvoraExe'" \
  -q "DELETE FROM \`MsiFileHash\` WHERE \`File_\` = 'KelvoraExe'"
