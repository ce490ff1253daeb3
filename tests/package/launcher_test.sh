#!/usr/bin/env bash
# cmake --install under a prefix of one's own, with a space in it: only the game's
# files are installed, and the launcher finds the game and its city from where it
# lies, and hands --window and a city file on. A stand-in for the game program reports the folder it
# was started in and its arguments.
# Usage: launcher_test.sh BUILD_FOLDER
set -uo pipefail
build=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/my home/.local"
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }

# Everything installed belongs to the game; no tests, benchmarks or tools.
unexpected=$(cd "$prefix" && find . -type f | grep -v -E '^\./(games/quarn|games/quarn-level|lib/games/quarn/quarn|share/games/quarn/(levels|gfx)/.*|share/applications/[a-z.]+\.desktop|share/icons/hicolor/[0-9]+x[0-9]+/apps/quarn\.png|share/metainfo/[a-z.]+\.metainfo\.xml|share/man/man6/quarn(-level)?\.6\.gz|share/doc/quarn/(copyright|changelog\.gz))$')
[ -z "$unexpected" ] || fail "installed files that are not the game's: $unexpected"
# Every picture the build's game folder holds is installed.
pictures=$(find "$build/game/gfx" -type f | wc -l)
installed=$(find "$prefix/share/games/quarn/gfx" -type f | wc -l)
[ "$pictures" -gt 0 ] && [ "$installed" -eq "$pictures" ] ||
  fail "the game folder holds $installed of the build's $pictures pictures"

# The game program's stand-in: prints its working folder, then its arguments if any.
printf '#!/bin/sh\npwd -P\n[ $# -eq 0 ] || echo "$*"\n' >"$prefix/lib/games/quarn/quarn"
city=$(cd "$prefix/share/games/quarn" && pwd -P)
launcher="$prefix/games/quarn"

mkdir -p "$work/elsewhere" "$work/empty levels/levels" "$work/a city/levels" "$work/from windows/Levels" \
  "$work/links/deeper"
touch "$work/a city/levels/test.ini" "$work/from windows/Levels/TEST.INI"
# A relative link to the launcher, as in a bin folder of one's own.
ln -s "../../my home/.local/games/quarn" "$work/links/deeper/quarn"
# folder the launcher is started in | the launcher's path | the folder the game must play
# (a levels folder without the level in it is no game folder)
cases=(
  "$work/elsewhere|$launcher|$city"
  "$work/empty levels|$launcher|$city"
  "$work/a city|$launcher|$work/a city"
  "$work/from windows|$launcher|$work/from windows"
  "$work/elsewhere|$work/links/deeper/quarn|$city"
)
for case in "${cases[@]}"; do
  IFS='|' read -r start command expected <<<"$case"
  played=$(cd "$start" && "$command" 2>&1)
  [ "$played" = "$(cd "$expected" && pwd -P)" ] ||
    fail "started in '$start' as '$command': played '$played', expected '$expected'"
done

# --window goes to the game; anything else is refused with the usage.
played=$(cd "$work/a city" && "$launcher" --window 2>&1)
[ "$played" = "$(cd "$work/a city" && pwd -P)"$'\n'--window ] || fail "with --window: '$played'"
played=$(cd "$work/elsewhere" && "$launcher" --window 2>&1)
[ "$played" = "$city"$'\n'--window ] || fail "with --window elsewhere: '$played'"
for arguments in --full "--window --window" "one.zip two.zip"; do
  # shellcheck disable=SC2086 # split on purpose: each word one argument
  refused=$(cd "$work/elsewhere" && "$launcher" $arguments 2>&1)
  status=$?
  [ "$status" -eq 2 ] && [ "$refused" = "usage: quarn [--window] [CITY.zip]" ] ||
    fail "'$arguments' gave status $status and '$refused', not 2 and the usage"
done

# A city file is played over the installed pictures: the game starts in the installed
# folder with the file's full path, wherever the launcher was started.
touch "$work/elsewhere/my city.zip"
played=$(cd "$work/a city" && "$launcher" --window "../elsewhere/my city.zip" 2>&1)
[ "$played" = "$city"$'\n'"--window $(cd "$work/elsewhere" && pwd -P)/my city.zip" ] ||
  fail "with a city file: '$played'"
# A missing file or a folder in its place is not started, and the launcher says why.
# city file given | what the launcher says
refusals=(
  "missing.zip|quarn: there is no city file missing.zip"
  "../a city|quarn: ../a city is a folder, not a city file; to play a game folder, start quarn inside it"
)
for refusal in "${refusals[@]}"; do
  IFS='|' read -r given expected <<<"$refusal"
  said=$(cd "$work/elsewhere" && "$launcher" "$given" 2>&1)
  status=$?
  [ "$status" -eq 2 ] && [ "$said" = "$expected" ] ||
    fail "given '$given': status $status and '$said', not 2 and '$expected'"
done

# The installed level checker packs and checks a city file over the installed pictures.
packed=$("$prefix/games/quarn-level" pack "$build/game" -o "$work/elsewhere/demo.zip" 2>&1) ||
  fail "quarn-level pack: $packed"
checked=$("$prefix/games/quarn-level" check "$work/elsewhere/demo.zip" 2>&1)
[ "$checked" = "no problems" ] || fail "quarn-level check of the packed demo city: $checked"

# The menu entry's command is the launcher, quoted for the space in its path.
exec_line=$(sed -n 's/^Exec=//p' "$prefix"/share/applications/*.desktop)
[ "$exec_line" = "\"$launcher\"" ] || fail "menu entry command $exec_line"
played=$(cd "$work/elsewhere" && eval "$exec_line")
[ "$played" = "$city" ] || fail "the menu entry's command played '$played'"

[ "$failures" -eq 0 ] || exit 1
echo "installed under '$prefix'; the launcher chose the right folder in ${#cases[@]} cases and from the menu entry"
