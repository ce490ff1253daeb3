#!/usr/bin/env bash
# The layers of the code, lowest first:
#   core/                surface, draws, image lists, paths, input rules, the interfaces a home fills in
#   game/form/           what the rules need of the main form
#   game/trig/ game/level/ game/tank/ game/render/   the rules, each seeing only what the
#                        build links it with
#   checker/             the level checker, asking the rules what they read and draw
#   game/shell/          main form, start-up, tick, clocks, readout, headless start-up
#   edit/                the city editor's decisions, above the rules, the checker and the
#                        shell (its live view starts the game as the shell does)
#   homes/*/             the homes: each sees only the core and itself; Windows' own parts
#                        of the desktop home also see the desktop home's headers
#   app/ tools/ bench/ fuzz/ tests/   the program entries, tools and tests, above everything
# An include may only go downwards. SDL, SDL_ttf and fontconfig appear only in the
# desktop home (and in its own tests and the benchmarks that measure us against
# SDL), and never in a header of the desktop home that code outside it includes.
# Emscripten's headers appear only in the browser home and the browser's entries (game,
# editor and the editor's checker), windows.h only in homes/windows/. WebAssembly's
# vector instructions (<wasm_simd128.h>, the instruction set's own, as <immintrin.h> is
# x86's) also appear in core/, whose draws use them when built for the browser, but
# never in the rules above it.
# Prints every include against the direction and fails when there is one, or when
# it finds no code to read.
# Usage: check_includes.sh SOURCE_ROOT
set -euo pipefail
cd "$1"

rules="core/ form/ trig/ level/ tank/ render/"
allowed_for() {
  case "$1" in
    core/*) echo "core/" ;;
    form/*) echo "core/ form/" ;;
    trig/*) echo "core/ form/ trig/" ;;
    level/*) echo "core/ form/ level/" ;;
    tank/*) echo "core/ form/ trig/ level/ tank/" ;;
    render/*) echo "$rules" ;;
    checker/*) echo "$rules checker/" ;;
    shell/*) echo "$rules checker/ shell/" ;;
    edit/*) echo "$rules checker/ shell/ edit/" ;;
    homes/windows/*) echo "core/ homes/sdl/ homes/windows/" ;;
    homes/*/*) echo "core/ $(cut -d/ -f1-2 <<<"$1")/" ;;
    *) echo "*" ;;  # app/, tools/, bench/, fuzz/, tests/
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

# Every C++ file of the tree but the build folders, in or outside a git checkout.
files=()
while IFS= read -r file; do
  files+=("$file")
done < <(find . \( -path './build*' -o -path './.*' -o -name node_modules \) -prune -o \
  -type f \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||' | LC_ALL=C sort)
if [ "${#files[@]}" -eq 0 ]; then
  echo "no C++ file found below $PWD: nothing was checked"
  exit 1
fi

for file in "${files[@]}"; do
  # The game's folders are included by their names below game/ ("level/load_level.h").
  allowed=$(allowed_for "${file#game/}")
  while IFS= read -r included; do
    ok=false
    if [ "$allowed" = "*" ]; then
      ok=true
    else
      for prefix in $allowed; do
        [[ "$included" == "$prefix"* ]] && ok=true
      done
    fi
    $ok || fail "$file includes $included against the direction of the layers"
    case "$file" in
      homes/sdl/* | homes/windows/* | tests/sdl_home/* | bench/*) ;;
      *)
        if [[ "$included" == homes/sdl/* && -f "$included" ]] && includes_sdl "$included"; then
          fail "$file includes $included, a header of the desktop home that shows SDL"
        fi
        ;;
    esac
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  case "$file" in
    homes/sdl/* | tests/sdl_home/* | bench/*) ;;
    *) includes_sdl "$file" && fail "$file uses SDL, SDL_ttf or fontconfig outside homes/sdl/" ;;
  esac
  case "$file" in
    homes/web/* | app/web_main.cpp | app/editor_main.cpp | app/check_worker_main.cpp) ;;  # the browser's entries
    *)
      if grep -Eq '^[[:space:]]*#[[:space:]]*include[[:space:]]*<emscripten' "$file"; then
        fail "$file uses emscripten outside homes/web/ and the browser's entries"
      fi
      case "$file" in
        core/*) ;;
        *)
          if grep -Eq '^[[:space:]]*#[[:space:]]*include[[:space:]]*<wasm_simd128' "$file"; then
            fail "$file uses WebAssembly's vector instructions outside core/, homes/web/ and the browser's entries"
          fi
          ;;
      esac
      ;;
  esac
  case "$file" in
    homes/windows/*) ;;
    *)
      if grep -Eiq '^[[:space:]]*#[[:space:]]*include[[:space:]]*<windows\.h>' "$file"; then
        fail "$file uses windows.h outside homes/windows/"
      fi
      ;;
  esac
done

if [ "$failures" -ne 0 ]; then
  echo "$failures includes against the layers in ${#files[@]} files"
  exit 1
fi
echo "${#files[@]} files: every include goes downwards; SDL only in homes/sdl/, emscripten only"
echo "in the browser's code (WebAssembly's vectors there and in core/), windows.h only in homes/windows/"
