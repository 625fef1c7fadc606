#!/usr/bin/env bash
# Whole-process costs of the real game in a real window under Xvfb: idle CPU, a replay's CPU
# and wall time, key-to-present latency, start to first frame, peak memory.
# Usage: window_bench.sh NETTA
set -uo pipefail

netta=$1
source "$(dirname "$0")/../tests/e2e/lib.sh"
export NETTA_TRACE="$work/trace"

cpu_ns() { cat /proc/"$game_pid"/task/*/schedstat | awk "{s += \$1} END {printf \"%d\", s}"; }
now_ns() { date +%s%N; }
median() { sort -n | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}'; }
percentile99() { sort -n | awk '{a[NR]=$1} END{i=int(NR*0.99); if(i<1)i=1; print a[i]}'; }

# Start to first presented frame, five starts.
for _ in 1 2 3 4 5; do
  rm -f "$NETTA_TRACE"
  t0=$(date +%s%6N)
  start_game >/dev/null
  first=$(awk '/first-present-us/{print $2}' "$NETTA_TRACE")
  echo $(( first - t0 ))
  kill "$game_pid"; wait_exit 5
done | median | awk '{printf "start to first presented frame: median %.1f ms of 5 starts\n", $1/1000}'

start_game >/dev/null
key 8
wait_for 30 292 "$DISC" >/dev/null
sleep 1
c0=$(cpu_ns); t0=$(now_ns)
sleep 10
c1=$(cpu_ns); t1=$(now_ns)
awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) 'BEGIN{printf "CPU while waiting for a key: %.3f %% of one core over %.1f s\n", 100*c/t, t/1e9}'

# Key-to-present latency: 300 refused keys at the first prompt, 40 ms apart.
before=$(grep -c key-to-present "$NETTA_TRACE")
# shellcheck disable=SC2046
xdotool key --window "$window" --delay 40 $(printf '0 %.0s' $(seq 300))
sleep 0.5
grep key-to-present "$NETTA_TRACE" | tail -n +$((before + 1)) | awk '{print $2}' > "$NETTA_TRACE.keys"
echo "key-to-present latency over $(wc -l < "$NETTA_TRACE.keys") keys: median $(median < "$NETTA_TRACE.keys") ms," \
     "99th percentile $(percentile99 < "$NETTA_TRACE.keys") ms (1 ms resolution)"

# The replay of a 30-move game: 8 discs solved in the least moves.
solution() {
  (( $1 == 0 )) && return
  local via=$(( 6 - $2 - $3 ))
  solution $(( $1 - 1 )) "$2" "$via"
  printf '%s %s %s %s ' "$2" "$3" "$2" "$3"
  solution $(( $1 - 1 )) "$via" "$3"
}
# shellcheck disable=SC2046
xdotool key --window "$window" --delay 20 $(solution 4 1 3)
wait_for 265 85 "$OUTLINE" >/dev/null
c0=$(cpu_ns); t0=$(now_ns)
key 5
wait_for 60 370 FFFFFF >/dev/null
for _ in $(seq 600); do  # the strip is erased when the replay ends
  screenshot && [[ "$(colour_at 60 370)" == "$FIELD" ]] && break
  sleep 0.05
done
c1=$(cpu_ns); t1=$(now_ns)
awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) 'BEGIN{printf "replay of 30 moves: %.2f s wall (%.3f s a step), CPU %.2f %% of its wall time (screenshot polling not included)\n", t/1e9, t/30e9, 100*c/t}'
echo "peak resident memory over the game: $(awk '/^VmHWM/{print $2}' "/proc/$game_pid/status") kB"
key 9
wait_exit 5
