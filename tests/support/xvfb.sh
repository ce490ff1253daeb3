# Sourced by the tests that run the real game in an X server of their own (Xvfb).
# Expects $work, a scratch folder, and leaves $xvfb_pid for the caller's clean-up.

# Skips the test (status 77) where a tool it needs is missing.
require_x_tools() {
  local tool
  for tool in Xvfb xdotool xwd "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIPPED: $tool is not installed, no X server to test the game in"
      exit 77
    fi
  done
}

# start_xvfb WIDTHxHEIGHT FIRST: an X server of that size on the first free display
# number from FIRST on; exports DISPLAY. Each test has a range of its own, so a
# test never gets the display that the one before it has only just let go of.
start_xvfb() {
  local n
  for n in $(seq "$2" $(($2 + 49))); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "$1x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
      kill -0 "$xvfb_pid" 2>/dev/null || break  # the number was taken after all
      if DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1; then
        export DISPLAY=":$n"
        return 0
      fi
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  done
  xvfb_pid=""
  echo "SKIPPED: Xvfb could not be started:"; cat "$work/xvfb.log"
  exit 77
}

# Waits up to ten seconds for the game's window; fails when none appears.
wait_for_quarn_window() {
  for _ in $(seq 100); do
    xdotool search --name '^Quarn$' >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# Presses Alt+F4 and waits for the game ($game_pid) to end; fails (with the
# caller's fail) unless it ends within five seconds with status 0.
quit_with_alt_f4() {
  local status
  xdotool key alt+F4
  for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "Alt+F4 did not end the game"
  wait "$game_pid"
  status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game ended with status $status"
}
