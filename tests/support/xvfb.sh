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

# start_xvfb WIDTHxHEIGHT: an X server of that size on a display number it picks
# itself, so tests running side by side never race for one; exports DISPLAY.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  if [ ! -s "$work/display" ]; then
    echo "SKIPPED: Xvfb could not be started:"; cat "$work/xvfb.log"
    exit 77
  fi
  export DISPLAY=":$(head -n 1 "$work/display")"
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "SKIPPED: Xvfb started but does not answer:"; cat "$work/xvfb.log"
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
