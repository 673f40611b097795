#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Builds the Debian package twice from the commit checked out in SOURCE, each
# time from a clone of its own and in a directory of another name and depth,
# with other file times, time zone and umask, and checks that the two .deb
# files are the same byte for byte.
#
#   check-reproducible.sh SOURCE JOBS
#
# The whole .deb rather than only the programs: with the tests and
# benchmarks left out of the build, a release build of the package's
# programs takes seconds, so two full builds cost CI well under a minute and
# also cover everything else in the package (metainfo, manual pages,
# changelog, the archive's own times and owners). What is compared is the
# commit, not uncommitted changes. Exits 77 (skipped) outside a git checkout.
set -euo pipefail
source=$1 jobs=$2
fail() { echo "reproducible: $*" >&2; exit 1; }

commit=$(git -C "$source" rev-parse --verify HEAD 2>/dev/null) \
  || { echo "skipped: $source is not a git checkout"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# clone DIR: a fresh clone of the commit in DIR.
clone() {
  git clone --quiet --no-checkout "$source" "$1"
  git -C "$1" -c advice.detachedHead=false checkout --quiet "$commit"
}
# build DIR: makes the package of the clone in DIR, in DIR/package.
build() {
  local dir=$1
  cmake -S "$dir" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    >"$dir.log" 2>&1 || { cat "$dir.log"; fail "configuring $dir failed"; }
  cmake --build "$dir/build" -j "$jobs" >>"$dir.log" 2>&1 \
    || { tail -n 50 "$dir.log"; fail "building $dir failed"; }
  (cd "$dir/build" && cpack -G DEB -B "$dir/package") >>"$dir.log" 2>&1 \
    || { tail -n 50 "$dir.log"; fail "packaging $dir failed"; }
}

first=$work/a
second=$work/second-build/of/kelvora
clone "$first"
build "$first"
clone "$second"
# The second checkout's files a day older, as a clone made at another time
# would have them; built in another time zone with another umask.
find "$second" -path "$second/.git" -prune -o -exec touch -d '-1 day' {} +
(umask 0002 && TZ=Pacific/Kiritimati build "$second")

debs=("$first"/package/*.deb "$second"/package/*.deb)
[ ${#debs[@]} -eq 2 ] && [ -f "${debs[0]}" ] && [ -f "${debs[1]}" ] || fail "the builds made no two packages: ${debs[*]}"
if cmp --quiet "${debs[0]}" "${debs[1]}"; then
  echo "two builds gave the same $(basename "${debs[0]}"), $(stat -c %s "${debs[0]}") bytes"
  exit 0
fi

# Show where they differ: the archives' members, then the files inside.
echo "the two builds gave different packages:"
for i in 0 1; do
  mkdir -p "$work/x$i"
  (cd "$work/x$i" && ar x "${debs[$i]}" && mkdir data control &&
     tar -xf data.tar.* -C data && tar -xf control.tar.* -C control)
done
for member in debian-binary control.tar.gz data.tar.gz; do
  cmp --quiet "$work/x0/$member" "$work/x1/$member" || echo "  member $member differs"
done
diff -r "$work/x0/data" "$work/x1/data" || true
diff -r "$work/x0/control" "$work/x1/control" || true
(cd "$work/x0" && tar -tvf data.tar.*) >"$work/list0"
(cd "$work/x1" && tar -tvf data.tar.*) >"$work/list1"
diff "$work/list0" "$work/list1" || true
exit 1
