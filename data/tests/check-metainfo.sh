#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Checks the installed METAINFO as strictly as software centres judge it:
# appstreamcli's pedantic validation without a warning or an error (it
# passes a file with warnings), and every summary, translations included,
# at most 35 characters, which is what the validator of this release does
# not measure and what software centres show without cutting it.
set -euo pipefail
metainfo=$1
failed=0

report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || failed=1
if [ "$failed" -ne 0 ] || grep -q -E '^(W|E): ' <<<"$report"; then
  printf '%s\n' "$report"
  echo "the metainfo has warnings or errors"
  failed=1
fi

while read -r summary; do
  length=$(printf '%s' "$summary" | LC_ALL=C.UTF-8 wc -m)
  if [ "$length" -gt 35 ]; then
    echo "summary of $length characters, more than 35: $summary"
    failed=1
  fi
done < <(sed -n 's|.*<summary[^>]*>\(.*\)</summary>.*|\1|p' "$metainfo")
exit $failed
