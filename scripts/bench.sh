#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds and runs every benchmark: in-process figures, then the real window under Xvfb against
# its floors (a minimal SDL window, a raw Xlib window) in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh bench
cmake --preset release -DNETTA_BENCH=ON >/dev/null
cmake --build --preset release
build/release/bench/game_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
bash bench/floor_bench.sh build/release/netta build/release/bench/floor_sdl \
  build/release/bench/floor_xlib build/release/bench/key_to_exit build/release/bench/key_after_beep
# Weights: the window's binary as installed (stripped), the page's files.
strip -o build/release/netta.stripped build/release/netta
echo "native binary, stripped: $(stat -c %s build/release/netta.stripped) bytes"
setsid python3 bench/terminal_bytes.py build/release/netta 5 </dev/null
setsid python3 bench/terminal_replay.py build/release/netta build/release/bench/floor_pty 5 </dev/null
setsid python3 bench/speech.py build/release/netta </dev/null
scripts/build-web.sh >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node bench/web_bench.mjs build/web
