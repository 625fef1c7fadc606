# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# Shared by the window tests: an Xvfb display, the game in it, screenshots and checks.
# Sourced with $netta set; defines start_game, wait_for, holds_still, colour_at, wait_exit, key,
# quit, solution, has_icon, rss_kb, and the checks of check.sh.

source "$(dirname "${BASH_SOURCE[0]}")/check.sh"
work=$(mktemp -d)

cleanup() {
  [[ -n "${game_pid:-}" ]] && kill "$game_pid" 2>/dev/null
  [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset -r 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
# Deadlines below are generous on purpose: a slow machine makes a test slower, never red.
until_deadline() {  # until_deadline SECONDS COMMAND...: polls COMMAND until it succeeds
  local deadline=$(( $(date +%s) + $1 ))
  shift
  until "$@"; do
    (( $(date +%s) >= deadline )) && return 1
    sleep 0.02
  done
}
until_deadline 30 test -s "$work/display"
export DISPLAY=":$(cat "$work/display")"
export SDL_AUDIODRIVER=dummy
export XDG_STATE_HOME="$work/state"  # games played here are kept here, not in the home folder
readonly BACKGROUND=55FFFF TITLE=FF55FF FIELD=5555FF PEG=00AAAA DISC=FFFFFF OUTLINE=AA00AA \
  LIFTED=AAAAAA

start_game() {  # start_game [OPTION...]
  "$netta" "$@" 2>"$work/stderr" &
  game_pid=$!
  # Search until a window shows the board's background: the window may be mapped before its
  # first frame.
  until_deadline 30 board_shown && return 0
  echo "no window showed the board"
  return 1
}

board_shown() {
  window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -1)
  [[ -n "$window" ]] && measure_window && screenshot 2>/dev/null &&
    [[ "$(colour_at 0 0)" == "$BACKGROUND" ]]
}

measure_window() {
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null) || return 1
  width=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
  height=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
  scale=$(( width / 640 < height / 400 ? width / 640 : height / 400 ))
  left=$(( (width - 640 * scale) / 2 ))
  top=$(( (height - 400 * scale) / 2 ))
}

screenshot() {  # screenshot [NAME]: the window's pixels into $work/NAME.rgb (default: shot)
  xwd -id "$window" -silent > "$work/shot.xwd" 2>/dev/null &&
    convert "$work/shot.xwd" -depth 8 "rgb:$work/${1:-shot}.rgb"
}

# holds_still SECONDS: waits (20 s at most) until two screenshots SECONDS apart are the same,
# that is until the picture stops changing for that long; the last one is then in shot.rgb.
holds_still() {
  until_deadline 20 still_for "$1"
}
still_for() {
  screenshot before && sleep "$1" && screenshot && cmp -s "$work/before.rgb" "$work/shot.rgb"
}

# colour_at X Y: the colour shown at board point (X, Y) in the last screenshot, as RRGGBB.
colour_at() {
  local offset=$(( ((top + $2 * scale) * width + left + $1 * scale) * 3 ))
  od -An -tx1 -j "$offset" -N3 "$work/shot.rgb" | tr -d ' \n' | tr a-f A-F
}

# wait_for X Y RRGGBB: polls screenshots until the board point shows the colour (20 s at most).
wait_for() {
  until_deadline 20 shows_colour "$@" && return 0
  echo "  ($1,$2) shows $(colour_at "$1" "$2"), expected $3"
  return 1
}
shows_colour() { screenshot && [[ "$(colour_at "$1" "$2")" == "$3" ]]; }

# wait_exit SECONDS: waits for the game to end; its status in $status.
wait_exit() {
  local deadline=$(( $(date +%s%N) + $1 * 1000000000 ))
  while kill -0 "$game_pid" 2>/dev/null; do
    (( $(date +%s%N) > deadline )) && { status=timeout; return 1; }
    sleep 0.02
  done
  wait "$game_pid" 2>/dev/null  # no "Killed" report from the shell
  status=$?
  game_pid=""
}

key() { xdotool key --window "$window" "$@"; }
# quit: 9, then waits for the end (status in $status). The game is gone before the key is
# released, so the release is sent again without a window, or the server keeps 9 held down
# and the next game never sees it.
quit() {
  key 9
  xdotool keyup 9 2>/dev/null
  wait_exit 20
}

solution() {  # solution PAIRS FROM TO: the least-moves keys, a pair's discs moved one after the other
  (( $1 == 0 )) && return
  local via=$(( 6 - $2 - $3 ))
  solution $(( $1 - 1 )) "$2" "$via"
  printf '%s %s %s %s ' "$2" "$3" "$2" "$3"
  solution $(( $1 - 1 )) "$via" "$3"
}

# has_icon: the window carries the game's 64 x 64 icon.
has_icon() { xprop -id "$window" _NET_WM_ICON | grep "Icon (64 x 64)" >/dev/null; }

# rss_kb: the game's resident memory.
rss_kb() { awk '/^VmRSS/{print $2}' "/proc/$game_pid/status"; }


