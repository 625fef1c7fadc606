#!/usr/bin/env bash
# End to end in a real window under Xvfb: the board's colours, a move, a solved game, quitting,
# closing the window, SIGTERM, and starting without a display.
# Usage: window_test.sh NETTA WM_CLOSE
set -uo pipefail

netta=$1
wm_close=$2
work=$(mktemp -d)
failures=0
passes=0

cleanup() {
  [[ -n "${game_pid:-}" ]] && kill "$game_pid" 2>/dev/null
  [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then
    passes=$((passes + 1))
  else
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset -r 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
export SDL_AUDIODRIVER=dummy
readonly BACKGROUND=55FFFF TITLE=FF55FF FIELD=5555FF PEG=00AAAA DISC=FFFFFF OUTLINE=AA00AA

start_game() {
  "$netta" 2>"$work/stderr" &
  game_pid=$!
  # SDL may replace its first window when the renderer starts, so search until a window
  # shows the board's background.
  for _ in $(seq 250); do
    window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -1)
    if [[ -n "$window" ]] && measure_window && screenshot 2>/dev/null &&
       [[ "$(colour_at 0 0)" == "$BACKGROUND" ]]; then
      return 0
    fi
    sleep 0.02
  done
  echo "no window showed the board"
  return 1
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

screenshot() {
  xwd -id "$window" -silent > "$work/shot.xwd" 2>/dev/null && convert "$work/shot.xwd" -depth 8 "rgb:$work/shot.rgb"
}

# colour_at X Y: the colour shown at board point (X, Y) in the last screenshot, as RRGGBB.
colour_at() {
  local offset=$(( ((top + $2 * scale) * width + left + $1 * scale) * 3 ))
  od -An -tx1 -j "$offset" -N3 "$work/shot.rgb" | tr -d ' \n' | tr a-f A-F
}

# wait_for X Y RRGGBB: polls screenshots until the board point shows the colour (5 s at most).
wait_for() {
  for _ in $(seq 100); do
    screenshot && [[ "$(colour_at "$1" "$2")" == "$3" ]] && return 0
    sleep 0.05
  done
  echo "  ($1,$2) shows $(colour_at "$1" "$2"), expected $3"
  return 1
}

# wait_exit SECONDS: waits for the game to end; its status in $status.
wait_exit() {
  local deadline=$(( $(date +%s%N) + $1 * 1000000000 ))
  while kill -0 "$game_pid" 2>/dev/null; do
    (( $(date +%s%N) > deadline )) && { status=timeout; return 1; }
    sleep 0.02
  done
  wait "$game_pid"
  status=$?
  game_pid=""
}

key() { xdotool key --window "$window" "$@"; }


# 1. The board, a tower of 4, a quit.
check "the window appears" start_game
check "board background" wait_for 639 399 $BACKGROUND
check "title box" wait_for 10 10 $TITLE
check "field" wait_for 300 200 $FIELD
check "base" wait_for 300 310 $PEG
check "peg 2" wait_for 248 200 $PEG
check "plate 3" wait_for 398 332 $TITLE
key 4
check "tower of 4: level 1 disc" wait_for 30 292 $DISC
check "tower of 4: level 4 disc" wait_for 50 244 $DISC
check "tower of 4: level 4 outline" wait_for 28 244 $OUTLINE
check "tower of 4: level 5 empty" wait_for 50 228 $FIELD
key 9
wait_exit 5
check "9 ends with status 0 (got $status)" test "$status" = 0

# 2. Two discs solved on peg 2 in two moves show the congratulation box.
check "the window appears" start_game
key 2
wait_for 30 292 $DISC >/dev/null
key 1 2
check "first move lands on peg 2" wait_for 190 292 $DISC
key 1 2
for point in "30 70" "500 100" "265 85" "31 99"; do
  check "congratulation box at $point" wait_for $point $OUTLINE
done
check "no box beyond it" wait_for 29 85 $FIELD
key 9
wait_exit 5
check "9 after solving ends with status 0 (got $status)" test "$status" = 0

# 3. Closing the window at the disc-count question.
check "the window appears" start_game
"$wm_close" "$window"
wait_exit 5
check "closing the window ends with status 0 (got $status)" test "$status" = 0

# 4. SIGTERM while a move is half made.
check "the window appears" start_game
key 4 1
kill -TERM "$game_pid"
wait_exit 5
check "SIGTERM ends with status 0 (got $status)" test "$status" = 0

# 5. No display: one clear line and status 1.
env -u DISPLAY -u WAYLAND_DISPLAY "$netta" 2>"$work/nodisplay"
status=$?
check "no display gives status 1 (got $status)" test "$status" = 1
check "no display gives one line" test "$(wc -l < "$work/nodisplay")" = 1
check "the line says why" grep -q "no display" "$work/nodisplay"

echo "$passes passed, $failures failed"
(( failures == 0 ))
