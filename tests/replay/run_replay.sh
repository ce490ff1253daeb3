#!/usr/bin/env bash
# Replays one key script on a small fixture level with quarn-sim and compares the
# trace with the expected one. QUARN_UPDATE_GOLDEN=1 writes the expected trace
# instead (only on purpose, after checking the change is wanted).
# Usage: run_replay.sh QUARN_SIM GFX_FOLDER CASE_FOLDER
# A case folder holds level.ini, keys.txt, args (more quarn-sim arguments) and
# expected.jsonl.
set -euo pipefail
sim=$1 gfx=$2 case_dir=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game/levels"
cp "$case_dir/level.ini" "$work/game/levels/test.ini"
ln -s "$gfx" "$work/game/gfx"

read -r -a extra <"$case_dir/args"
"$sim" --data "$work/game" --keys "$case_dir/keys.txt" --trace "$work/trace.jsonl" "${extra[@]}" \
  2>"$work/stderr.txt"

if [ "${QUARN_UPDATE_GOLDEN:-0}" = 1 ]; then
  cp "$work/trace.jsonl" "$case_dir/expected.jsonl"
  echo "updated $case_dir/expected.jsonl"
  exit 0
fi
if ! diff -u "$case_dir/expected.jsonl" "$work/trace.jsonl" >"$work/diff.txt"; then
  echo "The trace differs from $case_dir/expected.jsonl (first differences):"
  head -n 40 "$work/diff.txt"
  exit 1
fi
echo "$(wc -l <"$work/trace.jsonl") ticks as expected"
