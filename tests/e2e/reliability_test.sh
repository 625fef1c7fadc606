#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# The real window under Xvfb against what players and machines do to it: closing the window at
# every point where the game waits, no audio device, and a flood of keys during a replay.
# Usage: reliability_test.sh NETTA WM_CLOSE
set -uo pipefail

netta=$1
wm_close=$2
source "$(dirname "$0")/lib.sh"

readonly STRIP=FFFFFF

# closes WHAT [SECONDS]: closes the window as a window manager does; the game must end with
# status 0 within SECONDS (default 20: only a hang fails).
closes() {
  "$wm_close" "$window"
  wait_exit "${2:-20}"
  check "closing $1 ends the game with status 0 (got $status)" test "$status" = 0
}

# eight_discs_replaying: 8 discs solved on peg 2 in 30 moves, and their replay begun (18 s long).
eight_discs_replaying() {
  key 8
  wait_for 30 292 $DISC >/dev/null
  # shellcheck disable=SC2046
  xdotool key --window "$window" --delay 15 $(solution 4 1 2)
  check "8 discs solved on peg 2" wait_for 265 85 $OUTLINE
  key 5
  wait_for 60 370 $STRIP >/dev/null
}

check "the window appears" start_game
closes "at the disc-count question"

check "the window appears" start_game
key 4
wait_for 30 292 $DISC >/dev/null
closes "at the first prompt"

check "the window appears" start_game
key 4 1
check "the top disc is lifted" wait_for 50 244 $LIFTED
closes "at the destination prompt"

# The replay would go on for 18 s: ending within 10 s shows that the close did not wait for it.
check "the window appears" start_game
eight_discs_replaying
closes "during the replay, well before the replay would end," 10

check "the window appears" start_game
key 4 1 2 1 3 5 space
# A replay changes the picture every 0.2 s; paused, it holds still, and the strip stays.
check "the replay pauses: the picture holds still for longer than a step" holds_still 0.7
check "and the replay strip still shows" test "$(colour_at 60 370)" = $STRIP
closes "during a replay pause"

check "the window appears" start_game
key 2 1 2
wait_for 190 292 $DISC >/dev/null
key 1 2
"$wm_close" "$window"  # queued right behind the solving move
wait_exit 20
check "closing at the completion ends the game with status 0 (got $status)" test "$status" = 0

# No audio device: SDL's audio driver forced to one that cannot open.
SDL_AUDIODRIVER=dsp check "the window appears without audio" start_game
key 2 1 2 1 2
check "a silent game still solves" wait_for 265 85 $OUTLINE
quit
check "a silent game ends with status 0 (got $status)" test "$status" = 0
check "no crash report on stderr" bash -c "! grep -qiE 'segmentation|abort|sanitizer' '$work/stderr'"

# A flood of keys during the replay of a 30-move game.
check "the window appears" start_game
eight_discs_replaying
before=$(rss_kb)
flood=$(tr -dc '0-9a-z ' </dev/urandom | head -c 3000)
xdotool type --window "$window" --delay 0 "$flood$flood$flood"
check "the game survives the flood" kill -0 "$game_pid"
rss_settled() {  # two readings a quarter of a second apart agree
  local first
  first=$(rss_kb) && sleep 0.25 && [[ "$(rss_kb)" == "$first" ]]
}
until_deadline 20 rss_settled
after=$(rss_kb)
check "memory stays flat under ${#flood}x3 keys (${before} kB -> ${after} kB)" test $(( after - before )) -lt 2048
closes "after the flood"

finish
