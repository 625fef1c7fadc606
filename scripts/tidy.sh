#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs clang-tidy with the checks of .clang-tidy over every source of ours (not the generated
# glyph table) in the build of a preset (default ci), and over the fuzzers in the fuzzers'
# build when scripts/fuzz.sh has made one; fails on any finding.
#   scripts/tidy.sh [PRESET]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-ci}"
scripts/setup.sh ci
cmake --preset "$preset" >/dev/null  # its compile commands
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
# Only the findings, without colours: not each file's command, nor the count of warnings in
# other code.
tidy() {
  run-clang-tidy -quiet -j "$jobs" -p "$1" "$2" 2>&1 | sed 's/\x1b\[[0-9;]*m//g' |
    { grep -Ev '^clang-tidy(-[0-9]+)? |^[0-9]+ warnings? generated\.$' || true; }
}
tidy "build/$preset" "^$PWD/(src|tests|tools|bench)/"
if [[ -f build/fuzz/compile_commands.json ]]; then tidy build/fuzz "^$PWD/tests/fuzz/"; fi
echo "clang-tidy: no findings"
