#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Makes a Wine prefix as the tests make theirs (scripts/wine-prefix.sh),
# with HOME an empty folder of its own, and fails when anything but caches
# (~/.cache) appeared in that HOME: Wine's menu and file type entries for
# the host's desktop (winemenubuilder) go there.
#
#   prefix-home.sh PREFIX
#
# PREFIX is made anew every run, since the first boot is what writes them.
set -euo pipefail
# shellcheck source=scripts/wine-prefix.sh
. "$(dirname "$0")/../../../scripts/wine-prefix.sh"

if [ $# -ne 1 ]; then
  echo "usage: prefix-home.sh PREFIX" >&2
  exit 2
fi
rm -rf "$1"
mkdir -p "$1"
export WINEPREFIX
WINEPREFIX=$(cd "$1" && pwd)
home=$(mktemp -d)
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$home" "$WINEPREFIX"
}
trap cleanup EXIT
export HOME=$home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
wine_prefix_env
wine_prefix_make
wineserver -w

left=$(find "$home" -mindepth 1 -not -path "$home/.cache" -not -path "$home/.cache/*")
if [ -n "$left" ]; then
  echo "prefix-home.sh: the Wine prefix wrote into HOME:"
  sed "s|^$home|~|" <<<"$left"
  exit 1
fi
echo "prefix-home.sh: HOME holds nothing but caches"
