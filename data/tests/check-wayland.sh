#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# The window program on a real Wayland compositor, weston's headless backend:
# its window must appear with the app-id of the desktop entry (what docks and
# task switchers match to find the entry's name and icon), and closing it, as
# the compositor asks, must end the program by itself with exit code 0. A
# further COMMAND, where given, runs on the same compositor first and must
# succeed (a test of the window from inside, which the compositor gives no
# focus either).
#
#   check-wayland.sh PATH/TO/kelvora APP_ID CLOSE_MODULE_SOURCE [COMMAND...]
#
# Exits 77 (skipped) only when weston is not installed or cannot start here.
set -euo pipefail
# shellcheck source=scripts/x-display.sh
. "$(dirname "$0")/../../scripts/x-display.sh"
program=$1 appId=$2 closeModuleSource=$3
shift 3
skip() { echo "skipped: $*"; exit 77; }
fail() { echo "wayland: $*" >&2; exit 1; }

command -v weston >/dev/null || skip "weston is not installed (scripts/install-deps --test)"

work=$(mktemp -d)
cleanup() {
  kill "${app_pid:-}" "${weston_pid:-}" 2>/dev/null || true
  x_stop
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# A runtime directory of its own, as a login session would have, so that
# nothing here meets another compositor's socket; CI runs as root without one.
# A session bus of its own too, rather than the desktop's.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY
session_bus_start || fail "no session bus"

# Weston's headless backend has no input devices to close a window with; this
# module closes every window on SIGUSR2 instead.
read -ra westonFlags < <(pkg-config --cflags --libs libweston-desktop-10 libweston-10 wayland-server) ||
  fail "libweston-10-dev is missing (scripts/install-deps --test)"
cc -shared -fPIC -o "$work/close-windows.so" "$closeModuleSource" "${westonFlags[@]}" ||
  fail "cannot build the weston module (libweston-10-dev, scripts/install-deps --test)"

socket=kelvora-test
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
  --modules="$work/close-windows.so" >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.1
done
if ! [ -S "$XDG_RUNTIME_DIR/$socket" ]; then
  cat "$work/weston.log"
  skip "weston's headless backend did not start here"
fi

if [ $# -gt 0 ]; then
  WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$@" >"$work/command.log" 2>&1 || {
    cat "$work/command.log"
    fail "on the compositor, $* failed"
  }
fi

# WAYLAND_DEBUG makes the client log every request it sends, the app-id among
# them, on standard error.
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
  "$program" >"$work/out.log" 2>"$work/err.log" &
app_pid=$!

# The window is shown once its toplevel has a buffer on screen: an attach
# after the toplevel's first configure.
shown=0
for _ in $(seq 150); do
  if grep -q 'xdg_toplevel@[0-9]*\.configure' "$work/err.log" &&
     sed -n '/xdg_toplevel@[0-9]*\.configure/,$p' "$work/err.log" | grep -q 'wl_surface@[0-9]*\.attach(wl_buffer'; then
    shown=1
    break
  fi
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if [ "$shown" -ne 1 ]; then
  tail -n 40 "$work/err.log"
  fail "the program showed no window within 15 seconds"
fi

appIds=$(grep -o 'xdg_toplevel@[0-9]*\.set_app_id("[^"]*")' "$work/err.log" | sed 's/.*("\(.*\)")/\1/' | sort -u)
[ "$appIds" = "$appId" ] || fail "the window announced the app-id '${appIds:-none}', not '$appId'"
grep -q 'xdg_toplevel@[0-9]*\.set_title("Kelvora")' "$work/err.log" \
  || fail "the window is not titled Kelvora"

kill -USR2 "$weston_pid"
status=0
for _ in $(seq 100); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end within 10 seconds of its window's closing"
wait "$app_pid" || status=$?
app_pid=""
# Qt's own complaints (anything but the protocol log) would show here.
complaints=$(grep -v '^\[ *[0-9.]*\] ' "$work/err.log" || true)
[ "$status" -eq 0 ] || fail "the program ended with exit code $status after its window closed: $complaints"
[ -z "$complaints" ] || fail "the program wrote to standard error: $complaints"
kill -0 "$weston_pid" 2>/dev/null || fail "weston ended during the test"
echo "the window appeared with the app-id $appId and closed with exit code 0"
