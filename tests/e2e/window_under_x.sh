#!/usr/bin/env bash
# The real game on a 1500x1050 Xvfb screen with a window manager (openbox): it
# starts full screen; F11 makes it a window of 1280x960, twice the frame, the
# largest whole multiple of 640x480 that fits, showing quarn-sim's frame at twice
# its size, readout included but for the frame rate's digits; the game's keys still
# reach the game; the window can be resized and scales the frame to fit; F11 goes
# back to full screen. Started with --window it opens in that window at once.
# Alt+F4 ends it with status 0 each time.
# Usage: window_under_x.sh QUARN QUARN_SIM FRAME_COMPARE SCREEN_PROBE GAME_FOLDER
# Exits 77 (skipped) only where no X server can be started, and fails then under
# CI=true.
set -uo pipefail
quarn=$1 sim=$2 frame_compare=$3 probe=$4 game_folder=$5

source "$(dirname "$0")/../support/xvfb.sh"
require_x_tools openbox xprop

use_work_folder
fail() {
  echo "FAILED: $*"
  echo "--- game stderr:"; cat "$work/game.err" 2>/dev/null
  # The pictures, kept for a maintainer.
  local kept
  kept=$(mktemp -d "${TMPDIR:-/tmp}/window_under_x.XXXXXX")
  cp "$work"/*.xwd "$work"/*.png "$work"/*.txt "$kept"/ 2>/dev/null
  echo "(screens, frames and comparisons kept in $kept)"
  exit 1
}

# Room beside and above twice the frame for the window's frame and title bar.
screen=1500x1050
window_size=1280x960  # windowedSize(1500, 1050): twice the frame
factor=2
# The frame rate's value after "FPS: " (26 pixels in the game's face), with room for
# four digits: the game counts real ticks, quarn-sim shows 0. In the frame's pixels.
frame_rate=26,0,50,13

"$sim" --data "$game_folder" --ticks 3 --frames "$work/sim" 2>"$work/sim.err" ||
  fail "quarn-sim cannot play the game folder: $(cat "$work/sim.err")"
start_xvfb "$screen"
start_window_manager || fail "openbox did not start"

# The server drops a game's window only after the game has exited: the next game
# starts once the window is gone, so that its window is the one found.
start_game() {
  no_quarn_window() { ! xdotool search --name '^Quarn$' >/dev/null 2>&1; }
  wait_until 60 no_quarn_window || fail "the last game's window stayed after it ended"
  (cd "$game_folder" && SDL_RENDER_VSYNC=0 exec "$quarn" "$@") >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  wait_for_quarn_window || fail "no window titled Quarn appeared"
  window=$(xdotool search --name '^Quarn$' | head -1)
}

# wait_for_mode full|window: waits until the window is full screen at the screen's
# size, or a window, not full screen, of the rule's size.
wait_for_mode() {
  local want=$screen
  [ "$1" = window ] && want=$window_size
  in_mode() {
    [ "$(window_geometry "$window")" = "$want" ] || return 1
    if [ "$1" = full ]; then is_full_screen "$window"; else ! is_full_screen "$window"; fi
  }
  wait_until 60 in_mode "$1" ||
    fail "not $1: the window is $(window_geometry "$window"), its state $(xprop -id "$window" _NET_WM_STATE 2>&1)"
}

# shows_sim_frame NAME: whether the window's picture, dumped as NAME, is quarn-sim's
# frame scaled by the window's factor, all but the frame rate's value.
shows_sim_frame() {
  xwd -id "$window" -silent >"$work/$1.xwd" 2>/dev/null &&
    "$frame_compare" --scale "$factor" --ignore "$frame_rate" "$work/sim/tick-000003.png" \
      "$work/$1.xwd" "$work/$1-diff.png" >"$work/$1.txt"
}

start_game
wait_for_mode full
echo "full screen: $screen"

xdotool key F11
wait_for_mode window
wait_until 60 shows_sim_frame windowed ||
  fail "the window does not show quarn-sim's frame at $factor times: $(cat "$work/windowed.txt")"
red=$("$probe" count "$work/windowed.xwd" 0 0 $((120 * factor)) $((90 * factor)) ff0000)
[ "$red" -gt 1200 ] || fail "no red readout in the window's top-left corner ($red red pixels)"
echo "F11: a window of $window_size showing quarn-sim's frame at $factor times, the readout in red"

# The game's keys still go to the game: Enter lowers the ground colour.
for _ in $(seq 40); do xdotool key Return; done
ground_changed() { ! shows_sim_frame ground && grep -q 'pixels differ' "$work/ground.txt"; }
wait_until 60 ground_changed || fail "Enter did not change the ground colour in the window"
echo "Enter in the window: $(cut -d';' -f1 "$work/ground.txt")"

# Resized by the player to 1000x700: the frame at its largest 4:3 size, 933x700
# smoothed, between black bars of 33 columns, as full screen shows it on such a screen.
xdotool windowsize "$window" 1000 700
resized() {
  [ "$(window_geometry "$window")" = 1000x700 ] &&
    xwd -id "$window" -silent >"$work/resized.xwd" 2>/dev/null &&
    [ "$("$probe" count "$work/resized.xwd" 0 0 33 700 000000)" -eq $((33 * 700)) ] &&
    [ "$("$probe" count "$work/resized.xwd" 967 0 1000 700 000000)" -eq $((33 * 700)) ] &&
    [ "$("$probe" colours "$work/resized.xwd" 34 100 966 700)" -gt 20 ]
}
wait_until 60 resized ||
  fail "resized to 1000x700, the window is $(window_geometry "$window") and does not show the frame between bars"
echo "resized to 1000x700: the frame between bars of 33 columns"

xdotool key F11
wait_for_mode full
shot() { xwd -root -silent >"$work/$1.xwd" || fail "screenshot $1"; }
# The frame as full screen shows it on 1500x1050: at 1400x1050, between black bars
# of 50 columns.
full_again() {
  shot full
  [ "$("$probe" count "$work/full.xwd" 0 0 50 1050 000000)" -eq $((50 * 1050)) ] &&
    [ "$("$probe" count "$work/full.xwd" 1450 0 1500 1050 000000)" -eq $((50 * 1050)) ] &&
    [ "$("$probe" colours "$work/full.xwd" 50 200 1450 1050)" -gt 20 ]
}
wait_until 60 full_again || fail "back in full screen, the screen does not show the frame scaled to fit"
echo "F11 again: full screen, the frame scaled to fit"
quit_with_alt_f4
echo "Alt+F4 ended the game with status 0"

start_game --window
wait_for_mode window
wait_until 60 shows_sim_frame started ||
  fail "started with --window, the window does not show quarn-sim's frame: $(cat "$work/started.txt")"
echo "--window: a window of $window_size from the start, quarn-sim's frame at $factor times"
quit_with_alt_f4
echo "Alt+F4 ended the game with status 0"
