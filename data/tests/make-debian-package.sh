#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Builds the Debian package of the build tree BUILD with CPACK into a fresh
# directory OUT, for the checks that look at it; they find it as
# OUT/kelvora_VERSION_ARCH.deb.
set -euo pipefail
build=$1 cpack=$2 out=$3 version=$4

rm -rf "$out"
mkdir -p "$out"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 \
  || { cat "$out/cpack.log"; exit 1; }
deb=$out/kelvora_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { cat "$out/cpack.log"; echo "cpack made no $(basename "$deb")"; exit 1; }
dpkg-deb --info "$deb"
