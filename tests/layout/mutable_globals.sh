#!/usr/bin/env bash
# Everything the game keeps between ticks is one value, quarn::game
# (game/form/game_state.h), so that a reset or a copy can miss nothing. This lists the
# writable data (.data, .bss and their thread-local kinds) of the given libraries and
# fails on any mutable global of ours that is not that value or one of the few below,
# each of which stands outside the game state for the reason given. Ours is every name
# in any namespace or none, but those of the compiler's runtime (DW.ref.*, __*), the
# standard library (std::, __gnu_cxx::) and the header-only libraries we build with
# (fast_float::); a function's static counts as its own name, and so does its guard.
# A new global fails here: make it a field of GameState instead, or, if it truly is
# none of the game's state, add it below with its reason.
# Usage: mutable_globals.sh NM LIBRARY...
set -euo pipefail
nm_tool=$1
shift

allowed=(
  # The game state.
  'quarn::game'
  # The program's application object (active flag, error report) and the main form
  # with its image lists: made by start-up, put back by the shell's reset.
  'quarn::Application'
  'quarn::MainForm'
  # Start-up configuration, installed by a home before the game starts: where the
  # game folder is, how pictures are decoded, which counters the clocks read, the
  # user's decimal separator.
  'quarn::(anonymous namespace)::gameFolderSetting()::folder'
  'quarn::(anonymous namespace)::pictureDecoder'
  'quarn::systemCounters'
  'quarn::DecimalSeparator'
  # Constants made once: the image catalogue and the editor's tables of each kind of
  # entry's fields (static consts built on first use), and a constexpr table the
  # compiler keeps among writable data.
  'quarn::imageCatalogue()::catalogue'
  'quarn::edit::(anonymous namespace)::fieldInfos(quarn::edit::EntryKind)::city'
  'quarn::edit::(anonymous namespace)::fieldInfos(quarn::edit::EntryKind)::buildings'
  'quarn::edit::(anonymous namespace)::fieldInfos(quarn::edit::EntryKind)::tiles'
  'quarn::edit::fieldNames[abi:cxx11](quarn::edit::EntryKind)::city'
  'quarn::edit::fieldNames[abi:cxx11](quarn::edit::EntryKind)::buildings'
  'quarn::edit::fieldNames[abi:cxx11](quarn::edit::EntryKind)::tiles'
  'quarn::kLevelWideKeys'
)

symbols=$(for library in "$@"; do
  "$nm_tool" -f sysv -C --defined-only "$library"
done | awk -F'|' '
  { name = $1; section = $7; gsub(/^ +| +$/, "", name); gsub(/^ +| +$/, "", section) }
  section !~ /^\.t?(data|bss)/ || section ~ /rel\.ro/ { next }
  { sub(/^guard variable for /, "", name) }
  name ~ /^(DW\.ref\.|__|std::|__gnu_cxx::|fast_float::)/ { next }
  { print name "\t" section }
' | sort -u)

if ! grep -q $'^quarn::game\t' <<<"$symbols"; then
  echo "no quarn::game among the writable data of: $*"
  echo "(the libraries were not read, or the game state has moved)"
  exit 1
fi

failures=0
while IFS=$'\t' read -r name section; do
  known=false
  for entry in "${allowed[@]}"; do
    [ "$name" = "$entry" ] && known=true
  done
  if ! $known; then
    echo "mutable global outside the game state: $name (in $section)"
    failures=$((failures + 1))
  fi
done <<<"$symbols"

if [ "$failures" -ne 0 ]; then
  echo "$failures mutable globals outside the game state in $# libraries; make them fields of"
  echo "GameState (game/form/game_state.h), or list them in $0 with the reason they are not game state"
  exit 1
fi
echo "$# libraries: the game's only mutable global state is quarn::game, besides the listed"
echo "start-up objects"
