#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source of ours (not the generated
# glyph table) in the build of a preset (default ci); fails on any finding.
#   scripts/tidy.sh [PRESET]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-ci}"
scripts/setup.sh ci
cmake --preset "$preset" >/dev/null  # its compile commands
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
# Only the findings: not each file's command, nor the count of warnings in other code.
run-clang-tidy -quiet -j "$jobs" -p "build/$preset" "^$PWD/(src|tests|tools|bench)/" 2>&1 |
  { grep -Ev '^(clang-tidy(-[0-9]+)? |[0-9]+ warnings? generated\.$)' || true; }
echo "clang-tidy: no findings"
