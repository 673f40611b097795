#!/usr/bin/env bash
# Checks that the project's one version number reached every installed piece
# that shows it: kelvora-calc --version, the newest release in the metainfo
# and the manual pages' footers.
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

for page in kelvora kelvora-calc; do
  header=$(zcat "$prefix/share/man/man1/$page.1.gz" | grep '^\.TH ')
  footer=$(echo "$header" | grep -o '"Kelvora [^"]*"' | tr -d '"')
  expect "the manual page $page(1)" "$footer" "Kelvora $version"
done
exit $failed
