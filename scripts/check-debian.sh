#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the Debian packages from the source release the way a distribution would, and checks
# them; meant for a clean Debian 12 or 13 root, where it installs what it needs:
#   ../shared/fresh-debian.sh . scripts/check-debian.sh
#   FRESH_SUITE=trixie ../shared/fresh-debian.sh . scripts/check-debian.sh
# 1. scripts/release.sh twice: the same bytes; that tarball becomes the .orig.tar.gz, and the
#    clone's debian/ is put beside its files, as a distribution's packaging would be (with a
#    changelog entry for the snapshot when HEAD is not a tagged release).
# 2. Only the source package's Build-Depends (and build-essential) installed, dpkg-buildpackage
#    builds the source package, netta and netta-dbgsym, running the tests that need no display.
# 3. A second build from the source package, in another folder and with DEB_BUILD_OPTIONS=nocheck:
#    the same .deb files, bit for bit.
# 4. lintian --pedantic on the source and binary packages: no error, warning or pedantic tag
#    (the overrides in debian/ are shown, with the reason in their file).
# 5. autopkgtest (null runner, in this root): the installed game in a window and a terminal.
# The packages and logs are left in OUTDIR (default build/debian).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/debian}")
export DEBIAN_FRONTEND=noninteractive
step() { echo "=== $* ($SECONDS s)"; }
[[ $(id -u) -eq 0 ]] || { echo "check-debian.sh: needs root (it installs packages)" >&2; exit 2; }

apt-get update -qq
# git only to make the release tarball; everything else from the Build-Depends.
apt-get install -y -qq --no-install-recommends git ca-certificates >/dev/null
rm -rf "$out" && mkdir -p "$out/one" "$out/two"

step "the source release, twice"
tarball=$(scripts/release.sh HEAD "$out/one")
again=$(scripts/release.sh HEAD "$out/two")
cmp "$tarball" "$again" || { echo "FAILED: two runs of release.sh differ"; exit 1; }
rm "$again"
name=$(basename "$tarball" .tar.gz)  # netta-VERSION
version=${name#netta-}
mv "$tarball" "$out/one/netta_$version.orig.tar.gz"
tar -C "$out/one" -xzf "$out/one/netta_$version.orig.tar.gz"
[[ ! -e "$out/one/$name/debian" ]] || { echo "FAILED: the source release holds debian/"; exit 1; }
cp -a debian "$out/one/$name/"
if [[ "$version" == *+git* ]]; then
  # Not a tagged release: the packaging gains a changelog entry for the snapshot, as a
  # distribution's snapshot build would, dated and signed off as the commit and the top entry are.
  maintainer=$(sed -n '0,/^ -- /s/^ -- \(.*>\)  .*/\1/p' debian/changelog)
  { printf 'netta (%s-1) unstable; urgency=medium\n\n  * A snapshot of commit %s, not a release.\n\n -- %s  %s\n\n' \
      "$version" "$(git rev-parse --short=7 HEAD)" "$maintainer" "$(date -u -R -d "@$(git show -s --format=%ct HEAD)")"
    cat debian/changelog; } >"$out/one/$name/debian/changelog"
fi
echo "ok: $name.tar.gz is reproducible ($(sha256sum <"$out/one/netta_$version.orig.tar.gz" | cut -c1-16)...)"

step "Build-Depends only, then dpkg-buildpackage"
before=$(dpkg-query -W -f='${Package}\n' | sort)
apt-get build-dep -y -qq --no-install-recommends "$out/one/$name" >/dev/null
echo "installed for the build: $(comm -13 <(echo "$before") <(dpkg-query -W -f='${Package}\n' | sort) | wc -l) packages"
(cd "$out/one/$name" && dpkg-buildpackage -us -uc -j6) >"$out/build-one.log" 2>&1 ||
  { tail -40 "$out/build-one.log"; echo "FAILED: dpkg-buildpackage"; exit 1; }
grep -E '^100% tests passed' "$out/build-one.log" || { echo "FAILED: dh_auto_test ran no tests"; exit 1; }
changes=$(ls "$out"/one/netta_*_*.changes)
debs=$(cd "$out/one" && ls ./*.deb)
echo "built: $(cd "$out/one" && echo ./*.dsc $debs)"
for package in netta netta-dbgsym; do
  ls "$out/one/${package}_"*.deb >/dev/null || { echo "FAILED: no $package package"; exit 1; }
done
deb=$(ls "$out"/one/netta_*.deb)
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
echo "Built-Using: $(dpkg-deb -f "$deb" Built-Using)"
[[ "$(dpkg-deb -f "$deb" Built-Using)" == "unifont (= $(dpkg-query -W -f='${source:Version}' unifont))" ]] ||
  { echo "FAILED: Built-Using does not name the unifont the glyphs came from"; exit 1; }

step "a second build, elsewhere, with nocheck: the same packages"
(cd "$out/two" && dpkg-source -x "$out"/one/netta_*.dsc "$name" >/dev/null &&
  cd "$name" && DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b -j6) >"$out/build-two.log" 2>&1 ||
  { tail -40 "$out/build-two.log"; echo "FAILED: the second dpkg-buildpackage"; exit 1; }
for deb in $debs; do
  cmp "$out/one/$deb" "$out/two/$deb" || { echo "FAILED: $deb differs between the builds"; exit 1; }
  echo "ok: $deb identical ($(sha256sum <"$out/one/$deb" | cut -c1-16)...)"
done

step "lintian --pedantic"
apt-get install -y -qq --no-install-recommends lintian >/dev/null
# One run shows everything, overrides included; the tags are judged from its output, since
# lintian's --fail-on counts overridden tags too once --show-overrides shows them.
lintian --pedantic --display-info --show-overrides --fail-on none "$changes" | tee "$out/lintian.log"
if grep -E '^[EWP]: ' "$out/lintian.log" >/dev/null; then echo "FAILED: lintian"; exit 1; fi
echo "ok: lintian: no error, warning or pedantic tag"

step "autopkgtest"
apt-get install -y -qq --no-install-recommends autopkgtest >/dev/null
autopkgtest --output-dir "$out/autopkgtest" "$changes" -- null >"$out/autopkgtest.log" 2>&1 ||
  { tail -40 "$out/autopkgtest.log"; echo "FAILED: autopkgtest"; exit 1; }
grep -E '^[0-9a-z-]+ +(PASS|FAIL|SKIP)|passed, .* failed' "$out/autopkgtest.log"
echo "check-debian.sh: all passed"
