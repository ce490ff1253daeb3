#!/usr/bin/env bash
# The Debian package as a player gets it: installed with dpkg, then started with
# its menu entry's command from an unrelated folder in a real X server (Xvfb). The
# city appears, played from the installed game folder, nothing is reported on
# standard error, and Alt+F4 ends the game with status 0. The package is removed
# afterwards. Without root, or where quarn is installed already, the package is
# unpacked into a scratch root instead of installed.
# Usage: installed_game.sh PACKAGE SCREEN_PROBE
# Exits 77 (skipped) only where no X server can be started, and fails then under
# CI=true.
set -uo pipefail
deb=$1 probe=$2

source "$(dirname "$0")/../support/xvfb.sh"
require_x_tools
[ -f "$deb" ] || { echo "FAILED: no package $deb"; exit 1; }

work=$(mktemp -d)
root="" installed=0 xvfb_pid="" game_pid=""
cleanup() {
  stop_game_and_xvfb
  if [ "$installed" = 1 ]; then
    dpkg --purge quarn >"$work/purge.log" 2>&1 || cat "$work/purge.log"
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  echo "--- game stderr:"; cat "$work/game.err" 2>/dev/null
  exit 1
}

if [ "$(id -u)" -eq 0 ] && ! dpkg-query -W -f='${Status}' quarn 2>/dev/null | grep -q "ok installed"; then
  dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i $deb"; }
  installed=1
  echo "installed $(basename "$deb") with dpkg"
else
  root="$work/root"
  dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x $deb"
  echo "not root, or quarn is installed already: unpacked $(basename "$deb") into a scratch root"
fi

# The package's menu entry and its command, as a desktop runs it.
entry=$root$(dpkg-deb -c "$deb" | grep -o '/usr/share/applications/[^ ]*\.desktop$')
command=$(sed -n 's/^Exec=//p' "$entry")
[[ "$command" == /usr/games/quarn ]] || fail "the menu entry's command is '$command'"
[[ "$(sed -n 's/^Terminal=//p' "$entry")" == false ]] || fail "the menu entry asks for a terminal"

# The level checker beside the launcher finds the installed city clean.
checked=$("$root/usr/games/quarn-level" check "$root/usr/share/games/quarn") ||
  fail "quarn-level check on the installed city: $checked"
[ "$checked" = "no problems" ] || fail "quarn-level check on the installed city: $checked"

# An X server larger than the game's 640x480, so the frame is scaled twice as
# large, with bars of 32 rows above and below.
start_xvfb 1280x1024

mkdir -p "$work/some folder"
(cd "$work/some folder" && exec "$root$command") >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
wait_for_quarn_window || fail "no window titled Quarn appeared"

# The launcher has become the game, playing the installed game folder.
[ "$(readlink -f "/proc/$game_pid/exe")" = "$(readlink -f "$root/usr/lib/games/quarn/quarn")" ] ||
  fail "the running program is $(readlink -f "/proc/$game_pid/exe")"
[ "$(readlink -f "/proc/$game_pid/cwd")" = "$(readlink -f "$root/usr/share/games/quarn")" ] ||
  fail "the game plays $(readlink -f "/proc/$game_pid/cwd"), not the installed city"

# A region of the game's frame (x0 y0 x1 y1) as a region of the screen.
frame() { echo "$(($1 * 2)) $(($2 * 2 + 32)) $(($3 * 2)) $(($4 * 2 + 32))"; }
readout_red=0 city_colours=0
city_shown() {
  xwd -root -silent >"$work/screen.xwd" || fail "screenshot"
  readout_red=$("$probe" count "$work/screen.xwd" $(frame 0 0 120 90) ff0000)
  city_colours=$("$probe" colours "$work/screen.xwd" $(frame 0 100 640 480))
  [ "$readout_red" -gt 300 ] && [ "$city_colours" -gt 20 ]
}
wait_until 60 city_shown
[ "$readout_red" -gt 300 ] || fail "no red readout in the top-left corner ($readout_red red pixels)"
[ "$city_colours" -gt 20 ] || fail "the screen does not show the city ($city_colours colours)"
echo "the installed game shows the city: $city_colours colours, $readout_red readout pixels"

quit_with_alt_f4
[ ! -s "$work/game.err" ] || fail "the game reported errors"
echo "Alt+F4 ended the game with status 0, nothing on standard error"

if [ "$installed" = 1 ]; then
  dpkg --purge quarn >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "dpkg --purge quarn"; }
  installed=0
  [ ! -e /usr/games/quarn ] && [ ! -e /usr/share/games/quarn ] || fail "files left after removing the package"
  echo "removed the package"
fi
