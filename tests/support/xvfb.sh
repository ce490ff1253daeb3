# Sourced by the tests that run the real game in an X server of their own (Xvfb).
# Expects $work, a scratch folder; keeps the server in $xvfb_pid and the game in
# $game_pid, which stop_game_and_xvfb ends and waits for.

source "$(dirname "${BASH_SOURCE[0]}")/skip.sh"

# Skips the test where a tool it needs is missing (fails it under CI=true).
require_x_tools() {
  local tool
  for tool in Xvfb xdotool xwd "$@"; do
    command -v "$tool" >/dev/null || skip_test "$tool is not installed, no X server to test the game in"
  done
}

# start_xvfb WIDTHxHEIGHT: an X server of that size; exports DISPLAY. The server
# takes a free display number itself and writes it once it accepts connections,
# so no other test's server, alive or going away, is ever mistaken for this one.
start_xvfb() {
  local number=""
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/xvfb.display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 300); do
    number=$(sed -n '1{/^[0-9][0-9]*$/p}' "$work/xvfb.display")
    [ -n "$number" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$number" ]; then
    end_process "$xvfb_pid"
    xvfb_pid=""
    cat "$work/xvfb.log"
    skip_test "Xvfb could not be started"
  fi
  export DISPLAY=":$number"
}

# end_process PID: asks the process to end (SIGTERM), kills it if it has not
# ended within ten seconds, and waits for it, so that it is gone when this returns.
end_process() {
  kill "$1" 2>/dev/null
  for _ in $(seq 100); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}

# Ends the game and then its X server where they still run, waiting for each.
stop_game_and_xvfb() {
  [ -n "${game_pid:-}" ] && end_process "$game_pid"
  game_pid=""
  [ -n "${xvfb_pid:-}" ] && end_process "$xvfb_pid"
  xvfb_pid=""
}

# Waits up to ten seconds for the game's window; fails when none appears.
wait_for_quarn_window() {
  for _ in $(seq 100); do
    xdotool search --name '^Quarn$' >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# Waits up to ten seconds until a window titled Quarn other than the given ones is
# shown and holds the keyboard focus, where the keys pressed from then on go; fails
# when none does.
wait_for_focused_quarn_window() {
  local focused
  for _ in $(seq 100); do
    focused=$(xdotool getwindowfocus 2>/dev/null)
    if [ -n "$focused" ] && ! printf '%s\n' "$@" | grep -qx "$focused" &&
      xdotool search --onlyvisible --name '^Quarn$' 2>/dev/null | grep -qx "$focused"; then
      return 0
    fi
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
