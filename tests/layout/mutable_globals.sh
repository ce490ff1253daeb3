#!/usr/bin/env bash
# Everything the game keeps between ticks is one value, quarn::game
# (form/game_state.h), so that a reset or a copy can miss nothing. This lists the
# writable data (.data and .bss) of the game's libraries and fails on any mutable
# global of ours that is not that value or one of the few below, each of which
# stands outside the game state for the reason given. A new global fails here: make
# it a field of GameState instead, or, if it truly is none of the game's state, add
# it below with its reason.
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
  # Constants made once: the image catalogue (a static const built on first use),
  # and a constexpr table the compiler keeps among writable data.
  'quarn::imageCatalogue()::catalogue'
  'quarn::kLevelWideKeys'
)

symbols=$(for library in "$@"; do
  "$nm_tool" -f sysv -C --defined-only "$library"
done | awk -F'|' '
  { name = $1; section = $7; gsub(/^ +| +$/, "", name); gsub(/^ +| +$/, "", section) }
  section ~ /^\.(data|bss)/ && section !~ /rel\.ro/ && name ~ /^quarn::/ { print name "\t" section }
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
  echo "$failures mutable globals outside the game state; make them fields of GameState"
  echo "(form/game_state.h), or list them in $0 with the reason they are not game state"
  exit 1
fi
echo "the game's only mutable global state is quarn::game, besides the listed start-up objects"
