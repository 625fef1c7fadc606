#!/usr/bin/env bash
# Every beep the game asks for sounds, distinct from the next: the real window under Xvfb with
# SDL's disk audio driver recording the samples, and the beeps counted in the recording.
# Usage: sound_test.sh NETTA WM_CLOSE COUNT_BEEPS
set -uo pipefail

netta=$1
wm_close=$2
count_beeps=$3
source "$(dirname "$0")/lib.sh"
export SDL_AUDIODRIVER=disk

beeps() { "$count_beeps" "$SDL_DISKAUDIOFILE"; }
recording_size() { stat -c %s "$SDL_DISKAUDIOFILE"; }
recording_reaches() { [[ "$(recording_size)" -ge "$1" ]]; }
has_beeps() { [[ "$(beeps)" -ge "$1" ]]; }
# recorded N WHAT: waits until the recording holds N beeps, then for half a second more of
# sound, so that an extra beep would show too; checks that it holds exactly N.
recorded() {
  until_deadline 20 has_beeps "$1"
  until_deadline 20 recording_reaches $(( $(recording_size) + 44100 ))
  check "$2: $1 beeps recorded (got $(beeps))" test "$(beeps)" = "$1"
}

# 1. Ten refused keys at the disc-count question (the control keys among them), 40 ms apart
# like a held key's auto-repeat: the question's own beep and ten more.
export SDL_DISKAUDIOFILE="$work/refused.raw"
check "the window appears" start_game
recorded 1 "the disc-count question"
xdotool key --window "$window" --delay 40 Escape BackSpace Tab Delete x x x x x x
recorded 11 "ten refused keys 40 ms apart"
"$wm_close" "$window"
wait_exit 20

# 2. Return in the last step of a least-moves replay: the stop, the completion, the best rating
# and the next prompt, four beeps at once. The replay is paused after its first step (Space
# typed with 5), so that Return, typed with the Space that resumes it, falls in the last step
# whatever the machine's speed.
export SDL_DISKAUDIOFILE="$work/replay.raw"
check "the window appears" start_game
key 2
wait_for 30 292 $DISC >/dev/null
key 1 2 1 2
check "two discs solved in two moves" wait_for 265 85 $OUTLINE
# The question, three prompts, two destinations, the completion and the best rating.
recorded 8 "a two-disc game solved in two moves"
key 5 space
check "the replay pauses after its first step" holds_still 0.7
recorded 9 "the pause"
key space Return
recorded 13 "Return in the last step"
"$wm_close" "$window"
wait_exit 20

finish
