# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT
#
# Sourced by the scripts that run a window program on a private X server
# (scripts/screenshot, scripts/screenshot-windows, scripts/wine-env,
# ui/tests/e2e-xvfb) or compositor (data/tests/check-wayland.sh): starting
# Xvfb, a session bus and a window manager, finding a window and measuring
# or picturing it with its frame. Sets xvfb_pid, bus_pid and
# wm_pid; the sourcing script stops what it started (x_stop) in its own EXIT
# trap. Needs xvfb, dbus-daemon, x11-utils and xdotool; a picture needs
# imagemagick.

# x_log MESSAGE...: a message on stderr, named after the running script.
x_log() {
  echo "$(basename "$0"): $*" >&2
}

# wait_five_seconds_for TEST-ARGUMENTS: waits until test TEST-ARGUMENTS
# holds (e.g. -S SOCKET), looking every 50 ms; fails after five seconds.
wait_five_seconds_for() {
  for _ in $(seq 100); do
    test "$@" && return 0
    sleep 0.05
  done
  return 1
}

# session_bus_start: a D-Bus session bus of its own, so that no program on
# the display reaches the desktop's bus or autolaunches one for the display
# (dbus-launch, which notes it in ~/.dbus). DBUS_SESSION_BUS_ADDRESS is
# exported for it; its socket is in a folder of its own in the temporary
# folder. Fails when it does not come up within five seconds.
session_bus_start() {
  command -v dbus-daemon >/dev/null || { x_log "dbus-daemon is missing (scripts/install-deps --test)"; return 1; }
  bus_dir=$(mktemp -d)
  dbus-daemon --session --nofork --nopidfile --address="unix:path=$bus_dir/bus" >/dev/null 2>&1 &
  bus_pid=$!
  if ! wait_five_seconds_for -S "$bus_dir/bus"; then
    x_log "the D-Bus session bus did not start"
    return 1
  fi
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$bus_dir/bus"
}

# xvfb_start SCREEN: an X server on a free display with one screen of SCREEN
# (WIDTHxHEIGHTxDEPTH), DISPLAY exported for it, and a session bus for the
# programs on it (session_bus_start). Fails when either does not come up
# within five seconds.
xvfb_start() {
  local file
  file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$file" >/dev/null 2>&1 &
  xvfb_pid=$!
  if ! wait_five_seconds_for -s "$file"; then
    rm -f "$file"
    x_log "Xvfb did not start"
    return 1
  fi
  DISPLAY=":$(cat "$file")"
  export DISPLAY
  rm -f "$file"
  session_bus_start
}

# x_desktop_env DIR: the environment of a desktop session of its own for a
# Qt program: a private runtime directory in DIR, and X11 rather than
# Wayland or Qt's offscreen platform.
x_desktop_env() {
  export XDG_RUNTIME_DIR="$1/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

# openbox_start: the openbox window manager, once it has taken the screen.
openbox_start() {
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
}

# x_stop: ends the window manager, the X server and the bus started above.
x_stop() {
  kill "${wm_pid:-}" "${xvfb_pid:-}" "${bus_pid:-}" 2>/dev/null || true
  wait "${xvfb_pid:-}" 2>/dev/null || true
  wait "${bus_pid:-}" 2>/dev/null || true
  [ -z "${bus_dir:-}" ] || rm -rf "$bus_dir"
}

# find_window TITLE: prints the id of the first visible window titled
# exactly TITLE, waiting up to ten seconds for it; fails when none appears.
find_window() {
  local found=""
  for _ in $(seq 100); do
    found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
    [ -n "$found" ] && break
    sleep 0.1
  done
  if [ -z "$found" ]; then
    x_log "the window did not appear"
    return 1
  fi
  echo "$found"
}

# outer_geometry WINDOW: the window's outer rectangle as WxH+X+Y, its client
# area and the frame that a window manager reports around it (none when
# there is no window manager: Wine's X window of an unmanaged window covers
# its frame).
outer_geometry() {
  local info extents fl=0 fr=0 ft=0 fb=0 width height left top
  info=$(xwininfo -id "$1") || return 1
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '=.*' | tr -d '=,' || true)
  if [ -n "$extents" ]; then
    read -r fl fr ft fb <<<"$extents"
  fi
  width=$(awk '/Width:/ {print $2}' <<<"$info")
  height=$(awk '/Height:/ {print $2}' <<<"$info")
  left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  echo "$((width + fl + fr))x$((height + ft + fb))+$((left - fl))+$((top - ft))"
}

# save_window_picture WINDOW OUTPUT.png: a picture of the window with its
# frame and nothing else. Prints the geometry it took.
save_window_picture() {
  local geometry screen
  geometry=$(outer_geometry "$1")
  screen=$(mktemp --suffix=.png)
  mkdir -p "$(dirname "$2")"
  import -window root "$screen"
  convert "$screen" -crop "$geometry" +repage "$2"
  rm -f "$screen"
  echo "$geometry"
}

# type_worked_example DELAY_MS: types the worked example into the focused
# window as a user would: the name, Tab, the birth date, Enter.
type_worked_example() {
  xdotool type --delay "$1" 'Zorp Quell'
  xdotool key Tab
  xdotool type --delay "$1" '1990 7 23'
  xdotool key Return
}
