#!/usr/bin/env bash
# The layers of the code, lowest first:
#   platform/            surface, draws, image lists, paths, input rules, the interfaces a home fills in
#   form/                what the rules need of the main form
#   trig/ level/ tank/ render/   the rules, each seeing only what the build links it with
#   checker/             the level checker, asking the rules what they read and draw
#   shell/               main form, start-up, tick, clocks, readout, headless start-up
#   platform/sdl/ platform/web/  the homes: they see only the platform core
#   platform/windows/    Windows' own pieces of the desktop home, built into it: they
#                        see the platform core and the desktop home's headers
#   app/                 the program entries, wiring a home to the game
# An include may only go downwards. SDL, SDL_ttf and fontconfig appear only in the
# desktop home (and in its own tests and the benchmarks that measure us against
# SDL), and never in a header of the desktop home that code outside it includes.
# Emscripten's headers appear only in the browser home and the browser's entry,
# windows.h only in platform/windows/.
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
    trig/*) echo "platform/ trig/" ;;
    level/*) echo "platform/ form/ level/" ;;
    tank/*) echo "platform/ form/ trig/ level/ tank/" ;;
    render/*) echo "platform/ form/ trig/ level/ tank/ render/" ;;
    checker/*) echo "platform/ form/ trig/ level/ tank/ render/ checker/" ;;
    shell/*) echo "platform/ form/ trig/ level/ tank/ render/ checker/ shell/" ;;
    *) echo "*" ;;  # app/, tools/, tests/, bench/, fuzz/
  esac
}

# A home's folder is seen only by itself and by code above the layers.
homes_only() {
  case "$2" in
    platform/sdl/*) [[ "$1" == platform/sdl/* || "$1" == platform/windows/* ||
      "$(allowed_for "$1")" == "*" ]] ;;
    platform/web/* | platform/windows/*) [[ "$1" == "${2%/*}"/* || "$(allowed_for "$1")" == "*" ]] ;;
    *) true ;;
  esac
}

includes_sdl() {
  grep -Eq '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(SDL|fontconfig/)' "$1"
}

failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}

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
    $ok || fail "$file includes $included against the direction of the layers"
    case "$file" in
      platform/sdl/* | platform/windows/* | tests/sdl_home/* | bench/*) ;;
      *)
        if [[ "$included" == platform/sdl/* && -f "$included" ]] && includes_sdl "$included"; then
          fail "$file includes $included, a header of the desktop home that shows SDL"
        fi
        ;;
    esac
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  case "$file" in
    platform/sdl/* | tests/sdl_home/* | bench/*) ;;
    *) includes_sdl "$file" && fail "$file uses SDL, SDL_ttf or fontconfig outside platform/sdl/" ;;
  esac
  case "$file" in
    platform/web/* | app/web_main.cpp) ;;
    *)
      if grep -Eq '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(emscripten|wasm_simd128)' "$file"; then
        fail "$file uses emscripten outside platform/web/ and the browser's entry"
      fi
      ;;
  esac
  case "$file" in
    platform/windows/*) ;;
    *)
      if grep -Eiq '^[[:space:]]*#[[:space:]]*include[[:space:]]*<windows\.h>' "$file"; then
        fail "$file uses windows.h outside platform/windows/"
      fi
      ;;
  esac
done < <(git ls-files -co --exclude-standard -- '*.h' '*.cpp' | grep -v '^build')

if [ "$failures" -ne 0 ]; then
  echo "$failures includes against the layers"
  exit 1
fi
echo "every include goes downwards; SDL only in platform/sdl/, emscripten only in the browser's code,"
echo "windows.h only in platform/windows/"
