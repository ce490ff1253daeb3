#!/usr/bin/env bash
# The link check on small planted projects: each case writes a CMakeLists.txt of a few
# libraries and says whether the check must pass or fail on it, and with which line.
# Usage: link_cycles_test.sh LINK_CYCLES_SCRIPT WORK_DIR
set -euo pipefail
source "$(dirname "$0")/planted_verdict.sh"
check=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

failures=0
# run_case NAME EXPECT(pass|fail) EXPECTED_LINE CMAKE_LINE...: the project's lines
# after its libraries, each made of one empty source file.
run_case() {
  local name=$1 expect=$2 expected_line=$3
  shift 3
  local project=$work/$name
  mkdir -p "$project"
  : >"$project/empty.cpp"
  {
    echo 'cmake_minimum_required(VERSION 3.25)'
    echo 'project(planted LANGUAGES CXX)'
    for library in quarn_core quarn_form quarn_shell quarn_host_files quarn_home_sdl; do
      echo "add_library($library STATIC empty.cpp)"
    done
    echo 'add_library(quarn_warnings INTERFACE)'
    echo 'target_link_libraries(quarn_core PRIVATE quarn_warnings)'
    printf '%s\n' "$@"
  } >"$project/CMakeLists.txt"
  local status=0
  "$check" "$project" "$project/check" >"$project.out" 2>&1 || status=$?
  planted_verdict "$name" "$expect" "$expected_line" "$status" "$project.out"
}

downwards='target_link_libraries(quarn_shell PUBLIC quarn_form quarn_core)
target_link_libraries(quarn_form PUBLIC quarn_core)
target_link_libraries(quarn_host_files PUBLIC quarn_core)
target_link_libraries(quarn_home_sdl PUBLIC quarn_host_files quarn_core)'
run_case downwards pass "" "$downwards"
run_case no_links fail "no link found" 'set_target_properties(quarn_core PROPERTIES LINK_LIBRARIES "")'
run_case core_links_home fail "quarn_core links quarn_host_files, a library above it" \
  "$downwards" 'target_link_libraries(quarn_core PUBLIC quarn_host_files)'
run_case circle_above_core fail "the links go in a circle" \
  "$downwards" 'target_link_libraries(quarn_form PUBLIC quarn_shell)'

if [ "$failures" -ne 0 ]; then
  echo "$failures cases of the link check went wrong"
  exit 1
fi
echo "the link check passes and fails as it should on every planted project"
