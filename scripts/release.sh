#!/usr/bin/env bash
# Makes the source release build/netta-VERSION.tar.gz from a commit (default HEAD; a tag such
# as v1.0.0 works too): every committed file under netta-VERSION/, enough to build and test
# without git. The same commit always gives the same bytes: git archive takes the files in
# the tree's order, with the commit's time and owner root, and gzip -n leaves out its own
# name and time.
#   scripts/release.sh [COMMIT] [OUTDIR]    prints the tarball's path
set -euo pipefail
cd "$(dirname "$0")/.."
commit=${1:-HEAD}
outdir=${2:-build}
git rev-parse --verify --quiet "$commit^{commit}" >/dev/null ||
  { echo "release.sh: no such commit: $commit" >&2; exit 2; }
# The version the build itself reports, from that commit's CMakeLists.txt.
version=$(git show "$commit:CMakeLists.txt" | sed -n 's/^project(netta VERSION \([0-9.]*\).*/\1/p')
[[ -n "$version" ]] || { echo "release.sh: no version in $commit:CMakeLists.txt" >&2; exit 1; }
mkdir -p "$outdir"
tarball="$outdir/netta-$version.tar.gz"
git -c core.autocrlf=false -c tar.umask=022 archive --format=tar --prefix="netta-$version/" "$commit" |
  gzip -9n >"$tarball.part"
mv "$tarball.part" "$tarball"
echo "$tarball"
