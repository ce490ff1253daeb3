#!/usr/bin/env bash
# Golden frames: a short drive through the demo city with quarn-sim; every frame
# written must show the same pixels as the committed PNG of the same tick, readout
# included (the game draws it in its own face), so any change to what the player
# sees fails here. On a difference the actual frame and a difference picture stay in
# OUT_FOLDER. QUARN_UPDATE_GOLDEN=1 writes the frames instead (only on purpose, after
# looking at them).
# Usage: run_golden.sh QUARN_SIM FRAME_COMPARE GAME_FOLDER GOLDEN_FOLDER OUT_FOLDER
set -euo pipefail
sim=$1 compare=$2 game=$3 golden=$4 out=$5

rm -rf "$out"
mkdir -p "$out/frames"
if ! "$sim" --data "$game" --ticks 90 --keys "$golden/drive.keys" --frames "$out/frames" \
  --every 30 2>"$out/sim-stderr.txt"; then
  echo "quarn-sim failed:"
  cat "$out/sim-stderr.txt"
  exit 1
fi

if [ "${QUARN_UPDATE_GOLDEN:-0}" = 1 ]; then
  cp "$out"/frames/tick-*.png "$golden/"
  echo "updated $(ls "$out/frames" | wc -l) frames in $golden"
  exit 0
fi
status=0
for expected in "$golden"/tick-*.png; do
  name=$(basename "$expected" .png)
  if [ ! -f "$out/frames/$name.png" ]; then
    echo "$name: no frame written"
    status=1
  elif ! "$compare" "$expected" "$out/frames/$name.png" "$out/$name-diff.png" \
    >"$out/$name.txt"; then
    cp "$out/frames/$name.png" "$out/$name-actual.png"
    sed "s/^/$name: /" "$out/$name.txt"
    echo "$name: actual frame kept as $out/$name-actual.png"
    status=1
  fi
done
written=$(ls "$out/frames" | wc -l) committed=$(ls "$golden"/tick-*.png | wc -l)
[ "$written" -eq "$committed" ] || { echo "$written frames written, $committed committed"; status=1; }
[ $status -eq 0 ] && echo "all $committed frames as committed"
exit $status
