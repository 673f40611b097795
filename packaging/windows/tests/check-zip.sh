#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Makes the Windows ZIP with cpack and checks what a user gets on unpacking
# it: one folder with the four files and nothing else, Kelvora.exe without
# symbols or debug sections, the licence as LICENSE says it, the runtime's
# notices; and the unpacked program starts and shows its window (under Wine).
#   check-zip.sh BUILD_DIR CPACK OBJDUMP START_CHECK PACKAGE_NAME LICENSE
set -euo pipefail
build=$1 cpack=$2 objdump=$3 startCheck=$4 name=$5 licence=$6

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && "$cpack" -G ZIP -B "$work/out" >"$work/cpack.log") \
  || { cat "$work/cpack.log"; exit 1; }
zip=$work/out/$name.zip
[ -f "$zip" ] || { echo "cpack made no $name.zip"; ls "$work/out"; exit 1; }

mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
expected="$name/Kelvora.exe
$name/LICENSE.txt
$name/README.txt
$name/THIRD-PARTY-NOTICES.txt"
actual=$(cd "$work/unpacked" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  echo "the ZIP's files differ from the expected ones (- expected, + in the ZIP):"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi
folder=$work/unpacked/$name

program=$folder/Kelvora.exe
if "$objdump" -h "$program" | grep -q ' \.debug'; then
  echo "Kelvora.exe in the ZIP still has debug sections"
  exit 1
fi
if ! "$objdump" -t "$program" | grep -q '^no symbols'; then
  echo "Kelvora.exe in the ZIP still has its symbol table"
  exit 1
fi

# Windows line ends, the same words.
if ! diff <(tr -d '\r' <"$folder/LICENSE.txt") "$licence" >/dev/null \
  || ! grep -q $'\r$' "$folder/LICENSE.txt"; then
  echo "LICENSE.txt is not LICENSE with CR LF line ends"
  exit 1
fi
for text in README.txt THIRD-PARTY-NOTICES.txt; do
  if grep -q $'[^\r]$' "$folder/$text"; then
    echo "$text has lines that do not end in CR LF"
    exit 1
  fi
done
for part in 'Files: mingw-w64-libraries/winpthreads/\*' 'Files: mingw-w64-crt/' 'License: expat'; do
  if ! grep -q "^$part" "$folder/THIRD-PARTY-NOTICES.txt"; then
    echo "THIRD-PARTY-NOTICES.txt lacks \"$part\""
    exit 1
  fi
done

export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-};winemenubuilder.exe=d"
wine "$startCheck" "$(winepath -w "$program")"
