#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the web page and drives it in headless Chromium (served on 127.0.0.1).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
scripts/build-web.sh
preset="${1:-release}"  # the native build whose frame_hash tool the canvas is compared with
cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" --target frame_hash >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/web_test.mjs "$PWD/build/web" "$PWD/build/$preset/tests/frame_hash"
