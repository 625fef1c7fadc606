#!/usr/bin/env bash
# Builds the key-sequence fuzzer with clang (ASan + UBSan) and runs it.
#   scripts/fuzz.sh [SECONDS]   default 600; findings go to build/fuzz/findings/
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
scripts/setup.sh fuzz
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DNETTA_FUZZ=ON -DNETTA_TESTS=ON >/dev/null
cmake --build build/fuzz --target fuzz_keys
mkdir -p build/fuzz/corpus build/fuzz/findings
exec build/fuzz/tests/fuzz_keys -max_total_time="$seconds" -max_len=2048 -timeout=30 \
  -artifact_prefix=build/fuzz/findings/ -print_final_stats=1 build/fuzz/corpus
