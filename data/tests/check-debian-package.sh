#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Installs the Debian package DEB into this very system with apt, checks
# that both programs run from /usr/bin (the installed kelvora-calc printing
# the line that the built one, CALC, prints), then purges it and checks that
# none of its files is left behind.
#
#   check-debian-package.sh DEB CALC
#
# Needs root and apt; exits 77 (skipped) without them. Whatever happens
# midway, the package does not stay installed.
set -euo pipefail
package=$1
calc=$2
skip() { echo "skipped: $*"; exit 77; }

[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
for tool in apt-get dpkg dpkg-deb flock xvfb-run xdotool xprop; do
  command -v "$tool" >/dev/null || skip "$tool is not available"
done

# Other builds on this machine may run the same test at the same time; each
# would purge the package from under the other.
lockDir=/run/lock
[ -d "$lockDir" ] || lockDir=/tmp
exec 9>"$lockDir/kelvora-debian-package-test.lock"
flock --timeout 600 9 || { echo "another run of this test holds its lock"; exit 1; }

if dpkg-query -W -f='${Status}' kelvora 2>/dev/null | grep -q 'ok installed'; then
  skip "a kelvora package is installed on this system already; leaving it alone"
fi

work=$(mktemp -d)
installed=0
cleanup() {
  if [ "$installed" -eq 1 ]; then
    echo "purging the package after a failure"
    apt-get purge -y -qq -o DPkg::Lock::Timeout=120 kelvora >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
# apt reads the package as its own unprivileged user.
chmod 755 "$work"
deb=$work/$(basename "$package")
cp "$package" "$deb"
chmod 644 "$deb"

depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
case "$depends" in
  *libc6*libqt6widgets6*) ;;
  *) echo "the dependencies were not worked out from the programs' libraries"; exit 1 ;;
esac
# Qt's own translations, which no library of the programs brings along.
case "$depends" in
  *qt6-translations-l10n*) ;;
  *) echo "the package does not depend on qt6-translations-l10n"; exit 1 ;;
esac

installed=1
apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=120 "$deb" >"$work/apt.log" 2>&1 \
  || { cat "$work/apt.log"; exit 1; }
dpkg -L kelvora | while read -r path; do
  [ -d "$path" ] || echo "$path"
done >"$work/files"
grep -qx /usr/bin/kelvora "$work/files" || { echo "the package holds no /usr/bin/kelvora"; exit 1; }

line=$(/usr/bin/kelvora-calc "Zorp Quell")
if [ "$line" != "$("$calc" "Zorp Quell")" ]; then
  echo "/usr/bin/kelvora-calc printed '$line'"
  exit 1
fi

# The window must come up, with the program's 32 x 32 icon, on a display of
# its own; xvfb-run -a finds a free display number.
if ! env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    /usr/bin/kelvora >"$1" 2>&1 &
    pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Kelvora\$" | head -n 1)
    if [ -z "$window" ]; then
      echo "/usr/bin/kelvora showed no window titled Kelvora within 30 seconds"
      status=1
    elif ! xprop -id "$window" _NET_WM_ICON | grep -q "Icon (32 x 32)"; then
      echo "the window of /usr/bin/kelvora has no 32 x 32 icon"
      status=1
    else
      status=0
    fi
    kill $pid 2>/dev/null
    wait $pid 2>/dev/null
    exit $status' sh "$work/kelvora.log"; then
  cat "$work/kelvora.log"
  exit 1
fi

apt-get purge -y -qq -o DPkg::Lock::Timeout=120 kelvora >"$work/apt.log" 2>&1 \
  || { cat "$work/apt.log"; exit 1; }
installed=0
if dpkg-query -W -f='${Status}' kelvora 2>/dev/null | grep -q 'ok installed'; then
  echo "kelvora is still installed after the purge"
  exit 1
fi
left=0
while read -r path; do
  if [ -e "$path" ] || [ -L "$path" ]; then
    echo "left behind after the purge: $path"
    left=1
  fi
done <"$work/files"
exit $left
