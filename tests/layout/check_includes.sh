#!/usr/bin/env bash
# The layers of the code, lowest first:
#   platform/            surface, draws, image lists, paths, the interfaces a home fills in
#   form/                what the rules need of the main form
#   trig/ level/ tank/ render/   the rules: they include the layers below and each other
#   shell/               main form, start-up, tick, clock, readout, headless start-up
#   platform/sdl/ platform/web/  the homes: they see only the platform core
#   platform/windows/    Windows' own pieces of the desktop home: they see the
#                        platform core and the desktop home's interfaces
# An include may only go downwards, and SDL, SDL_ttf and fontconfig appear only in
# the desktop home (and in the benchmarks that measure us against SDL), windows.h
# only in platform/windows/. A program
# entry in shell/ (main.cpp, *_main.cpp) wires a home to the game and may include it.
# Prints every include against the direction and fails when there is one.
# Usage: check_includes.sh SOURCE_ROOT
set -euo pipefail
cd "$1"

allowed_for() {
  case "$1" in
    platform/sdl/* | platform/web/*) echo "platform/ ${1%/*}/" ;;
    platform/windows/*) echo "platform/ platform/sdl/ platform/windows/" ;;
    platform/*) echo "platform/" ;;
    form/*) echo "platform/ form/" ;;
    trig/* | level/* | tank/* | render/*) echo "platform/ form/ trig/ level/ tank/ render/" ;;
    shell/main.cpp | shell/*_main.cpp) echo "*" ;;
    shell/*) echo "platform/ form/ trig/ level/ tank/ render/ shell/" ;;
    *) echo "*" ;;
  esac
}

homes_only() { # a home's folder is seen only by itself and by program entries
  case "$2" in
    platform/sdl/*) [[ "$1" == platform/sdl/* || "$1" == platform/windows/* ||
      "$(allowed_for "$1")" == "*" ]] ;;
    platform/web/* | platform/windows/*) [[ "$1" == "${2%/*}"/* || "$(allowed_for "$1")" == "*" ]] ;;
    *) true ;;
  esac
}

failures=0
while IFS= read -r file; do
  allowed=$(allowed_for "$file")
  while IFS= read -r included; do
    ok=false
    if [ "$allowed" = "*" ]; then
      ok=true
    else
      for prefix in $allowed; do
        [[ "$included" == "$prefix"* ]] && ok=true
      done
    fi
    homes_only "$file" "$included" || ok=false
    if ! $ok; then
      echo "$file includes $included against the direction of the layers"
      failures=$((failures + 1))
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  case "$file" in
    platform/sdl/* | bench/*) ;;
    *)
      if grep -Eq '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(SDL|fontconfig/)' "$file"; then
        echo "$file uses SDL, SDL_ttf or fontconfig outside platform/sdl/"
        failures=$((failures + 1))
      fi
      ;;
  esac
  case "$file" in
    platform/windows/*) ;;
    *)
      if grep -Eiq '^[[:space:]]*#[[:space:]]*include[[:space:]]*<windows\.h>' "$file"; then
        echo "$file uses windows.h outside platform/windows/"
        failures=$((failures + 1))
      fi
      ;;
  esac
done < <(git ls-files -co --exclude-standard -- '*.h' '*.cpp' | grep -v '^build')

if [ "$failures" -ne 0 ]; then
  echo "$failures includes against the layers"
  exit 1
fi
echo "every include goes downwards; SDL only in platform/sdl/, windows.h only in platform/windows/"
