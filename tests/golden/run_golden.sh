#!/usr/bin/env bash
# Golden frames: a short drive through the demo city with quarn-sim; every frame
# written must equal, byte for byte, the committed PNG of the same tick. So any
# change to what the player sees shows up as a diff. QUARN_UPDATE_GOLDEN=1 writes
# the frames instead (only on purpose, after looking at them).
# Usage: run_golden.sh QUARN_SIM GAME_FOLDER GOLDEN_FOLDER
set -euo pipefail
sim=$1 game=$2 golden=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$sim" --data "$game" --ticks 90 --keys "$golden/drive.keys" --frames "$work" --every 30

if [ "${QUARN_UPDATE_GOLDEN:-0}" = 1 ]; then
  cp "$work"/tick-*.png "$golden/"
  echo "updated $(ls "$work" | wc -l) frames in $golden"
  exit 0
fi
status=0
for expected in "$golden"/tick-*.png; do
  name=$(basename "$expected")
  if ! cmp -s "$expected" "$work/$name"; then
    echo "frame $name differs from the committed one"
    status=1
  fi
done
[ "$(ls "$work" | wc -l)" -eq "$(ls "$golden"/tick-*.png | wc -l)" ] || { echo "frame count differs"; status=1; }
[ $status -eq 0 ] && echo "all frames as committed"
exit $status
