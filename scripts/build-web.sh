#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the web page into build/web/ with Debian's emscripten: index.html, index.js, index.wasm,
# the manifest, the service worker and the icons to serve; netta.html, all in one, to open from
# disk. The icons come from the native build's icon tool (the game's own drawing).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh web
export NODE_PATH=/usr/share/nodejs  # emscripten's JavaScript optimiser needs Debian's modules
emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release -DNETTA_TESTS=OFF >/dev/null
cmake --build build/web-build
cmake --preset play >/dev/null
cmake --build --preset play --target desktop_files >/dev/null
mkdir -p build/web
cp build/web-build/web/{index.html,index.js,index.wasm,netta.html,sw.js,manifest.webmanifest} build/web/
cp build/play/icons/192.png build/web/icon-192.png
cp build/play/icons/512.png build/web/icon-512.png
echo "Built build/web/index.html"
