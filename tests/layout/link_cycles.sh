#!/usr/bin/env bash
# The build's links go downwards, as the includes do: no library links, through any
# others, one that links it back, and the core links no library of ours (the programs
# link what the core only declares, such as the file lookup of their system). Reads
# the links CMake itself reports (cmake --graphviz) for a configuration of the tree
# made in WORK_DIR, or, given a graph, that graph.
# Usage: link_cycles.sh SOURCE_DIR WORK_DIR [CMAKE OPTION...]
#        link_cycles.sh --graph FILE.dot
set -euo pipefail
if [ "$1" = --graph ]; then
  graph=$2
else
  source_dir=$1
  work=$2
  shift 2
  rm -rf "$work"
  mkdir -p "$work"
  if ! cmake -S "$source_dir" -B "$work/build" --graphviz="$work/links.dot" "$@" >"$work/cmake.log" 2>&1; then
    echo "cmake could not configure $source_dir (its output is in $work/cmake.log):"
    tail -n 20 "$work/cmake.log"
    exit 1
  fi
  graph=$work/links.dot
fi

# Each link as "from to", from the comment CMake writes after every edge.
links=$(sed -n 's|^.*->.*// *\([^ ]*\) *-> *\([^ ]*\) *$|\1 \2|p' "$graph")
if [ -z "$links" ]; then
  echo "no link found in $graph: nothing was checked"
  exit 1
fi

failures=0
if ! loop=$(tsort <<<"$links" 2>&1 >/dev/null); then
  echo "the links go in a circle:"
  sed -n 's/^tsort: //p' <<<"$loop" | grep -v 'input contains a loop' | sed 's/^/  /'
  failures=$((failures + 1))
fi
while read -r from to; do
  if [ "$from" = quarn_core ] && [[ "$to" == quarn_* ]] && [ "$to" != quarn_warnings ]; then
    echo "quarn_core links $to, a library above it"
    failures=$((failures + 1))
  fi
done <<<"$links"

if [ "$failures" -ne 0 ]; then
  echo "the links of $graph go against the layers"
  exit 1
fi
echo "$(wc -l <<<"$links") links: none goes in a circle, and the core links nothing above it"
