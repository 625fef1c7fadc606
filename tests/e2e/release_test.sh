#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# scripts/release.sh names a tarball netta-VERSION only for the commit tagged vVERSION whose
# changelog and listing name that version and date, and any other commit a snapshot,
# VERSION+gitDATE.HASH; it refuses a tag its changelog or listing disagrees with. Each case is
# a small repository of its own holding the files the script reads.
# Usage: release_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
source "$(dirname "$0")/check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The source release's own tests run with git pointed away from any repository.
unset GIT_DIR GIT_CEILING_DIRECTORIES GIT_WORK_TREE
export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@example.org GIT_COMMITTER_NAME=test \
  GIT_COMMITTER_EMAIL=test@example.org GIT_CONFIG_NOSYSTEM=1 HOME="$work"

# repo NAME CHANGELOG_VERSION CHANGELOG_DATE LISTING_DATE: a one-commit repository, committed
# at 2027-01-02 23:30 UTC (2027-01-03 08:30 in Tokyo: the snapshot's date must be UTC's).
repo() {
  local dir="$work/$1"
  mkdir -p "$dir/scripts" "$dir/debian" "$dir/data"
  cp "$source_dir/scripts/release.sh" "$dir/scripts/"
  echo 'project(netta VERSION 2.1.0 LANGUAGES CXX)' >"$dir/CMakeLists.txt"
  printf 'netta (%s-1) unstable; urgency=medium\n\n  * A release.\n\n -- P <p@example.org>  %s\n' \
    "$2" "$3" >"$dir/debian/changelog"
  echo "    <release version=\"@PROJECT_VERSION@\" date=\"$4\">" >"$dir/data/netta.metainfo.xml.in"
  git -C "$dir" init -q && git -C "$dir" add -A &&
    TZ=Asia/Tokyo GIT_COMMITTER_DATE='2027-01-02T23:30:00Z' git -C "$dir" commit -qm one
  echo "$dir"
}
ok_date='Sat, 02 Jan 2027 12:00:00 +0000'
# name DIR: the tarball's name release.sh prints for HEAD, or FAILED: and its message.
name() { local out; out=$(TZ=Asia/Tokyo bash "$1/scripts/release.sh" HEAD "$1/out" 2>"$1/err") &&
  basename "$out" || echo "FAILED: $(cat "$1/err")"; }

dir=$(repo untagged 2.1.0 "$ok_date" 2027-01-02)
hash=$(git -C "$dir" rev-parse --short=7 HEAD)
check "an untagged commit is a snapshot of UTC's date and its hash" \
  test "$(name "$dir")" = "netta-2.1.0+git20270102.$hash.tar.gz"
check "the snapshot's files are under its own name" \
  bash -c "tar -tzf '$dir/out/netta-2.1.0+git20270102.$hash.tar.gz' | grep -qx 'netta-2.1.0+git20270102.$hash/CMakeLists.txt'"

dir=$(repo tagged 2.1.0 "$ok_date" 2027-01-02)
git -C "$dir" tag v2.1.0
check "the commit tagged v2.1.0 is netta-2.1.0" test "$(name "$dir")" = "netta-2.1.0.tar.gz"
check "its files are under netta-2.1.0/" \
  bash -c "tar -tzf '$dir/out/netta-2.1.0.tar.gz' | grep -qx 'netta-2.1.0/CMakeLists.txt'"
echo change >"$dir/README" && git -C "$dir" add README &&
  GIT_COMMITTER_DATE='2027-02-10T10:00:00Z' git -C "$dir" commit -qm two
check "a commit after the tag is a snapshot again" \
  test "$(name "$dir")" = "netta-2.1.0+git20270210.$(git -C "$dir" rev-parse --short=7 HEAD).tar.gz"

dir=$(repo other-tag 2.1.0 "$ok_date" 2027-01-02)
git -C "$dir" tag v2.0.0
check "a tag of another version makes no release" test "$(name "$dir")" = "netta-2.1.0+git20270102.$(git -C "$dir" rev-parse --short=7 HEAD).tar.gz"

# refused RESULT MESSAGE TARBALL: release.sh failed with MESSAGE and wrote no TARBALL.
refused() { [[ "$1" == "FAILED: "*"$2"* && ! -e "$3" ]]; }
# Tags the changelog or the listing disagrees with: (case, changelog version, its date, listing date, message).
while IFS='|' read -r what version date listed message; do
  dir=$(repo "bad-${what// /-}" "$version" "$date" "$listed")
  git -C "$dir" tag v2.1.0
  result=$(name "$dir")
  check "refused: $what" refused "$result" "$message" "$dir/out/netta-2.1.0.tar.gz"
done <<EOF_CASES
the changelog names another version|2.0.9|$ok_date|2027-01-02|begins with 2.0.9, not 2.1.0
the listing's release has another date|2.1.0|$ok_date|2026-12-22|changelog is dated 2027-01-02, its listing's release 2026-12-22
EOF_CASES
finish
