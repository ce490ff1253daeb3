# Sourced by the tests that run the real game in an X server of their own (Xvfb).
# Expects $work, a scratch folder; keeps the server in $xvfb_pid, a window manager
# in $wm_pid and the game in $game_pid, which stop_game_and_xvfb ends and waits for. Every wait here polls for
# what it needs until a deadline on the clock, so a loaded machine only makes the
# test slower, never wrong.

source "$(dirname "${BASH_SOURCE[0]}")/skip.sh"

# Makes the scratch folder $work; when the test ends, whatever still runs of the game,
# the window manager and the X server is ended and waited for, and the folder removed.
use_work_folder() {
  work=$(mktemp -d)
  xvfb_pid="" wm_pid="" game_pid=""
  trap 'stop_game_and_xvfb; rm -rf "$work"' EXIT
}

# wait_until SECONDS COMMAND [ARGS...]: runs COMMAND every tenth of a second until
# it succeeds (returns 0) or SECONDS have passed on the clock (returns 1).
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}

# process_ended PID: whether the process has ended (it may still wait to be reaped).
process_ended() {
  ! kill -0 "$1" 2>/dev/null
}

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
# -noreset: a server resets when its last client leaves and drops every client
# still connecting, so a screenshot ending just as the game connects would leave
# the game without a display.
start_xvfb() {
  local number=""
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/xvfb.display" \
    >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  xvfb_ready() {
    number=$(sed -n '1{/^[0-9][0-9]*$/p}' "$work/xvfb.display")
    [ -n "$number" ] || process_ended "$xvfb_pid"
  }
  wait_until 60 xvfb_ready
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
  wait_until 10 process_ended "$1" || kill -KILL "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}

# start_window_manager: openbox on the server of start_xvfb, as a desktop has a
# window manager to frame, place and resize windows and carry out full-screen
# requests; waits until it manages the screen (it names itself on the root window).
start_window_manager() {
  openbox --sm-disable >"$work/wm.log" 2>&1 &
  wm_pid=$!
  wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_until 60 wm_running || {
    cat "$work/wm.log"
    return 1
  }
}

# window_geometry WINDOW: the window's inner width and height, as "WIDTHxHEIGHT".
window_geometry() {
  xdotool getwindowgeometry --shell "$1" 2>/dev/null |
    awk -F= '$1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 } END { if (w) print w "x" h }'
}

# is_full_screen WINDOW: whether the window asks to be full screen (_NET_WM_STATE).
is_full_screen() {
  xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN
}

# Ends the game, the window manager and then the X server where they still run,
# waiting for each.
stop_game_and_xvfb() {
  [ -n "${game_pid:-}" ] && end_process "$game_pid"
  game_pid=""
  [ -n "${wm_pid:-}" ] && end_process "$wm_pid"
  wm_pid=""
  [ -n "${xvfb_pid:-}" ] && end_process "$xvfb_pid"
  xvfb_pid=""
}

# Waits up to a minute for the game's window; fails when none appears.
wait_for_quarn_window() {
  quarn_window_exists() { xdotool search --name '^Quarn$' >/dev/null 2>&1; }
  wait_until 60 quarn_window_exists
}

# Waits up to a minute until a window titled Quarn other than the given ones
# is shown and holds the keyboard focus, where the keys pressed from then on go;
# fails when none does.
wait_for_focused_quarn_window() {
  other_quarn_window_focused() {
    local focused
    focused=$(xdotool getwindowfocus 2>/dev/null)
    [ -n "$focused" ] && ! printf '%s\n' "$@" | grep -qx "$focused" &&
      xdotool search --onlyvisible --name '^Quarn$' 2>/dev/null | grep -qx "$focused"
  }
  wait_until 60 other_quarn_window_focused "$@"
}

# wait_for_game_end SECONDS: waits for the game ($game_pid) to end and reaps it;
# sets $game_status to its exit status, or returns 1 when it still runs after
# SECONDS.
wait_for_game_end() {
  wait_until "$1" process_ended "$game_pid" || return 1
  wait "$game_pid"
  game_status=$?
  game_pid=""
}

# Presses Alt+F4 and waits for the game ($game_pid) to end; fails (with the
# caller's fail) unless it ends within a minute with status 0.
quit_with_alt_f4() {
  xdotool key alt+F4
  wait_for_game_end 60 || fail "Alt+F4 did not end the game"
  [ "$game_status" -eq 0 ] || fail "the game ended with status $game_status"
}
