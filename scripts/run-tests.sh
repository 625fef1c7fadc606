#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs what is missing, builds and runs every test.
#   scripts/run-tests.sh         optimised build, then the web page in headless Chromium
#   scripts/run-tests.sh asan    AddressSanitizer + UndefinedBehaviorSanitizer build
#   scripts/run-tests.sh PRESET  any test preset of CMakePresets.json (ci, ci-asan: warnings as errors)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
scripts/setup.sh test
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
if [[ "$preset" == release || "$preset" == ci ]]; then scripts/test-web.sh "$preset"; fi
