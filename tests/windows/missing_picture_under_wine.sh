#!/usr/bin/env bash
# A game folder without gfx\ft\panzer2.bmp, played with the zip's quarn.exe under
# Wine: Windows' message box shows "Datei gfx\ft\panzer2.bmp kann nicht geöffnet
# werden." (read from the screen with tesseract), Enter closes it, and Alt+F4 then
# ends the game with status 0, leaving no process behind.
# Usage: missing_picture_under_wine.sh ZIP SCREEN_PROBE OUT_FOLDER
set -uo pipefail
zip=$1 probe=$2 out=$3

rm -rf "$out"
mkdir -p "$out"
work=$out
source "$(dirname "$0")/wine_env.sh"
require_tools wine wineserver Xvfb xdotool xwd tesseract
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
  echo "(screens kept in $out)"
  exit 1
}

expected="Datei gfx\\ft\\panzer2.bmp kann nicht geöffnet werden."
unpack_zip "$zip"
rm "$work/quarn/gfx/ft/panzer2.bmp"

make_wine_prefix || fail "the Wine prefix could not be made"
# A screen of 192 dpi: the box's text twice as large reads reliably.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f \
  >"$work/reg.log" 2>&1 || fail "cannot set the screen's dpi: $(cat "$work/reg.log")"
wineserver --wait
start_xvfb 640x480
start_game "$work/quarn"

# The report is on standard error word for word. On the screen, tesseract reads the
# box's words; it mistakes backslashes before narrow letters, so the folders between
# "gfx" and the file name are left to the report.
read_box() {
  shot box && "$probe" grey "$work/box.xwd" 1 "$work/box.pgm" &&
    tesseract "$work/box.pgm" - -l deu --psm 6 2>/dev/null >"$work/box.txt"
}
shown='Datei gfx\S{1,5}panzer2\.bmp kann nicht geöffnet werden\.'
for _ in $(seq 150); do
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before showing the error"
  read_box && grep -Pq "$shown" "$work/box.txt" && break
  sleep 0.2
done
grep -Pq "$shown" "$work/box.txt" || fail "no box with the error text; tesseract read: $(cat "$work/box.txt")"
tr -d '\r' <"$work/game.err" | grep -qxF "$expected" || fail "the report is not \"$expected\""
echo "box: $(grep -Po "$shown" "$work/box.txt")"

xdotool key Return
for _ in $(seq 50); do
  read_box
  grep -q "Datei" "$work/box.txt" || break
  sleep 0.2
done
grep -q "Datei" "$work/box.txt" && fail "Enter did not close the box"
wait_for_quarn_window || fail "the game's window did not open after the box"
quit_with_alt_f4
echo "Enter closed the box; Alt+F4 ended the game with status 0, no Wine process left"
