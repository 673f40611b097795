#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Checks that the project's one version number reached every installed piece
# that shows it: kelvora-calc --version, the newest release in the metainfo
# and in the changelog, and the manual pages' footers.
set -euo pipefail
prefix=$1 version=$2
failed=0
expect() {
  if [ "$2" != "$3" ]; then
    echo "$1 shows '$2', not '$3'"
    failed=1
  fi
}

expect "kelvora-calc --version" "$("$prefix/bin/kelvora-calc" --version)" "kelvora-calc $version"

metainfo=$prefix/share/metainfo/org.kelvora.Kelvora.metainfo.xml
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d '"' -f 2)
expect "the metainfo's newest release" "$newest" "$version"

changelog=$(zcat "$prefix/share/doc/kelvora/changelog.gz" | head -n 1 | sed -n 's/^kelvora (\([^)]*\)).*/\1/p')
expect "the changelog's newest entry" "$changelog" "$version"

for page in kelvora kelvora-calc; do
  header=$(zcat "$prefix/share/man/man1/$page.1.gz" | grep '^\.TH ')
  footer=$(echo "$header" | grep -o '"Kelvora [^"]*"' | tr -d '"')
  expect "the manual page $page(1)" "$footer" "Kelvora $version"
done
exit $failed
