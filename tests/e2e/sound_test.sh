#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# Every beep the game asks for sounds, distinct from the next, and the audio device is open
# only while there is something to hear: the real window under Xvfb with SDL's disk audio driver
# recording the samples, and the beeps counted in the recording.
# Usage: sound_test.sh NETTA WM_CLOSE COUNT_BEEPS
set -uo pipefail

netta=$1
wm_close=$2
count_beeps=$3
source "$(dirname "$0")/lib.sh"
export SDL_AUDIODRIVER=disk

# The game opens the device for beeps and closes it after them, and the disk driver starts its
# file afresh at every opening: it writes into a pipe instead, and each opening's samples are
# added to one recording.
record() {  # record NAME: a fresh recording; the game writes to $SDL_DISKAUDIOFILE
  recording="$work/$1.raw"
  : > "$recording"
  export SDL_DISKAUDIOFILE="$work/$1.fifo"
  mkfifo "$SDL_DISKAUDIOFILE"
  # Opened for reading and writing, the pipe never reaches its end between two openings.
  cat 0<>"$SDL_DISKAUDIOFILE" >>"$recording" &
  recorder_pid=$!
}
stop_recording() { kill "$recorder_pid" 2>/dev/null; wait "$recorder_pid" 2>/dev/null; }
trap 'stop_recording; cleanup' EXIT

beeps() { "$count_beeps" "$recording"; }
has_beeps() { [[ "$(beeps)" -ge "$1" ]]; }
audio_thread() { grep -qi audio /proc/"$game_pid"/task/*/comm 2>/dev/null; }
# recorded N WHAT: waits until the recording holds N beeps and the game has closed its audio
# device again (it does so only once nothing is left to sound); then it must hold exactly N,
# and the game waits with no audio thread to wake.
recorded() {
  until_deadline 20 has_beeps "$1"
  check "$2: the audio device is closed after the beeps" until_deadline 20 not audio_thread
  check "$2: $1 beeps recorded (got $(beeps))" test "$(beeps)" = "$1"
}

# 1. Ten refused keys at the disc-count question (the control keys among them), 40 ms apart
# like a held key's auto-repeat: the question's own beep and ten more.
record refused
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
stop_recording
record replay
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
