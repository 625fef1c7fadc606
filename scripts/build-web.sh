#!/usr/bin/env bash
# Builds the web page into build/web/ (index.html, index.js, index.wasm) with Debian's emscripten.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh web
export NODE_PATH=/usr/share/nodejs  # emscripten's JavaScript optimiser needs Debian's modules
emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release -DNETTA_TESTS=OFF >/dev/null
cmake --build build/web-build
mkdir -p build/web
cp build/web-build/web/index.html build/web-build/web/index.js build/web-build/web/index.wasm build/web/
echo "Built build/web/index.html"
