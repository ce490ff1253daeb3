#!/usr/bin/env bash
# The error box of the real game in a real X server (Xvfb): a level value of 200000
# digits gives a box that fits the screen with its OK button, standard error keeps
# the whole text, and SIGTERM, Alt+F4 and Enter followed by Alt+F4 each end the game
# with status 0.
# Usage: error_box_under_x.sh QUARN SCREEN_PROBE GAME_FOLDER
# Exits 77 (skipped) only where no X server can be started, and fails then under
# CI=true.
set -uo pipefail
quarn=$1 probe=$2 game_folder=$3

source "$(dirname "$0")/../support/xvfb.sh"
require_x_tools

use_work_folder
fail() {
  echo "FAILED: $*"
  echo "--- game stderr (start):"; head -c 300 "$work/game.err" 2>/dev/null; echo
  exit 1
}

width=1024 height=768
start_xvfb ${width}x${height}

# The bundled pictures, and a level whose ground colour is 200000 digits long.
mkdir -p "$work/folder/levels"
ln -s "$(cd "$game_folder" && pwd)/gfx" "$work/folder/gfx"
digits=$(head -c 200000 /dev/zero | tr '\0' '7')
printf '[Allg]\r\nGF=%s\r\nanz=0\r\nfnz=0\r\n' "$digits" >"$work/folder/levels/test.ini"

box_colour=f0f0f0 button_colour=0078d7
shot() { xwd -root -silent >"$work/$1.xwd" || fail "screenshot $1"; }
count() { "$probe" count "$work/$1.xwd" "${@:2}"; }

# Starts the game and waits until its error box shows; checks that it fits.
start_with_box() {
  (cd "$work/folder" && exec "$quarn") >/dev/null 2>"$work/game.err" &
  game_pid=$!
  local button=0
  box_shown_or_game_ended() {
    process_ended "$game_pid" && return 0
    shot box
    button=$(count box 0 0 $width $height $button_colour)
    [ "$button" -gt 100 ]
  }
  wait_until 60 box_shown_or_game_ended
  process_ended "$game_pid" && fail "the game ended before its error box showed"
  [ "$button" -gt 100 ] || fail "no error box with its OK button appeared"
  local outside inside
  outside=$(( $(count box 0 0 16 $height $box_colour) + $(count box $((width - 16)) 0 $width $height $box_colour) ))
  inside=$(count box 16 0 $((width - 16)) $height $box_colour)
  [ "$outside" -eq 0 ] || fail "the error box reaches the screen's edge"
  [ "$inside" -gt 10000 ] || fail "the error box is not on the screen ($inside pixels)"
}

# Waits for the game to end and checks it ended well and reported the whole text.
expect_end() {
  wait_for_game_end 60 || fail "$1 did not end the game"
  [ "$game_status" -eq 0 ] || fail "$1 ended the game with status $game_status"
  local reported
  reported=$(wc -c <"$work/game.err")
  [ "$reported" -gt 200000 ] || fail "standard error holds $reported bytes, not the whole text"
  echo "$1 ended the game with status 0"
}

start_with_box
kill -TERM "$game_pid"
expect_end "SIGTERM while the box was up"

start_with_box
xdotool key alt+F4
expect_end "Alt+F4 while the box was up"

# Enter closes the box; start-up goes on to the game's window, which takes the keys
# once it shows, and Alt+F4 closes it.
start_with_box
box=$(xdotool getwindowfocus)
xdotool key Return
box_closed() {
  shot closed
  [ "$(count closed 0 0 $width $height $button_colour)" -eq 0 ]
}
wait_until 60 box_closed || fail "Enter did not close the box"
kill -0 "$game_pid" 2>/dev/null || fail "closing the box ended the game"
wait_for_focused_quarn_window "$box" || fail "the game's window did not show with the keyboard focus"
xdotool key alt+F4
expect_end "Alt+F4 after the box"
