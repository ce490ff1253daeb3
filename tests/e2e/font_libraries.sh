#!/usr/bin/env bash
# The game draws its readout and error box in its own face: it loads neither
# fontconfig nor SDL_ttf, nor a library that brings them in.
# Usage: font_libraries.sh QUARN
set -uo pipefail
libraries=$(ldd "$1") || { echo "FAILED: ldd cannot read $1"; exit 1; }
found=$(grep -Ei 'libfontconfig|libSDL2_ttf|libfreetype' <<<"$libraries")
if [ -n "$found" ]; then
  echo "FAILED: $1 loads font libraries:"
  echo "$found"
  exit 1
fi
echo "$(wc -l <<<"$libraries") libraries, none of fontconfig, SDL_ttf or FreeType"
