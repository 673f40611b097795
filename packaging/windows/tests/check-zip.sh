#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Makes the Windows ZIP with cpack and checks what a user gets on unpacking
# it: one folder with the four files and nothing else, Kelvora.exe without
# symbols or debug sections, the licence as LICENSE says it, a README that
# reads right and the runtime's notices as a reader wants them; and the
# unpacked program starts and shows its window (under Wine).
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

# README.txt: its title underlined to its length, and what the two boxes of
# the Hungarian window ask for, in English.
readme=$(tr -d '\r' <"$folder/README.txt")
title=$(sed -n 1p <<<"$readme")
if [ "$(sed -n 2p <<<"$readme")" != "${title//?/=}" ]; then
  echo "README.txt's title \"$title\" is not underlined by as many = signs"
  exit 1
fi
for words in 'asks for a name' 'asks for a birth date' '1990 7 23'; do
  if ! grep -q "$words" <<<"${readme//$'\n'/ }"; then
    echo "README.txt does not say what the boxes ask for (no \"$words\")"
    exit 1
  fi
done

# THIRD-PARTY-NOTICES.txt, as Notepad shows it: a paragraph for each part of
# the runtime in Kelvora.exe, no lines in Debian's copyright format, no line
# wider than the window of a plain text viewer, and the text of every
# licence the paragraphs name, once, under its name underlined.
notices=$(tr -d '\r' <"$folder/THIRD-PARTY-NOTICES.txt")
for part in 'The mingw-w64 C runtime' 'The winpthreads library' 'The GCC runtime libraries'; do
  if ! grep -q "^$part" <<<"$notices"; then
    echo "THIRD-PARTY-NOTICES.txt has no paragraph \"$part\""
    exit 1
  fi
done
if grep -E '^(Files|Copyright|License|Format|Upstream-Name): ' <<<"$notices"; then
  echo "THIRD-PARTY-NOTICES.txt has fields of Debian's copyright format"
  exit 1
fi
if awk 'length > 78' <<<"$notices" | grep .; then
  echo "THIRD-PARTY-NOTICES.txt has lines wider than 78 columns"
  exit 1
fi
# The licences the paragraphs name, from the "(LICENCE)" that ends each
# holder's line (joined with its continuation lines first).
named=$(sed -n '/^The licence texts$/q; p' <<<"$notices" \
  | awk '/^  [^ ]/ { if (line != "") print line; line = $0; next }
         /^      / { sub(/^ +/, " "); line = line $0; next }
         { if (line != "") print line; line = "" }
         END { if (line != "") print line }' \
  | sed -n 's/.*(\([^()]*\))$/\1/p' | grep -v 'GCC Runtime Library Exception' \
  | sed 's/ and /\n/g; s/ or /\n/g' | sort -u)
[ -n "$named" ] || { echo "THIRD-PARTY-NOTICES.txt names no licence"; exit 1; }
headings=$(awk 'previous != "" && $0 ~ /^-+$/ && length($0) == length(previous) { print previous }
                { previous = $0 }' <<<"$notices" | sort)
if [ "$(sort -u <<<"$headings")" != "$headings" ] || [ "$named" != "$(sort -u <<<"$headings")" ]; then
  echo "THIRD-PARTY-NOTICES.txt's licence texts differ from the licences it names (- named, + texts):"
  diff <(echo "$named") <(echo "$headings") || true
  exit 1
fi
if ! grep -q '^Permission is hereby granted, free of charge' <<<"$notices"; then
  echo "THIRD-PARTY-NOTICES.txt lacks the text of the expat licence of winpthreads"
  exit 1
fi

export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-};winemenubuilder.exe=d"
wine "$startCheck" "$(winepath -w "$program")"
