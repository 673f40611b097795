#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Checks that each locale named, e.g. hu_HU.UTF-8, is found through LOCPATH
# (the build tree's test locales, cmake/TestLocales.cmake): setlocale takes
# it, its character set is the one named, and it is the language and
# country named, not a fallback. glibc reads no locale archive while LOCPATH
# is set, so this holds whatever the system's archive holds.
#
#   LOCPATH=DIR check-test-locales.sh LOCALE...
set -euo pipefail

if [ -z "${LOCPATH:-}" ]; then
  echo "check-test-locales.sh: LOCPATH is not set" >&2
  exit 2
fi
status=0
for name in "$@"; do
  language=${name%%_*}
  country=${name#*_}
  country=${country%%.*}
  charmap=${name#*.}
  expected="lang_ab=\"$language\"
country_ab2=\"$country\"
charmap=\"$charmap\""
  # locale reports on stderr when setlocale fails, and then shows the C locale.
  if ! shown=$(LC_ALL=$name locale -k lang_ab country_ab2 charmap 2>&1) || [ "$shown" != "$expected" ]; then
    echo "check-test-locales.sh: $name under LOCPATH=$LOCPATH gives:" >&2
    echo "$shown" >&2
    status=1
  fi
done
exit "$status"
