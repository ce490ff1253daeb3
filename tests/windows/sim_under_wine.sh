#!/usr/bin/env bash
# The same game on two compilers: quarn-sim.exe, built with mingw-w64 and run under
# Wine, against the host's quarn-sim. Every replay case (tests/replay/) gives a
# byte-identical trace, and the golden drive through the demo city
# (tests/golden/) gives frames identical pixel for pixel outside the readout, whose
# font belongs to the home. A difference keeps both outputs in OUT_FOLDER.
# Usage: sim_under_wine.sh SIM_EXE HOST_SIM TRACE_COMPARE FRAME_COMPARE GAME_FOLDER
#        TESTS_FOLDER OUT_FOLDER
set -uo pipefail
sim_exe=$1 host_sim=$2 trace_compare=$3 frame_compare=$4 game=$5 tests=$6 out=$7

rm -rf "$out"
mkdir -p "$out"
work=$out
source "$(dirname "$0")/wine_env.sh"
require_tools wine wineserver
trap end_wine EXIT
make_wine_prefix || { echo "FAILED: the Wine prefix could not be made"; exit 1; }

# The readout's six lines in either font, with room for the longest numbers.
readout=0,0,192,96
status=0

for case_dir in "$tests"/replay/*/; do
  name=$(basename "$case_dir")
  mkdir -p "$out/$name/game/levels"
  cp "$case_dir/level.ini" "$out/$name/game/levels/test.ini"
  ln -s "$(realpath "$game/gfx")" "$out/$name/game/gfx"
  read -r -a extra <"$case_dir/args"
  for side in host windows; do
    program=$host_sim runner=()
    [ $side = windows ] && program=$sim_exe runner=(wine)
    if ! "${runner[@]}" "$program" --data "$out/$name/game" --keys "$case_dir/keys.txt" \
      --trace "$out/$name/$side.jsonl" "${extra[@]}" 2>"$out/$name/$side-stderr.txt"; then
      echo "$name: quarn-sim ($side) failed:"
      cat "$out/$name/$side-stderr.txt"
      status=1
      continue 2
    fi
  done
  if cmp -s "$out/$name/host.jsonl" "$out/$name/windows.jsonl"; then
    echo "$name: $(wc -l <"$out/$name/host.jsonl") ticks, the same trace on both"
  else
    echo "$name: the traces differ (host.jsonl, windows.jsonl in $out/$name):"
    "$trace_compare" "$out/$name/host.jsonl" "$out/$name/windows.jsonl"
    status=1
  fi
done

mkdir -p "$out/golden"
for side in host windows; do
  program=$host_sim runner=()
  [ $side = windows ] && program=$sim_exe runner=(wine)
  if ! "${runner[@]}" "$program" --data "$game" --ticks 90 --keys "$tests/golden/drive.keys" \
    --frames "$out/golden/$side" --every 30 2>"$out/golden/$side-stderr.txt"; then
    echo "golden: quarn-sim ($side) failed:"
    cat "$out/golden/$side-stderr.txt"
    exit 1
  fi
done
for expected in "$out"/golden/host/tick-*.png; do
  name=$(basename "$expected" .png)
  if ! "$frame_compare" --ignore $readout "$expected" "$out/golden/windows/$name.png" \
    "$out/golden/$name-diff.png" >"$out/golden/$name.txt"; then
    echo "golden $name: $(cat "$out/golden/$name.txt") (frames in $out/golden/)"
    status=1
  else
    echo "golden $name: the same frame on both outside the readout"
  fi
done
[ "$(ls "$out/golden/host" | wc -l)" -eq 3 ] || { echo "golden: not three frames"; status=1; }
exit $status
