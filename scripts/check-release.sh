#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# Checks the source release: two runs of scripts/release.sh give the same bytes, and the
# tarball, unpacked outside any git work tree, builds and passes every test (the README's test
# command, web page included) with no git at hand.
#   scripts/check-release.sh [COMMIT]
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
first=$(scripts/release.sh "${1:-HEAD}" "$work/one")
second=$(scripts/release.sh "${1:-HEAD}" "$work/two")
cmp "$first" "$second" || { echo "FAILED: two runs of release.sh differ"; exit 1; }
echo "ok: $(basename "$first") is reproducible ($(sha256sum <"$first" | cut -c1-16)...)"
tar -C "$work" -xzf "$first"
tree="$work/$(basename "$first" .tar.gz)"
# No git repository above the unpacked tree, and none reachable through the environment.
(cd "$tree" && env GIT_DIR=/nonexistent GIT_CEILING_DIRECTORIES="$work" scripts/run-tests.sh)
echo "ok: the unpacked release builds and passes its tests"
