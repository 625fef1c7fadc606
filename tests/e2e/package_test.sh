#!/usr/bin/env bash
# The installed game in a window under Xvfb: the board, the game's icon, 9 to quit.
# Usage: package_test.sh NETTA
set -uo pipefail

netta=$1
source "$(dirname "$0")/lib.sh"

check "the window appears" start_game
check "board background" wait_for 639 399 $BACKGROUND
check "title box" wait_for 10 10 $TITLE
check "peg 2" wait_for 248 200 $PEG
check "the window has the game's icon" has_icon
key 4
check "a tower of 4" wait_for 50 244 $DISC
quit
check "9 ends with status 0 (got $status)" test "$status" = 0
finish
