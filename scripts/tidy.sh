#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs clang-tidy with the checks of .clang-tidy over every source of ours (not the generated
# glyph table) in the build of a preset (default ci), over the web page's own sources in the
# Emscripten build (scripts/build-web.sh's), and over the fuzzers in the fuzzers' build when
# scripts/fuzz.sh has made one; fails on any finding.
#   scripts/tidy.sh [PRESET]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-ci}"
scripts/setup.sh ci
cmake --preset "$preset" >/dev/null  # its compile commands
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
# Only the findings, without colours: not each file's command, nor the count of warnings in
# other code.
# tidy BUILD FILES-REGEX [RUN-CLANG-TIDY OPTION...]
tidy() {
  run-clang-tidy -quiet -j "$jobs" -p "$1" "${@:3}" "$2" 2>&1 | sed 's/\x1b\[[0-9;]*m//g' |
    { grep -Ev '^clang-tidy(-[0-9]+)? |^[0-9]+ warnings? generated\.$' || true; }
}
tidy "build/$preset" "^$PWD/(src|tests|tools|bench)/"
# The page's sources only (the shared ones are the pass above's), with the target, sysroot and
# defines em++ adds to its compile commands. The page catches no exceptions (a throw ends it),
# so one escaping main is no fault there.
NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DNETTA_TESTS=OFF >build/web-tidy.log 2>&1 || { cat build/web-tidy.log; exit 1; }
web=()
for flag in $(em++ --cflags); do web+=("-extra-arg-before=$flag"); done
tidy build/web-build "^$PWD/src/(web_main[.]cpp|frontends/web/)" \
  -header-filter='/src/frontends/web/|/include/frontend_web/' -checks=-bugprone-exception-escape "${web[@]}"
if [[ -f build/fuzz/compile_commands.json ]]; then tidy build/fuzz "^$PWD/tests/fuzz/"; fi
echo "clang-tidy: no findings"
