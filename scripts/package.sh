#!/usr/bin/env bash
# Builds a stripped release and the Debian package build/netta_VERSION_ARCH.deb (CPack; the
# library dependencies found by dpkg-shlibdeps), then runs lintian on it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package
umask 022  # the package's files and folders get Debian's usual modes
# Debian's hardening flags, as a package built by dpkg-buildpackage gets them.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DNETTA_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" >/dev/null
cmake --build build/package
(cd build/package && cpack -G DEB >/dev/null)
deb=$(ls build/package/netta_*.deb)
mv "$deb" build/
deb="build/$(basename "$deb")"
echo "Built $deb"
# Errors and warnings fail it (the README lists the information tags left).
lintian --fail-on error,warning "$deb"
