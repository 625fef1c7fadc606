#!/usr/bin/env bash
# The real window under Xvfb against what players and machines do to it: closing the window at
# every point where the game waits, no audio device, and a flood of keys during a replay.
# Usage: reliability_test.sh NETTA WM_CLOSE
set -uo pipefail

netta=$1
wm_close=$2
source "$(dirname "$0")/lib.sh"

readonly LIFTED=AAAAAA STRIP=FFFFFF

# close_within_a_second WHAT: closes the window as a window manager does; the game must end
# within a second with status 0.
close_within_a_second() {
  "$wm_close" "$window"
  wait_exit 1
  check "closing $1 ends within a second with status 0 (got $status)" test "$status" = 0
}

check "the window appears" start_game
close_within_a_second "at the disc-count question"

check "the window appears" start_game
key 4
wait_for 30 292 $DISC >/dev/null
close_within_a_second "at the first prompt"

check "the window appears" start_game
key 4 1
check "the top disc is lifted" wait_for 50 244 $LIFTED
close_within_a_second "at the destination prompt"

check "the window appears" start_game
key 4 1 2 1 3 5
check "the replay strip shows" wait_for 60 370 $STRIP
close_within_a_second "during a replay step"

check "the window appears" start_game
key 4 1 2 1 3 5 space
sleep 1.6  # unpaused, the two steps would have ended by now
check "the replay is paused" wait_for 60 370 $STRIP
close_within_a_second "during a replay pause"

check "the window appears" start_game
key 2 1 2
wait_for 190 292 $DISC >/dev/null
key 1 2
"$wm_close" "$window"  # queued right behind the solving move
wait_exit 1
check "closing at the completion ends within a second with status 0 (got $status)" test "$status" = 0

# No audio device: SDL's audio driver forced to one that cannot open.
SDL_AUDIODRIVER=dsp check "the window appears without audio" start_game
key 2 1 2 1 2
check "a silent game still solves" wait_for 265 85 $OUTLINE
key 9
wait_exit 5
check "a silent game ends with status 0 (got $status)" test "$status" = 0
check "no crash report on stderr" bash -c "! grep -qiE 'segmentation|abort|sanitizer' '$work/stderr'"

# A flood of keys during the replay of a 30-move game.
solution() {  # solution PAIRS FROM TO: the least-moves keys, every classic move made twice
  (( $1 == 0 )) && return
  local via=$(( 6 - $2 - $3 ))
  solution $(( $1 - 1 )) "$2" "$via"
  printf '%s %s %s %s ' "$2" "$3" "$2" "$3"
  solution $(( $1 - 1 )) "$via" "$3"
}
check "the window appears" start_game
key 8
wait_for 30 292 $DISC >/dev/null
# shellcheck disable=SC2046
xdotool key --window "$window" --delay 15 $(solution 4 1 2)
check "8 discs solved on peg 2" wait_for 265 85 $OUTLINE
key 5
wait_for 60 370 $STRIP >/dev/null
sleep 0.5
before=$(rss_kb)
flood=$(tr -dc '0-9a-z ' </dev/urandom | head -c 3000)
xdotool type --window "$window" --delay 0 "$flood$flood$flood"
sleep 1
after=$(rss_kb)
check "the game survives the flood" kill -0 "$game_pid"
check "memory stays flat under ${#flood}x3 keys (${before} kB -> ${after} kB)" test $(( after - before )) -lt 2048
close_within_a_second "after the flood"

finish
