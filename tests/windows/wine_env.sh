# Sourced by the tests that run the Windows programs under Wine. Expects $work, the
# test's scratch folder; the Wine prefix is made there on the first start, without
# the Mono and Gecko prompts, so that no dialog ever waits for a person.
# Under CI=true a missing tool fails the test; elsewhere it skips it (status 77).

require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIPPED: $tool is not installed (packaging/build-windows installs it)"
      [ "${CI:-}" = true ] && exit 1
      exit 77
    fi
  done
}

export WINEPREFIX="$work/wine-prefix"
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
export WINEARCH=win64

# Makes the prefix and waits until Wine's own start-up has finished. Wine's first
# boot now and then fails to start one of its own programs on a busy machine
# ("failed to open ... rundll32.exe"); a fresh prefix is tried up to three times.
make_wine_prefix() {
  local attempt
  for attempt in 1 2 3; do
    if wine wineboot --init >"$work/wineboot.log" 2>&1 && wineserver --wait; then
      return 0
    fi
    echo "Wine's first boot failed (attempt $attempt):"
    cat "$work/wineboot.log"
    wineserver --kill 2>/dev/null
    wineserver --wait 2>/dev/null
    rm -rf "$WINEPREFIX"
  done
  return 1
}

# Ends what is left of this prefix's Windows processes and waits for the server.
end_wine() {
  [ -d "$WINEPREFIX" ] || return 0
  wineserver --kill 2>/dev/null
  wineserver --wait 2>/dev/null
}

# start_xvfb WIDTHxHEIGHT: an X server of its own on a display it chooses itself
# (-displayfd); exports DISPLAY and leaves $xvfb_pid for the clean-up. -noreset
# keeps a client that connects as the last one leaves from being dropped.
start_xvfb() {
  mkfifo "$work/display-number"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/display-number" \
    >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local number=""
  read -r number <"$work/display-number" || true  # ends when Xvfb writes or dies
  if [ -z "$number" ]; then
    echo "FAILED: Xvfb did not start:"
    cat "$work/xvfb.log"
    exit 1
  fi
  export DISPLAY=":$number"
}

# Unpacks the zip into $work/quarn, as a player would.
unpack_zip() {
  mkdir -p "$work/quarn"
  local zip
  zip=$(realpath "$1")
  (cd "$work/quarn" && cmake -E tar xf "$zip") || { echo "FAILED: cannot unpack $1"; exit 1; }
}

# start_game FOLDER: quarn.exe started in its folder; leaves $game_pid. Its status
# is the exit code Windows records, through start /wait: Wine kills a process that
# takes more than a second to go after it has called ExitProcess (as a busy machine
# can make it), and the host would see that kill instead.
start_game() {
  (cd "$1" && exec wine start /wait /b quarn.exe) >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
}

# shot NAME: the screen as $work/NAME.xwd; tried again when a window vanished while
# xwd read it (Wine makes and drops windows of its own at start-up).
shot() {
  for _ in 1 2 3 4 5; do
    xwd -root -silent >"$work/$1.xwd" 2>"$work/xwd.err" && return 0
    sleep 0.2
  done
  fail "screenshot $1: $(cat "$work/xwd.err")"
}

# Waits up to a minute for the game's window: shown (it is made hidden), titled
# "Quarn" and as large as the screen (the error box has the same title).
wait_for_quarn_window() {
  local window
  for _ in $(seq 600); do
    for window in $(xdotool search --onlyvisible --name '^Quarn$' 2>/dev/null); do
      xdotool getwindowgeometry "$window" 2>/dev/null | grep -q 'Geometry: 640x480' && return 0
    done
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Presses Alt+F4 and waits up to 30 seconds for the game to end; fails unless it
# ends with status 0 and Wine then has no process of it left.
quit_with_alt_f4() {
  xdotool key alt+F4
  for _ in $(seq 300); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "Alt+F4 did not end the game"
  wait "$game_pid"
  local status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game ended with status $status"
  timeout 60 wineserver --wait || fail "Wine's processes did not end after the game"
}
