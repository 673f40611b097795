# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT
#
# Sourced by the scripts that make a Wine prefix for the tests
# (scripts/wine-env, ui/tests/win32/western-fonts.sh and prefix-home.sh,
# which checks the first point below): the environment and
# the settings that every such prefix has, and why:
# - winemenubuilder off, from the first boot on (the variable) and for every
#   later program in the prefix (the registry): it would write menu entries,
#   file associations and icons for the host's desktop into HOME
#   (~/.local/share/applications/wine, ~/.config/menus and more);
# - no window manager runs on the X server, so Wine's X11 driver must not
#   wait for one: Managed=N, else every window close stalls for about 2 s;
# - a crashing program must not start the debugger, which waits forever:
#   the AeDebug Debugger value is emptied;
# - no Mono or Gecko installer dialogs (mscoree, mshtml disabled);
# - Debian's Wine does not find the fonts of fonts-wine (MS Sans Serif,
#   Tahoma) in its data directory; in the prefix's font folder it does.

# wine_prefix_env: the environment for a prefix in WINEPREFIX.
wine_prefix_env() {
  export WINEARCH=win64
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  unset WINELOADER WINESERVER
}

# wine_prefix_step: runs one step of making the prefix with its output kept
# aside; when it fails, says which step it was and shows what it printed, so
# that a prefix that could not be made is not a silent exit under set -e.
wine_prefix_step() {
  local log status=0
  log=$(mktemp)
  "$@" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "wine-prefix: '$*' failed with exit code $status in $WINEPREFIX:" >&2
    cat "$log" >&2
  fi
  rm -f "$log"
  return "$status"
}

# wine_prefix_make: makes the prefix in WINEPREFIX, an empty or missing
# folder, with the settings above. The caller ends its wineserver.
wine_prefix_make() {
  mkdir -p "$WINEPREFIX"
  wine_prefix_step wineboot -i
  wine_prefix_step wine reg add 'HKCU\Software\Wine\DllOverrides' /v winemenubuilder.exe /d '' /f
  wine_prefix_step wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
  wine_prefix_step wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
    /v Debugger /d '' /f
  wine_prefix_step wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
    /v Auto /d 0 /f
  if [ -d /usr/share/wine/fonts ]; then
    ln -sf /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  fi
}
