#!/usr/bin/env bash
# The window against its floors, in the same run, so that the figures stand as ratios on a
# noisy machine: the game, a minimal SDL window (floor_sdl) and a raw Xlib window (floor_xlib),
# three rounds taking turns. For each: start to first frame, wake-ups a second and CPU while
# waiting for a key (all threads, 10 s), key to present, key 9 to exit, peak resident memory.
# Prints min / median / max over the rounds (over every start for the first frame).
# Usage: floor_bench.sh NETTA FLOOR_SDL FLOOR_XLIB
set -uo pipefail

programs=("$1" "$2" "$3")
names=(game floor_sdl floor_xlib)
netta=$1
source "$(dirname "$0")/../tests/e2e/lib.sh"
export NETTA_TRACE="$work/trace"
rounds=3

switches() { cat /proc/"$game_pid"/task/*/status | awk '/ctxt_switches/{s += $2} END {print s}'; }
cpu_ns() { cat /proc/"$game_pid"/task/*/schedstat | awk '{s += $1} END {printf "%d", s}'; }
gone() { ! kill -0 "$game_pid" 2>/dev/null; }
stats() {  # min / median / max of the numbers on standard input
  sort -g | awk '{a[NR]=$1} END {printf "%s / %s / %s", a[1], a[int((NR+1)/2)], a[NR]}'
}

declare -A results
for round in $(seq "$rounds"); do
  for i in 0 1 2; do
    netta=${programs[$i]}
    name=${names[$i]}
    for _ in 1 2 3 4 5; do
      rm -f "$NETTA_TRACE"
      t0=$(date +%s%6N)
      start_game >/dev/null || continue
      first=$(awk '/first-present-us/{print $2}' "$NETTA_TRACE")
      results[$name,start]+="$(awk -v d=$((first - t0)) 'BEGIN{printf "%.1f", d/1000}') "
      kill "$game_pid"; wait_exit 5
    done
    start_game >/dev/null
    [[ $name == game ]] && { key 8; wait_for 30 292 "$DISC" >/dev/null; }
    sleep 1  # the last beep has sounded and the audio device is closed again
    s0=$(switches); c0=$(cpu_ns); t0=$(date +%s%N)
    sleep 10
    s1=$(switches); c1=$(cpu_ns); t1=$(date +%s%N)
    results[$name,wakeups]+="$(awk -v s=$((s1 - s0)) -v t=$((t1 - t0)) 'BEGIN{printf "%.1f", s/(t/1e9)}') "
    results[$name,cpu]+="$(awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) 'BEGIN{printf "%.3f", 100*c/t}') "
    before=$(grep -c key-to-present "$NETTA_TRACE")
    # shellcheck disable=SC2046
    xdotool key --window "$window" --delay 40 $(printf '0 %.0s' $(seq 50))
    until_deadline 20 bash -c "(( \$(grep -c key-to-present '$NETTA_TRACE') >= $before + 50 ))"
    results[$name,key]+="$(grep key-to-present "$NETTA_TRACE" | tail -n +$((before + 1)) | awk '{print $2}' | stats | awk -F' / ' '{print $2}') "
    results[$name,rss]+="$(awk '/^VmHWM/{printf "%.1f", $2/1024}' "/proc/$game_pid/status") "
    sleep 1
    t0=$(date +%s%N)
    key 9 2>/dev/null  # the release finds the window gone
    until_deadline 20 gone
    t1=$(date +%s%N)
    results[$name,exit]+="$(awk -v d=$((t1 - t0)) 'BEGIN{printf "%.1f", d/1e6}') "
    wait "$game_pid" 2>/dev/null
    xdotool keyup 9 2>/dev/null
    game_pid=""
  done
done

printf '%-44s %-24s %-24s %-24s\n' "min / median / max" "${names[@]}"
for metric in start:"start to first frame (ms)" wakeups:"wake-ups a second while waiting" \
              cpu:"CPU while waiting (% of a core)" key:"key to present, median (ms)" \
              exit:"key 9 to exit (ms)" rss:"peak resident memory (MB)"; do
  printf '%-44s' "${metric#*:}"
  for name in "${names[@]}"; do
    printf ' %-24s' "$(tr ' ' '\n' <<<"${results[$name,${metric%%:*}]}" | grep . | stats)"
  done
  echo
done
