#!/usr/bin/env bash
# Checks the Debian package the way a player meets it; meant for a clean Debian 12 root:
#   ../shared/fresh-debian.sh . scripts/check-package.sh
# Builds the package, removes everything the build installed, installs the package with apt
# (which must pull in runtime libraries only), then: the version, the man page, and the
# installed game in a window under Xvfb (the board, its icon, 9 to quit).
set -euo pipefail
cd "$(dirname "$0")/.."
export DEBIAN_FRONTEND=noninteractive
before=$(dpkg-query -W -f='${Package}\n' | sort)
scripts/package.sh
deb=$(ls build/netta_*.deb)
# Back to the packages the root had before the build.
comm -13 <(echo "$before") <(dpkg-query -W -f='${Package}\n' | sort) | xargs -r apt-get purge -y -qq >/dev/null
apt-get autoremove -y -qq --purge >/dev/null
apt-get install -y -qq --no-install-recommends "./$deb" >/dev/null
pulled=$(comm -13 <(echo "$before") <(dpkg-query -W -f='${Package}\n' | sort))
echo "Installing the package pulled in: $(echo $pulled)"
if grep -E -- '-dev$|^(cmake|g\+\+|gcc|ninja-build|unifont)$' <<<"$pulled"; then
  echo "FAILED: the package pulls in build tools"; exit 1
fi
/usr/games/netta --version
apt-get install -y -qq --no-install-recommends man-db xvfb xdotool x11-apps x11-utils imagemagick >/dev/null
man 6 netta | col -b | grep -- "--fullscreen" >/dev/null && echo "man 6 netta: found"
bash tests/e2e/package_test.sh /usr/games/netta
