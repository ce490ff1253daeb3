#!/usr/bin/env bash
# frame-compare's readout check on a committed golden frame: the frame passes with
# its own readout texts and fails, naming what differs, when the texts, the boxes or
# the picture outside them do not match.
# Usage: readout_check.sh FRAME_COMPARE GOLDEN_FOLDER OUT_FOLDER
set -uo pipefail
compare=$1 golden=$2 out=$3

rm -rf "$out"
mkdir -p "$out"
frame=$golden/tick-000030.png readout=$golden/tick-000030.readout
status=0

# check NAME WANTED_EXIT WANTED_TEXT EXPECTED_READOUT ACTUAL_READOUT ACTUAL_FRAME
check() {
  "$compare" --readout "$4" "$5" "$frame" "$6" "$out/$1-diff.png" >"$out/$1.txt" 2>&1
  local got=$?
  if [ "$got" -ne "$2" ] || { [ -n "$3" ] && ! grep -qF -- "$3" "$out/$1.txt"; }; then
    echo "FAILED $1: exit $got (wanted $2), output kept in $out/$1.txt:"
    cat "$out/$1.txt"
    status=1
  fi
}

sed '1s/FPS: 0$/FPS: 1/' "$readout" >"$out/other-text.readout"
sed '2s/^[0-9]* /90 /' "$readout" >"$out/wider-box.readout"
head -n 5 "$readout" >"$out/five-lines.readout"
printf '40 13 W:   1\n' | cat "$readout" - >"$out/seventh-line.readout"

check same 0 "" "$readout" "$readout" "$frame"
check other_text 1 'readout line 1: expected "FPS: 1", actual "FPS: 0"' \
  "$out/other-text.readout" "$readout" "$frame"
check wider_box 1 'readout line 2 ("X:   0"):' "$readout" "$out/wider-box.readout" "$frame"
check missing_line 1 'readout line 6: expected "S:   0", actual "-"' \
  "$readout" "$out/five-lines.readout" "$frame"
check box_without_text 1 'readout line 7 ("W:   1"):' \
  "$out/seventh-line.readout" "$out/seventh-line.readout" "$frame"
check other_picture 1 "pixels differ" "$readout" "$readout" "$golden/tick-000060.png"
[ "$status" -eq 0 ] && echo "the readout check tells all six cases apart"
exit $status
