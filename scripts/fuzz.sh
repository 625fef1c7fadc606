#!/usr/bin/env bash
# Builds a fuzzer with clang (ASan + UBSan) and runs it.
#   scripts/fuzz.sh [SECONDS] [keys|kept]   default 600 s over key sequences; kept: over the
#                                           texts of kept games, seeded with good ones
# Findings go to build/fuzz/findings/, inputs worth keeping to build/fuzz/corpus-TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
target="${2:-keys}"
[[ "$target" == keys || "$target" == kept ]] || { echo "usage: $0 [SECONDS] [keys|kept]" >&2; exit 2; }
scripts/setup.sh fuzz
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DNETTA_FUZZ=ON -DNETTA_TESTS=ON >/dev/null
cmake --build build/fuzz --target "fuzz_$target"
corpus="build/fuzz/corpus-$target"
mkdir -p "$corpus" build/fuzz/findings
if [[ "$target" == kept && -z "$(ls -A "$corpus")" ]]; then
  printf 'netta game 1\ndiscs 2\nmoves 0\n' >"$corpus/start"
  printf 'netta game 1\ndiscs 4\nmoves 3\n1 3\n1 2\n3 2\n' >"$corpus/three"
  printf 'netta game 1\ndiscs 2\nmoves 2\n1 3\n1 3\n' >"$corpus/solved"
fi
length=2048; [[ "$target" == kept ]] && length=4096
exec "build/fuzz/tests/fuzz_$target" -max_total_time="$seconds" -max_len="$length" -timeout=30 \
  -artifact_prefix=build/fuzz/findings/ -print_final_stats=1 "$corpus"
