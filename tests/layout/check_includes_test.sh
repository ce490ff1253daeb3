#!/usr/bin/env bash
# The include check on small planted trees outside any git checkout: each case plants
# a few files and says whether the check must pass or fail, and with which line.
# Usage: check_includes_test.sh CHECK_INCLUDES_SCRIPT WORK_DIR
set -euo pipefail
source "$(dirname "$0")/planted_verdict.sh"
check=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

# plant ROOT PATH LINE...: writes the file with one line per argument.
plant() {
  local root=$1 path=$2
  shift 2
  mkdir -p "$root/$(dirname "$path")"
  printf '%s\n' "$@" >"$root/$path"
}

failures=0
# run_case NAME EXPECT(pass|fail) EXPECTED_LINE PATH LINE [PATH LINE]...
run_case() {
  local name=$1 expect=$2 expected_line=$3
  shift 3
  local root=$work/$name
  mkdir -p "$root"
  while [ $# -gt 0 ]; do
    plant "$root" "$1" "$2"
    shift 2
  done
  local status=0
  "$check" "$root" >"$root.out" 2>&1 || status=$?
  planted_verdict "$name" "$expect" "$expected_line" "$status" "$root.out"
}

up='#include "core/colour.h"'
run_case empty_tree fail "nothing was checked"
run_case only_build_folders fail "nothing was checked" build/core/a.cpp '#include "shell/x.h"'
run_case clean_layers pass "" \
  core/colour.h '#pragma once' game/form/a.cpp "$up" game/render/a.cpp '#include "tank/a.h"' \
  checker/a.cpp '#include "render/a.h"' game/shell/a.cpp '#include "checker/a.h"' \
  edit/a.cpp '#include "shell/a.h"' edit/b.cpp '#include "checker/a.h"' edit/c.cpp '#include "edit/d.h"' \
  homes/posix/a.cpp "$up" homes/web/a.cpp '#include "homes/web/b.h"' \
  homes/sdl/linux/a.cpp '#include "homes/sdl/b.h"' homes/windows/a.cpp '#include "homes/sdl/c.h"' \
  app/a.cpp '#include "homes/web/b.h"' tools/a.cpp '#include "shell/a.h"'
run_case core_sees_form fail "core/a.cpp includes form/b.h against the direction" \
  core/a.cpp '#include "form/b.h"'
run_case trig_sees_level fail "game/trig/a.cpp includes level/b.h" game/trig/a.cpp '#include "level/b.h"'
run_case render_sees_checker fail "game/render/a.cpp includes checker/b.h" game/render/a.cpp '#include "checker/b.h"'
run_case checker_sees_shell fail "checker/a.cpp includes shell/b.h" checker/a.cpp '#include "shell/b.h"'
run_case shell_sees_home fail "game/shell/a.cpp includes homes/sdl/b.h" game/shell/a.cpp '#include "homes/sdl/b.h"'
run_case edit_sees_home fail "edit/a.cpp includes homes/web/b.h" edit/a.cpp '#include "homes/web/b.h"'
run_case edit_sees_app fail "edit/a.cpp includes app/b.h" edit/a.cpp '#include "app/b.h"'
run_case edit_sees_tools fail "edit/a.cpp includes tools/level/b.h" edit/a.cpp '#include "tools/level/b.h"'
run_case edit_uses_emscripten fail "edit/a.cpp uses emscripten" edit/a.cpp '#include <emscripten/bind.h>'
run_case shell_sees_edit fail "game/shell/a.cpp includes edit/b.h" game/shell/a.cpp '#include "edit/b.h"'
run_case home_sees_shell fail "homes/web/a.cpp includes shell/b.h" homes/web/a.cpp '#include "shell/b.h"'
run_case home_sees_other_home fail "homes/web/a.cpp includes homes/sdl/b.h" \
  homes/web/a.cpp '#include "homes/sdl/b.h"'
run_case sdl_home_sees_windows fail "homes/sdl/a.cpp includes homes/windows/b.h" \
  homes/sdl/a.cpp '#include "homes/windows/b.h"'
run_case posix_lookup_sees_sdl fail "homes/posix/a.cpp includes homes/sdl/b.h" \
  homes/posix/a.cpp '#include "homes/sdl/b.h"'
run_case sdl_outside_home fail "tools/a.cpp uses SDL" tools/a.cpp '#include <SDL.h>'
run_case fontconfig_in_core fail "core/a.cpp uses SDL" core/a.cpp '#include <fontconfig/fontconfig.h>'
run_case sdl_in_home pass "" homes/sdl/linux/a.cpp '#include <SDL_ttf.h>' bench/a.cpp '#include <SDL.h>'
run_case sdl_header_seen_outside fail "a header of the desktop home that shows SDL" \
  homes/sdl/window.h '#include <SDL.h>' app/a.cpp '#include "homes/sdl/window.h"'
run_case emscripten_outside_browser fail "homes/sdl/a.cpp uses emscripten" \
  homes/sdl/a.cpp '#include <emscripten.h>'
run_case emscripten_in_browser pass "" \
  homes/web/a.cpp '#include <emscripten/html5.h>' app/web_main.cpp '#include <emscripten.h>'
run_case emscripten_in_core fail "core/a.cpp uses emscripten" core/a.cpp '#include <emscripten.h>'
run_case wasm_vectors_in_core pass "" core/a.cpp '#include <wasm_simd128.h>' \
  homes/web/b.cpp '#include <wasm_simd128.h>'
run_case wasm_vectors_in_rules fail "game/render/a.cpp uses WebAssembly's vector instructions" \
  game/render/a.cpp '#include <wasm_simd128.h>'
run_case windows_h_outside_windows fail "homes/sdl/a.cpp uses windows.h" \
  homes/sdl/a.cpp '#include <Windows.h>'
run_case windows_h_in_windows pass "" homes/windows/a.cpp '#include <windows.h>'

if [ "$failures" -ne 0 ]; then
  echo "$failures cases of the include check went wrong"
  exit 1
fi
echo "the include check passes and fails as it should on every planted tree"
