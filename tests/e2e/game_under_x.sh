#!/usr/bin/env bash
# The real game in a real X server (Xvfb), driven by real key events (xdotool):
# it starts in the demo city with the readout, shows 60 frames a second with the
# host's vsync turned off, Enter changes the ground colour, keypad 4 with NumLock
# off turns the tank, Up moves the world, Alt+F4 ends it with status 0. The window
# shows the tank icon that quarn-artgen drew into the game (WINDOW_ICON_HEADER).
# Usage: game_under_x.sh QUARN SCREEN_PROBE GAME_FOLDER FRAME_RATE_PROBE WINDOW_ICON_HEADER
# Exits 77 (skipped) only where no X server can be started, and fails then under
# CI=true.
set -uo pipefail
quarn=$1 probe=$2 game_folder=$3 rate_probe=$4 icon_header=$5

source "$(dirname "$0")/../support/xvfb.sh"
require_x_tools

use_work_folder
fail() {
  echo "FAILED: $*"
  echo "--- game stderr:"; cat "$work/game.err" 2>/dev/null
  exit 1
}

# An X server larger than the game's 640x480, so the frame is scaled: twice as
# large, with bars of 32 rows above and below.
start_xvfb 1280x1024

# Without the host's vsync the game keeps its own 60 Hz pace.
(cd "$game_folder" && SDL_RENDER_VSYNC=0 exec "$quarn") >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
wait_for_quarn_window || fail "no window titled Quarn appeared"
shot() { xwd -root -silent >"$work/$1.xwd" || fail "screenshot $1"; }
# A region of the game's frame (x0 y0 x1 y1) as a region of the screen.
frame() { echo "$(($1 * 2)) $(($2 * 2 + 32)) $(($3 * 2)) $(($4 * 2 + 32))"; }
count() { "$probe" count "$work/$1.xwd" $(frame "${@:2:4}") "$6"; }
differ() { "$probe" diff "$work/$1.xwd" "$work/$2.xwd" $(frame "${@:3}"); }

# settle NAME x0 y0 x1 y1: waits until that region of the frame is the same in three
# screenshots in a row, the last kept as NAME: whatever the keys pressed so far do
# has been drawn.
settle() {
  local name=$1 same=0
  shot "$name"
  unchanged_twice() {
    mv "$work/$name.xwd" "$work/$name-before.xwd"
    shot "$name"
    if [ "$(differ "$name-before" "$name" "$@")" -eq 0 ]; then
      same=$((same + 1))
    else
      same=0
    fi
    [ "$same" -ge 2 ]
  }
  wait_until 60 unchanged_twice "${@:2}" || fail "the picture did not settle for $name"
}

# The first frames: the red readout in the top-left corner and the city below it,
# settled, so the buildings are listed too.
readout_red=0 city_colours=0
city_shown() {
  shot start
  readout_red=$(count start 0 0 120 90 ff0000)
  city_colours=$("$probe" colours "$work/start.xwd" $(frame 0 100 640 480))
  [ "$readout_red" -gt 300 ] && [ "$city_colours" -gt 20 ]
}
wait_until 60 city_shown
settle start 0 100 640 480
city_shown
[ "$readout_red" -gt 300 ] || fail "no red readout in the top-left corner ($readout_red red pixels)"
[ "$city_colours" -gt 20 ] || fail "the screen does not show the city ($city_colours colours)"
bars=$("$probe" count "$work/start.xwd" 0 0 1280 32 000000)
[ "$bars" -eq $((1280 * 32)) ] || fail "the frame is not scaled to fit the screen"
echo "start: $readout_red readout pixels, $city_colours colours in the city"

# The window's icon as the window manager reads it: width, height, then one ARGB
# number a pixel, the header's RGBA bytes.
window=$(xdotool search --name '^Quarn$' | head -1)
xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= *//; s/, /\n/g' >"$work/icon.txt"
sed -n 's/.*kWindowIconSize = \([0-9]*\);.*/\1/p' "$icon_header" >"$work/icon-size.txt"
tr -cs '0-9' '\n' < <(sed -n '/kWindowIconPixels/,$p' "$icon_header" | tail -n +2) |
  awk 'NF { v[n++] = $1 } END { for (i = 0; i + 3 < n; i += 4)
    printf "%.0f\n", ((v[i + 3] * 256 + v[i]) * 256 + v[i + 1]) * 256 + v[i + 2] }' >"$work/icon-pixels.txt"
size=$(cat "$work/icon-size.txt")
cat <(echo "$size"; echo "$size") "$work/icon-pixels.txt" >"$work/icon-expected.txt"
cmp -s "$work/icon.txt" "$work/icon-expected.txt" ||
  fail "the window's icon is not the game's: $(cmp "$work/icon.txt" "$work/icon-expected.txt" 2>&1); the window's starts $(head -c 120 "$work/icon.txt" | tr '\n' ' ')"
echo "the window shows the ${size}x${size} tank icon"

# The pace: the frames that reach the window, counted by the X server over three
# seconds. The game shows one frame per tick, so this is the readout's FPS. Faster
# than 65 is a fault at once. Slower than 55 is the game's fault only where the game
# and its X server had a CPU whenever they wanted one: a measurement during which
# they waited for one for a tenth of the time or more says nothing about the pace
# and is made again, up to five times.
window=$(xdotool search --name '^Quarn$' | head -1)
# Milliseconds the game's and the X server's threads have waited for a CPU so far.
cpu_wait_ms() {
  cat /proc/"$game_pid"/task/*/schedstat /proc/"$xvfb_pid"/task/*/schedstat 2>/dev/null |
    awk '{ waited += $2 } END { printf "%d\n", waited / 1000000 }'
}
above() { awk -v r="$1" -v limit="$2" 'BEGIN { exit !(r > limit) }'; }
below() { awk -v r="$1" -v limit="$2" 'BEGIN { exit !(r < limit) }'; }
paced=0
for _ in $(seq 5); do
  before=$(cpu_wait_ms)
  rate=$("$rate_probe" "$window" 3) || fail "cannot count the frames"
  waited=$(($(cpu_wait_ms) - before))
  above "$rate" 65 && fail "the game shows $rate frames a second, more than 65"
  if ! below "$rate" 55; then
    paced=1
    break
  fi
  [ "$waited" -ge 300 ] ||
    fail "the game shows $rate frames a second, not 55 to 65, though it waited only $waited ms for a CPU"
  echo "only $rate frames a second while the game and its X server waited $waited ms of 3000 for a CPU; measuring again"
done
if [ "$paced" = 1 ]; then
  echo "pace: $rate frames a second"
else
  echo "pace not judged: the machine kept the game from its CPU in all five measurements"
fi

# Enter lowers the ground colour; the tank stands still, so whatever changes
# below the readout is ground showing between the tiles and buildings.
for _ in $(seq 40); do xdotool key Return; done
ground=0
ground_changed() {
  shot ground
  ground=$(differ start ground 0 100 640 480)
  [ "$ground" -gt 0 ]
}
wait_until 60 ground_changed || fail "Enter did not change the ground colour"
echo "ground colour: $ground pixels changed"

# Keypad 4 with NumLock off (as Xvfb starts) is the left arrow: the hull turns, so
# the readout's Z line and the tank at the centre change. The key stays down until
# the turn shows, however long a loaded machine takes to draw it.
settle still 0 100 640 480
z_line=0 tank=0
tank_turned() {
  shot turned
  z_line=$(differ still turned 0 45 200 58)
  tank=$(differ still turned 290 210 350 270)
  [ "$z_line" -gt 0 ] && [ "$tank" -gt 50 ]
}
xdotool keydown KP_Left
wait_until 60 tank_turned
xdotool keyup KP_Left
[ "$z_line" -gt 0 ] && [ "$tank" -gt 50 ] ||
  fail "keypad 4 did not turn the tank ($z_line pixels of the Z: line, $tank of the tank changed)"
echo "keypad: $z_line pixels of the Z: line and $tank of the tank changed"

# Holding Up drives forward: the world and the readout's Y line change.
settle turned 0 100 640 480
y_line=0 world=0
world_moved() {
  shot moved
  y_line=$(differ turned moved 0 30 200 43)
  world=$(differ turned moved 0 100 640 480)
  [ "$y_line" -gt 0 ] && [ "$world" -gt 1000 ]
}
xdotool keydown Up
wait_until 60 world_moved
xdotool keyup Up
[ "$y_line" -gt 0 ] || fail "the readout's Y: line did not change while driving"
[ "$world" -gt 1000 ] || fail "the world did not move while driving ($world pixels changed)"
echo "driving: $y_line pixels of the Y: line and $world of the world changed"

quit_with_alt_f4
echo "Alt+F4 ended the game with status 0"
