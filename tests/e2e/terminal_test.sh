#!/usr/bin/env bash
# End to end in a text terminal (tmux) on a machine without a display: the board appears, a
# move shows, 9, Ctrl+C, SIGTERM and SIGHUP end the game with the terminal restored, a small
# terminal asks to be enlarged and the game shows again when it is.
# Usage: terminal_test.sh NETTA
set -uo pipefail

netta=$1
socket="netta-test-$$"
export TERM=xterm-256color
source "$(dirname "$0")/check.sh"
tm() { tmux -L "$socket" "$@"; }
work=$(mktemp -d)
trap 'tm kill-server 2>/dev/null; [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT

# start WIDTH HEIGHT [ENV-OR-OPTION...]: a shell in a fresh pane that runs the game without a
# display (unless a DISPLAY=... is given), then reports its exit status and whether echo is
# back on.
runs=0
start() {
  tm kill-server 2>/dev/null
  runs=$((runs + 1))
  socket="netta-test-$$-$runs"  # a fresh server each time: no race with the last one's exit
  local size=(-x "$1" -y "$2") settings=() options=()
  shift 2
  for word in "$@"; do
    if [[ $word == *=* ]]; then settings+=("$word"); else options+=("$word"); fi
  done
  tm -f /dev/null new-session -d -s game "${size[@]}" \
    "env -u DISPLAY -u WAYLAND_DISPLAY COLORTERM=truecolor ${settings[*]} '$netta' ${options[*]}; echo EXIT=\$?; stty -a | tr ' ' '\n' | grep -x -- '-\?echo'; sleep 30"
}
screen() { tm capture-pane -t game -p; }
# waits_for COMMAND...: polls until the command succeeds; the deadline (20 s) is only there so
# that a broken game fails the check instead of hanging it.
waits_for() {
  local deadline=$(( $(date +%s) + 20 ))
  until "$@"; do
    (( $(date +%s) >= deadline )) && return 1
    sleep 0.02
  done
}
screen_has() { screen | grep -qF -- "$1"; }
screen_has_line() { screen | grep -qx -- "$1"; }
shows() { waits_for screen_has "$1"; }
shows_line() { waits_for screen_has_line "$1"; }
# cells_show ROW FIRST LAST COLOUR: some cell of grid row ROW, columns FIRST-LAST, shows the
# colour (RRGGBB); the grid's top-left cell is pane line 3, column 10.
cells_show() {
  tm capture-pane -t game -e -p |
    python3 "$(dirname "$0")/pane_cells.py" $(($1 + 3)) $(($2 + 10)) $(($3 + 10)) | grep "$4" >/dev/null
}
# Over peg 2's level-1 disc (grid row 17, columns 23-38) the disc's white.
peg2_white() { cells_show 17 23 38 FFFFFF; }
# Peg 1's fourth disc of four (grid row 14, columns 5-17): lifted grey, or resting white alone.
top_disc_lifted() { cells_show 14 5 17 AAAAAA; }
top_disc_resting() { cells_show 14 5 17 FFFFFF && ! top_disc_lifted; }

start 100 30
check "the board appears in the terminal" shows "操作番号"
check "the disc-count question" shows "円盤の数を入力して！"
tm send-keys -t game 4
check "the count line after 4" shows "円盤の数は、 4 枚"
check "the first turn" shows " 1 回目"
check "peg 2 is empty before the move" not peg2_white
for control in Escape BSpace Tab DC; do
  tm send-keys -t game 1
  check "1 lifts the top disc" waits_for top_disc_lifted
  tm send-keys -t game "$control"
  check "$control puts it back" waits_for top_disc_resting
done
tm send-keys -t game 1 2
check "the move counts: turn 2" shows " 2 回目"
check "the disc stands on peg 2 in white" waits_for peg2_white
tm send-keys -t game 9
check "9 ends with status 0" shows "EXIT=0"
check "echo is restored" shows_line echo
check "the alternate screen is left" not screen_has 操作番号

start 100 30
shows "操作番号" >/dev/null
tm send-keys -t game C-c
check "Ctrl+C ends with status 0" shows "EXIT=0"
check "echo is restored after Ctrl+C" shows_line echo

start 100 30
shows "操作番号" >/dev/null
kill -TERM "$(pgrep -P "$(tm display-message -p -t game '#{pane_pid}')" -x netta)"
check "SIGTERM ends with status 0" shows "EXIT=0"
check "echo is restored after SIGTERM" shows_line echo

start 100 30
shows "操作番号" >/dev/null
kill -HUP "$(pgrep -P "$(tm display-message -p -t game '#{pane_pid}')" -x netta)"
check "SIGHUP ends with status 0" shows "EXIT=0"
check "echo is restored after SIGHUP" shows_line echo

start 60 20
check "a small terminal asks to be enlarged" shows "at least 80x24"
tm resize-window -t game -x 100 -y 30
check "the game shows once the terminal is large enough" shows "操作番号"
tm send-keys -t game 4
check "and still plays" shows "円盤の数は、 4 枚"
tm send-keys -t game 9
check "and quits" shows "EXIT=0"

# --terminal plays here even where a display can be reached.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
waits_for test -s "$work/display"
start 100 30 "DISPLAY=:$(cat "$work/display")" --terminal
check "--terminal with a display: the board appears in the terminal" shows "操作番号"
tm send-keys -t game 2 9
check "--terminal: 9 ends with status 0" shows "EXIT=0"
kill "$xvfb_pid"

finish
