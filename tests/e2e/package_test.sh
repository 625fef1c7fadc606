#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# The installed game as a player meets it, for the Debian package's autopkgtest: in a window
# under Xvfb (the board, the game's icon, a move, 9 to quit) and in a terminal under tmux (the
# board, a move, 9 to quit with the terminal given back). CTest runs it on the built game too.
# Usage: package_test.sh NETTA
set -uo pipefail

netta=$1
source "$(dirname "$0")/lib.sh"

check "the window appears" start_game
check "board background" wait_for 639 399 $BACKGROUND
check "title box" wait_for 10 10 $TITLE
check "peg 2" wait_for 248 292 $PEG
check "the window has the game's icon" has_icon
check "the window's class is the desktop id" \
  bash -c "xprop -id '$window' WM_CLASS | grep -Fx 'WM_CLASS(STRING) = \"io.github.nettapuzzle.Netta\", \"io.github.nettapuzzle.Netta\"' >/dev/null"
key 4
check "a tower of 4" wait_for 50 244 $DISC
key 1 2
check "the move puts a disc on peg 2" wait_for 248 292 $DISC
quit
check "9 ends with status 0 (got $status)" test "$status" = 0

export LC_ALL=C.UTF-8  # the pane holds Japanese text
socket="netta-package-$$"
tm() { tmux -u -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null; cleanup' EXIT
tm new-session -d -s game -x 100 -y 30 \
  "env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm-256color '$netta'; echo EXIT=\$?; sleep 30"
pane_shows() { tm capture-pane -t game -p | grep -F -- "$1" >/dev/null; }
check "the terminal shows the board" until_deadline 20 pane_shows "操作番号"
tm send-keys -t game 4
check "the terminal shows the count line after 4" until_deadline 20 pane_shows "円盤の数は、 4 枚"
tm send-keys -t game 1 2
check "the move counts in the terminal: turn 2" until_deadline 20 pane_shows " 2 回目"
tm send-keys -t game 9
check "9 ends the terminal game with status 0" until_deadline 20 pane_shows "EXIT=0"
check "the terminal's screen is given back" not pane_shows "操作番号"
finish
