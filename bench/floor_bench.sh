#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# The window against its floors, in the same run, so that the figures stand as ratios on a
# noisy machine: the game, a minimal SDL window (floor_sdl) and a raw Xlib window (floor_xlib),
# three rounds taking turns. For each: start to first frame, wake-ups a second and CPU while
# waiting for a key (all threads, 10 s), key to present, key 9 to exit, peak resident memory;
# for the game also the replay of an 8-disc, 30-move game (wake-ups, CPU, time a step), and for
# the SDL floor the same presents at the same pace (its key 5). A wake-up is a voluntary context
# switch, read from /proc.
# Prints min / median / max over the rounds (over every start for the first frame). Then key to
# screen timed from outside (an XTest key, then the window's pixels polled until the change
# shows), 100 keys at rest against 100 keys 0.3-1.0 s after a beep, the audio device real
# enough to take time to close (SDL's disk driver, into /dev/null).
# Usage: floor_bench.sh NETTA FLOOR_SDL FLOOR_XLIB KEY_TO_EXIT KEY_AFTER_BEEP
set -uo pipefail

programs=("$1" "$2" "$3")
names=(game floor_sdl floor_xlib)
key_to_exit=$4
key_after_beep=$5
netta=$1
source "$(dirname "$0")/../tests/e2e/lib.sh"
export NETTA_TRACE="$work/trace"
rounds=3
# A desktop session has a D-Bus session bus. Without one, libdbus would launch a bus of its own
# at every start of an SDL program, some 10 ms that no player's start has.
if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]] && command -v dbus-launch >/dev/null; then
  eval "$(dbus-launch --sh-syntax)"
  trap 'kill "$DBUS_SESSION_BUS_PID" 2>/dev/null; cleanup' EXIT
fi

switches() { cat /proc/"$game_pid"/task/*/status | awk '/^voluntary_ctxt_switches/{s += $2} END {print s}'; }
cpu_ns() { cat /proc/"$game_pid"/task/*/schedstat | awk '{s += $1} END {printf "%d", s}'; }
stats() {  # min / median / max of the numbers on standard input
  sort -g | awk '{a[NR]=$1} END {if (NR) printf "%s / %s / %s", a[1], a[int((NR+1)/2)], a[NR]; else printf "-"}'
}
declare -A results
add() { results[$1]+="$2 "; }  # add NAME,METRIC VALUE
# measure NAME,PREFIX COMMAND...: runs COMMAND and adds the wake-ups a second and the CPU share
# of the game's threads over its run, and its seconds.
measure() {
  local s0 c0 t0 s1 c1 t1
  s0=$(switches); c0=$(cpu_ns); t0=$(date +%s%N)
  "${@:2}"
  s1=$(switches); c1=$(cpu_ns); t1=$(date +%s%N)
  add "$1wakeups" "$(awk -v s=$((s1 - s0)) -v t=$((t1 - t0)) 'BEGIN{printf "%.1f", s/(t/1e9)}')"
  add "$1cpu" "$(awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) 'BEGIN{printf "%.3f", 100*c/t}')"
  add "$1seconds" "$(awk -v t=$((t1 - t0)) 'BEGIN{printf "%.3f", t/1e9}')"
}
# The replay of the game just solved, from its first step until its strip is erased at the end.
replay() {
  key 5
  until_deadline 20 shows_colour 60 370 FFFFFF
  until_deadline 60 shows_colour 60 370 "$FIELD"
}

for round in $(seq "$rounds"); do
  for i in 0 1 2; do
    netta=${programs[$i]}
    name=${names[$i]}
    for _ in 1 2 3 4 5; do
      rm -f "$NETTA_TRACE"
      t0=$(date +%s%6N)
      start_game >/dev/null || continue
      first=$(awk '/first-present-us/{print $2}' "$NETTA_TRACE")
      add "$name,start" "$(awk -v d=$((first - t0)) 'BEGIN{printf "%.1f", d/1000}')"
      kill "$game_pid"; wait_exit 5
    done
    start_game >/dev/null
    [[ $name == game ]] && { key 8; wait_for 30 292 "$DISC" >/dev/null; }
    sleep 1  # the last beep has sounded and the audio device is closed again
    measure "$name," sleep 10
    before=$(grep -c key-to-present "$NETTA_TRACE")
    # shellcheck disable=SC2046
    xdotool key --window "$window" --delay 40 $(printf '0 %.0s' $(seq 50))
    until_deadline 20 bash -c "(( \$(grep -c key-to-present '$NETTA_TRACE') >= $before + 50 ))"
    add "$name,key" "$(grep key-to-present "$NETTA_TRACE" | tail -n +$((before + 1)) | awk '{print $2}' | stats | awk -F' / ' '{print $2}')"
    if [[ $name == game ]]; then
      # shellcheck disable=SC2046
      xdotool key --window "$window" --delay 20 $(solution 4 1 3)
      wait_for 265 85 "$OUTLINE" >/dev/null
    fi
    if [[ $name != floor_xlib ]]; then
      sleep 1  # the beeps of the moves typed before it have sounded
      measure "$name,replay_" replay
    fi
    add "$name,rss" "$(awk '/^VmHWM/{printf "%.1f", $2/1024}' "/proc/$game_pid/status")"
    sleep 1  # the audio device is closed again
    add "$name,exit" "$("$key_to_exit" "$game_pid" "$window")"
    wait "$game_pid" 2>/dev/null
    game_pid=""
  done
done

printf '%-44s %-24s %-24s %-24s\n' "min / median / max" "${names[@]}"
for metric in start:"start to first frame (ms)" wakeups:"wake-ups a second while waiting" \
              cpu:"CPU while waiting (% of a core)" key:"key to present, median (ms)" \
              replay_wakeups:"wake-ups a second, 30-move replay" \
              replay_cpu:"CPU, 30-move replay (% of its time)" \
              replay_seconds:"30-move replay (s)" \
              exit:"key 9 to exit (ms)" rss:"peak resident memory (MB)"; do
  printf '%-44s' "${metric#*:}"
  for name in "${names[@]}"; do
    printf ' %-24s' "$(tr ' ' '\n' <<<"${results[$name,${metric%%:*}]:-}" | grep . | stats)"
  done
  echo
done

netta=${programs[0]}
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null start_game >/dev/null
key 2
wait_for 30 292 "$DISC" >/dev/null
echo "key to screen from outside, ms (game, 2 discs):"
"$key_after_beep" "$window" 100
