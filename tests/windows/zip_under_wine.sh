#!/usr/bin/env bash
# The Windows zip as a player gets it: unpacked, quarn.exe started in its folder
# under Wine on a 640x480 Xvfb screen. A window titled "Quarn" shows the demo city
# with its red readout; at rest the screen equals the host quarn-sim's frame of the
# same folder outside the readout (at 640x480 the frame shows at factor 1); holding
# Up moves the world; Alt+F4 ends the game with status 0 and leaves no process.
# With DPI, the screen is a scaled one of that many dots per inch (144: 150 %), as
# most laptops' are: the game, aware of the scaling, still covers every pixel.
# Usage: zip_under_wine.sh ZIP HOST_SIM FRAME_COMPARE SCREEN_PROBE OUT_FOLDER [DPI]
set -uo pipefail
zip=$1 host_sim=$2 frame_compare=$3 probe=$4 out=$5 dpi=${6:-}

rm -rf "$out"
mkdir -p "$out"
work=$out
source "$(dirname "$0")/wine_env.sh"
require_tools wine wineserver Xvfb xdotool xwd
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  end_wine
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  echo "--- game stderr:"; cat "$work/game.err" 2>/dev/null
  echo "(screens and frames kept in $out)"
  exit 1
}

unpack_zip "$zip"
for file in quarn.exe README.txt levels/test.ini gfx/ft/panzer2.bmp; do
  [ -f "$work/quarn/$file" ] || fail "the zip holds no $file"
done
"$host_sim" --data "$work/quarn" --ticks 3 --frames "$work/rest" 2>"$work/sim.err" ||
  fail "quarn-sim cannot play the unpacked folder: $(cat "$work/sim.err")"

make_wine_prefix || fail "the Wine prefix could not be made"
if [ -n "$dpi" ]; then
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    >"$work/reg.log" 2>&1 || fail "cannot set the screen's dpi: $(cat "$work/reg.log")"
  wineserver --wait
  echo "a screen of $dpi dpi"
fi
start_xvfb 640x480
start_game "$work/quarn"
wait_for_quarn_window || fail "no window titled Quarn appeared"

# The readout's six lines in either font, with room for the longest numbers.
readout=0,0,192,96
same_as_rest() {
  "$frame_compare" --ignore $readout "$work/rest/tick-000003.png" "$work/$1.xwd" \
    "$work/$1-diff.png" >"$work/$1.txt"
}
for _ in $(seq 100); do
  shot rest
  same_as_rest rest && break
  sleep 0.2
done
same_as_rest rest || fail "at rest the screen is not quarn-sim's frame: $(cat "$work/rest.txt")"
red=$("$probe" count "$work/rest.xwd" 0 0 192 96 ff0000)
[ "$red" -gt 300 ] || fail "no red readout in the top-left corner ($red red pixels)"
echo "at rest: quarn-sim's frame outside the readout, $red red readout pixels"

xdotool keydown Up
moved=false
for _ in $(seq 100); do
  sleep 0.2
  shot moving
  same_as_rest moving || { moved=true; break; }
done
xdotool keyup Up
$moved || fail "holding Up did not move the world"
echo "holding Up: $(cut -d';' -f1 "$work/moving.txt") from the frame at rest"

quit_with_alt_f4
echo "Alt+F4 ended the game with status 0, no Wine process left"
