#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the Debian packages the project needs, only those missing.
#   scripts/setup.sh play   what building and running the game needs
#   scripts/setup.sh test   that, plus what the tests need (GoogleTest, valgrind, Xvfb and tools
#                           for the window and terminal tests, the web build and a browser)
#   scripts/setup.sh web    what building the web page needs
#   scripts/setup.sh fuzz   the game's packages plus clang and its fuzzer runtime
#   scripts/setup.sh bench  the test packages plus Google Benchmark, XTest, espeak-ng and kakasi
#   scripts/setup.sh ci     the test and fuzz packages plus clang-tidy (.ci/run)
set -euo pipefail

play_packages=(cmake ninja-build g++ pkgconf libsdl2-dev libx11-dev libpng-dev libncurses-dev unifont)
web_packages=("${play_packages[@]}" emscripten)  # the icons come from the native build
test_packages=(libgtest-dev python3 xvfb xdotool x11-apps x11-utils imagemagick libx11-dev libxfixes-dev valgrind tmux
  emscripten chromium clang-format desktop-file-utils appstream appstream-util mandoc man-db file bsdextrautils dpkg-dev
  lintian ibus python3-gi gir1.2-ibus-1.0 dbus-x11 reuse git ncurses-term
  fontconfig fonts-droid-fallback)  # a CJK font, as Japanese desktops have: the page is tested with and without it
fuzz_packages=(libgtest-dev clang libclang-rt-14-dev)

case "${1:-play}" in
  play) wanted=("${play_packages[@]}") ;;
  test) wanted=("${play_packages[@]}" "${test_packages[@]}") ;;
  web) wanted=("${web_packages[@]}") ;;
  fuzz) wanted=("${play_packages[@]}" "${fuzz_packages[@]}") ;;
  bench) wanted=("${play_packages[@]}" "${test_packages[@]}" libbenchmark-dev libxtst-dev espeak-ng kakasi) ;;
  ci) wanted=("${play_packages[@]}" "${test_packages[@]}" "${fuzz_packages[@]}" clang-tidy) ;;
  *) echo "usage: $0 [play|test|web|fuzz|bench|ci]" >&2; exit 2 ;;
esac

# The web tests need Node.js 18 or later; use the machine's own when it has one.
if [[ "${1:-play}" =~ ^(test|bench|ci)$ ]] && ! command -v node >/dev/null; then wanted+=(nodejs npm); fi

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [[ "$status" == installed ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
