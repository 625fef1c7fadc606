#!/usr/bin/env bash
# Builds the web page and drives it in headless Chromium (served on 127.0.0.1).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
scripts/build-web.sh
cmake --preset release >/dev/null && cmake --build --preset release --target frame_hash >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/web_test.mjs "$PWD/build/web" "$PWD/build/release/tests/frame_hash"
