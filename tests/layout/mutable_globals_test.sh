#!/usr/bin/env bash
# The one-state check on small planted libraries: each case compiles a few lines of
# C++ into a static library and says whether the check must pass or fail on it, and
# with which line.
# Usage: mutable_globals_test.sh MUTABLE_GLOBALS_SCRIPT NM CXX AR WORK_DIR
set -euo pipefail
source "$(dirname "$0")/planted_verdict.sh"
check=$1
nm_tool=$2
cxx=$3
ar_tool=$4
work=$5
rm -rf "$work"
mkdir -p "$work"

# Every planted library holds the game state, but the case that leaves it out.
game_state='namespace quarn { struct GameState { int ticks; }; GameState game; }'

failures=0
# run_case NAME EXPECT(pass|fail) EXPECTED_LINE SOURCE...: one source file per argument.
run_case() {
  local name=$1 expect=$2 expected_line=$3
  shift 3
  local dir=$work/$name
  mkdir -p "$dir"
  local objects=() index=0 source
  for source in "$@"; do
    index=$((index + 1))
    printf '%s\n' "$source" >"$dir/planted$index.cpp"
    "$cxx" -std=c++20 -O2 -c "$dir/planted$index.cpp" -o "$dir/planted$index.o"
    objects+=("$dir/planted$index.o")
  done
  "$ar_tool" qc "$dir/libplanted.a" "${objects[@]}"
  local status=0
  "$check" "$nm_tool" "$dir/libplanted.a" >"$dir.out" 2>&1 || status=$?
  planted_verdict "$name" "$expect" "$expected_line" "$status" "$dir.out"
}

run_case only_the_game_state pass "" "$game_state"
run_case no_game_state fail "no quarn::game" 'namespace quarn { int ticks; }'
run_case constants_and_listed_start_up_objects pass "" "$game_state" \
  'namespace quarn { extern const int kTable[3]; const int kTable[3] = {1, 2, 3}; char DecimalSeparator = 1; }' \
  '#include <iostream>
   void hello() { std::cout << "hello"; }'
run_case global_of_ours fail "mutable global outside the game state: quarn::score (in .bss)" \
  "$game_state" 'namespace quarn { int score; }'
run_case global_outside_any_namespace fail "mutable global outside the game state: counter" \
  "$game_state" 'int counter = 3;'
run_case global_in_another_namespace fail "mutable global outside the game state: editor::selection" \
  "$game_state" 'namespace editor { int selection; }'
run_case unnamed_namespace fail "mutable global outside the game state: (anonymous namespace)::hidden" \
  "$game_state" 'namespace { int hidden; } int nextHidden() { return ++hidden; }'
run_case static_of_a_function fail "mutable global outside the game state: quarn::next()::calls" \
  "$game_state" 'namespace quarn { int next() { static int calls; return ++calls; } }'
run_case static_made_on_first_use fail "mutable global outside the game state: quarn::items()::list" \
  "$game_state" '#include <vector>
   namespace quarn { std::vector<int>& items() { static std::vector<int> list(40); return list; } }'
run_case c_global fail "mutable global outside the game state: c_state" \
  "$game_state" 'extern "C" { int c_state = 1; }'
run_case thread_local_global fail "mutable global outside the game state: quarn::perThread (in .tbss)" \
  "$game_state" 'namespace quarn { thread_local int perThread; }'

if [ "$failures" -ne 0 ]; then
  echo "$failures cases of the one-state check went wrong"
  exit 1
fi
echo "the one-state check passes and fails as it should on every planted library"
