#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the web page and drives it in headless Chromium (served on 127.0.0.1), twice: with the
# fonts of a minimal Debian root alone (tests/web/fonts-minimal.conf), and with this machine's
# own, which setup.sh gives a CJK font, as every Japanese desktop has. Where the page puts
# things must not depend on the fonts, and both runs check it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
scripts/build-web.sh
preset="${1:-release}"  # the native build whose frame_hash tool the canvas is compared with
cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" --target frame_hash >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
japanese_font() { fc-match -f '%{family[0]}' ':lang=ja'; }
for fonts in minimal machine; do
  if [[ $fonts == minimal ]]; then
    export FONTCONFIG_FILE="$PWD/tests/web/fonts-minimal.conf"
  else
    unset FONTCONFIG_FILE
    if [[ "$(japanese_font)" == Unifont ]]; then
      echo "test-web.sh: no CJK font found; scripts/setup.sh test installs fonts-droid-fallback" >&2
      exit 1
    fi
  fi
  echo "== the page with the $fonts font set (Japanese text in $(japanese_font))"
  node tests/web/web_test.mjs "$PWD/build/web" "$PWD/build/$preset/tests/frame_hash"
done
