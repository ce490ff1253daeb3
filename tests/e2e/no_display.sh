#!/usr/bin/env bash
# Without a display the game says so in one line on stderr and exits with 1.
# Usage: no_display.sh QUARN
set -uo pipefail
err=$(mktemp)
trap 'rm -f "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$1" 2>"$err" >/dev/null
status=$?
lines=$(wc -l <"$err")
cat "$err"
[ "$status" -eq 1 ] || { echo "FAILED: exit status $status, expected 1"; exit 1; }
[ "$lines" -eq 1 ] || { echo "FAILED: $lines lines on stderr, expected one"; exit 1; }
