#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# Makes the source release OUTDIR/netta-NAME.tar.gz from a commit (default HEAD): every
# committed file under netta-NAME/, enough to build and test without git. A release is a tag:
# a commit tagged vVERSION (VERSION from its CMakeLists.txt) gives netta-VERSION, and only when
# its debian/changelog and its listing's latest release name that version and date; any other
# commit is a snapshot, named VERSION+gitDATE.HASH (its commit date in UTC and short hash), so
# that no two commits give different tarballs under one name. The same commit always gives the
# same bytes: git archive takes the files in the tree's order, with the commit's time and owner
# root, and gzip -n leaves out its own name and time.
#   scripts/release.sh [COMMIT] [OUTDIR]    prints the tarball's path
set -euo pipefail
cd "$(dirname "$0")/.."
commit=${1:-HEAD}
outdir=${2:-build}
hash=$(git rev-parse --verify --quiet "$commit^{commit}") ||
  { echo "release.sh: no such commit: $commit" >&2; exit 2; }
# The version the build itself reports, from that commit's CMakeLists.txt.
version=$(git show "$hash:CMakeLists.txt" | sed -n 's/^project(netta VERSION \([0-9.]*\).*/\1/p')
[[ -n "$version" ]] || { echo "release.sh: no version in $commit:CMakeLists.txt" >&2; exit 1; }
if [[ "$(git rev-parse --verify --quiet "refs/tags/v$version^{commit}" || true)" == "$hash" ]]; then
  name=$version
  # The changelog's top entry, "netta (VERSION-REVISION) ...", and its trailer's date.
  entry=$(git show "$hash:debian/changelog" | sed -n '1s/^netta (\([^)-]*\)-[^)]*).*/\1/p')
  [[ "$entry" == "$version" ]] ||
    { echo "release.sh: v$version's debian/changelog begins with ${entry:-no netta entry}, not $version" >&2; exit 1; }
  changelog_date=$(date -u -d "$(git show "$hash:debian/changelog" | sed -n '0,/^ -- .*>  /s/^ -- .*>  //p')" +%F)
  listed=$(git show "$hash:data/netta.metainfo.xml.in" | sed -n 's/.*<release version="@PROJECT_VERSION@" date="\([0-9-]*\)".*/\1/p')
  [[ "$listed" == "$changelog_date" ]] ||
    { echo "release.sh: v$version's changelog is dated $changelog_date, its listing's release ${listed:-not at all}" >&2; exit 1; }
else
  name=$version+git$(TZ=UTC git show -s --format=%cd --date=format-local:%Y%m%d "$hash").$(git rev-parse --short=7 "$hash")
  echo "release.sh: $commit is not tagged v$version: a snapshot, $name" >&2
fi
mkdir -p "$outdir"
tarball="$outdir/netta-$name.tar.gz"
git -c core.autocrlf=false -c tar.umask=022 archive --format=tar --prefix="netta-$name/" "$hash" |
  gzip -9n >"$tarball.part"
mv "$tarball.part" "$tarball"
echo "$tarball"
