#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# The installed tree: `cmake --install` into a staging folder puts exactly the expected files
# where a Debian desktop looks for them, and the desktop entry, the software-centre listing and
# the man page pass their validators.
# Usage: install_test.sh BUILD_DIR
set -uo pipefail

build=$1
source "$(dirname "$0")/check.sh"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
id=io.github.nettapuzzle.Netta

check "cmake --install succeeds" bash -c "DESTDIR='$stage' cmake --install '$build' --prefix /usr >/dev/null"
expected="usr/games/netta
usr/share/applications/$id.desktop
usr/share/icons/hicolor/128x128/apps/$id.png
usr/share/icons/hicolor/16x16/apps/$id.png
usr/share/icons/hicolor/256x256/apps/$id.png
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/icons/hicolor/64x64/apps/$id.png
usr/share/man/ja/man6/netta.6.gz
usr/share/man/man6/netta.6.gz
usr/share/metainfo/$id.metainfo.xml"
installed=$(cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
check "the installed files are the expected ones" test "$installed" = "$(LC_ALL=C sort <<<"$expected")"
[[ "$installed" == "$(LC_ALL=C sort <<<"$expected")" ]] || diff <(echo "$installed") <(LC_ALL=C sort <<<"$expected")

for size in 16 32 48 64 128 256; do
  check "the ${size}px icon is a ${size}x${size} PNG" \
    bash -c "file '$stage/usr/share/icons/hicolor/${size}x${size}/apps/$id.png' | grep -q 'PNG image data, $size x $size'"
done
check "the binary says its version" bash -c "'$stage/usr/games/netta' --version | grep -qx 'netta [0-9]*\.[0-9]*\.[0-9]*'"
version=$("$stage/usr/games/netta" --version | cut -d' ' -f2)
check "desktop-file-validate passes" desktop-file-validate "$stage/usr/share/applications/$id.desktop"
check "the desktop entry's StartupWMClass is its id" \
  grep -qx "StartupWMClass=$id" "$stage/usr/share/applications/$id.desktop"
metainfo="$stage/usr/share/metainfo/$id.metainfo.xml"
# The validators run without the network, as a package build has none. Until a home page is
# set (NETTA_HOMEPAGE), the listing names none: the one finding both make of that is allowed.
if grep -q '<url type="homepage">' "$metainfo"; then
  check "appstream-util validate passes" appstream-util validate --nonet "$metainfo"
  check "appstreamcli validate passes" appstreamcli validate --no-net --explain "$metainfo"
else
  check "appstream-util validate-relax passes (no home page set)" appstream-util validate-relax --nonet "$metainfo"
  appstreamcli validate --no-net "$metainfo" >"$stage/appstreamcli.log" 2>&1
  check "appstreamcli validate finds nothing beyond the home page not set" \
    bash -c "! grep -E '^[EW]: ' '$stage/appstreamcli.log' | grep -v ': url-homepage-missing\$'"
  check "the listing names no address" bash -c "! grep -E 'https?://' '$metainfo'"
fi
check "the listing's release is $version" grep -q "<release version=\"$version\"" "$stage/usr/share/metainfo/$id.metainfo.xml"
zcat "$stage/usr/share/man/man6/netta.6.gz" > "$stage/netta.6"
check "mandoc -Tlint finds nothing in the man page" bash -c "mandoc -Tlint -Wall '$stage/netta.6'"
check "the man page names version $version" grep -q "netta $version" "$stage/netta.6"
mandoc -Tutf8 "$stage/netta.6" | col -b > "$stage/netta.txt"
zcat "$stage/usr/share/man/ja/man6/netta.6.gz" > "$stage/netta.ja.6"
check "mandoc -Tlint finds no fault in the Japanese man page" bash -c "mandoc -Tlint -Wwarning '$stage/netta.ja.6'"
check "groff renders the Japanese man page without a warning" \
  bash -c "MANWIDTH=80 man --warnings -l '$stage/netta.ja.6' 2>&1 >/dev/null | grep -c . | grep -qx 0"
MANWIDTH=80 man -l "$stage/netta.ja.6" 2>/dev/null | col -b > "$stage/netta.ja.txt"
spaces="$(dirname "$0")/japanese_spaces.py"
check "no space splits the Japanese man page's sentences" python3 "$spaces" text "$stage/netta.ja.txt"
check "no space splits the listing's Japanese texts" \
  python3 "$spaces" metainfo "$metainfo"
options=$("$stage/usr/games/netta" --help | grep -oE '^  --[a-z-]+' | tr -d ' ')
for option in $options --version; do
  check "the rendered man page explains $option" grep -qE "^ *$option( |=|$)" "$stage/netta.txt"
  check "the Japanese man page explains $option" grep -qE "^ *$option( |=|$)" "$stage/netta.ja.txt"
done
check "the Japanese man page names every key of the English one" bash -c "
  for key in '2 4 6 8' '1 2 3' F1 F2 F11; do grep -q \"\$key\" '$stage/netta.ja.txt' || exit 1; done"
finish
