#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Composes the software-centre catalog of an installed PREFIX as a
# distribution's archive tools do (appstreamcli compose, offline) and checks
# that it lists Kelvora's component with its 64 x 64 icon, the size software
# centres show. A catalog without the component hides Kelvora from them.
#
#   check-compose.sh PREFIX APP_ID
set -euo pipefail
prefix=$1 appId=$2
fail() { echo "compose: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# compose reads a system's tree: the prefix's files under usr/.
mkdir "$work/root"
cp -a "$prefix" "$work/root/usr"

if ! appstreamcli compose --no-net --origin=kelvora --result-root="$work/out" "$work/root" \
     >"$work/compose.log" 2>&1; then
  cat "$work/compose.log"
  find "$work/out" -name '*.yml*' -exec zcat -f {} + 2>/dev/null || true
  fail "appstreamcli compose failed"
fi

catalog=$work/out/usr/share/swcatalog/xml/kelvora.xml.gz
[ -f "$catalog" ] || fail "compose wrote no catalog"
zcat "$catalog" | grep -q "<id>$appId</id>" || fail "the catalog lists no component $appId"
zcat "$catalog" | grep -q '<icon type="cached" width="64" height="64">' \
  || fail "the catalog's component has no 64 x 64 icon"
icon=$work/out/usr/share/swcatalog/icons/kelvora/64x64/$appId.png
[[ $(file -b "$icon" 2>/dev/null) =~ ^PNG\ image\ data,\ 64\ x\ 64, ]] \
  || fail "the 64 x 64 icon is not a 64 x 64 PNG: $(file -b "$icon" 2>&1)"
