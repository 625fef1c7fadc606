#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds a fuzzer with clang (ASan + UBSan) and runs it, from its seeds in
# tests/fuzz/corpus/TARGET/ and what earlier runs kept.
#   scripts/fuzz.sh [SECONDS] [keys|kept|share]   default 600 s over key sequences; kept: over
#                                                 the texts of kept games; share: over shared
#                                                 texts and addresses
# Findings go to build/fuzz/findings/, inputs worth keeping to build/fuzz/corpus-TARGET/; the
# status is the fuzzer's (not 0 on a finding).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
target="${2:-keys}"
[[ "$target" == keys || "$target" == kept || "$target" == share ]] ||
  { echo "usage: $0 [SECONDS] [keys|kept|share]" >&2; exit 2; }
scripts/setup.sh fuzz
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DNETTA_FUZZ=ON -DNETTA_TESTS=ON >/dev/null
cmake --build build/fuzz --target "fuzz_$target"
corpus="build/fuzz/corpus-$target"
mkdir -p "$corpus" build/fuzz/findings
length=2048; [[ "$target" == kept ]] && length=4096
exec "build/fuzz/tests/fuzz_$target" -max_total_time="$seconds" -max_len="$length" -timeout=30 \
  -artifact_prefix=build/fuzz/findings/ -print_final_stats=1 "$corpus" "tests/fuzz/corpus/$target"
