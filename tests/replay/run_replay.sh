#!/usr/bin/env bash
# Replays one key script on a small fixture level with quarn-sim and compares the
# trace with the expected one, naming the first tick and the fields that differ.
# The actual trace stays in OUT_FOLDER. QUARN_UPDATE_GOLDEN=1 writes the expected
# trace instead (only on purpose, after checking the change is wanted).
# Usage: run_replay.sh QUARN_SIM TRACE_COMPARE GFX_FOLDER CASE_FOLDER OUT_FOLDER
# A case folder holds level.ini, keys.txt, args (more quarn-sim arguments) and
# expected.jsonl.
set -euo pipefail
sim=$1 compare=$2 gfx=$3 case_dir=$4 out=$5

rm -rf "$out"
mkdir -p "$out/game/levels"
cp "$case_dir/level.ini" "$out/game/levels/test.ini"
ln -s "$gfx" "$out/game/gfx"

read -r -a extra <"$case_dir/args"
if ! "$sim" --data "$out/game" --keys "$case_dir/keys.txt" --trace "$out/trace.jsonl" \
  "${extra[@]}" 2>"$out/sim-stderr.txt"; then
  echo "quarn-sim failed:"
  cat "$out/sim-stderr.txt"
  exit 1
fi

if [ "${QUARN_UPDATE_GOLDEN:-0}" = 1 ]; then
  cp "$out/trace.jsonl" "$case_dir/expected.jsonl"
  echo "updated $case_dir/expected.jsonl"
  exit 0
fi
if ! "$compare" "$case_dir/expected.jsonl" "$out/trace.jsonl"; then
  echo "expected: $case_dir/expected.jsonl"
  echo "actual:   $out/trace.jsonl"
  exit 1
fi
echo "$(wc -l <"$out/trace.jsonl") ticks as expected"
