#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# A picture the build takes is the committed copy, byte for byte, when the build's font is the
# unifont the copies were drawn with (its digest recorded beside them). Another unifont draws
# some glyphs otherwise, so there the comparison says why it cannot be made and is skipped
# (status 77); accept_screenshots on that font takes new copies and a new digest.
# Usage: screenshot_test.sh BUILT COMMITTED FONT RECORD
#        screenshot_test.sh --record FONT RECORD    writes RECORD for FONT (accept_screenshots)
set -euo pipefail
if [[ $1 == --record ]]; then
  { echo "$(sha256sum <"$2" | cut -d' ' -f1)  $2"
    dpkg-query -W -f='# ${Package} ${Version}\n' unifont 2>/dev/null || true; } >"$3"
  exit 0
fi
built=$1 committed=$2 font=$3 record=$4
recorded=$(head -1 "$record" | cut -d' ' -f1)
actual=$(sha256sum <"$font" | cut -d' ' -f1)
if [[ "$actual" != "$recorded" ]]; then
  echo "skipped: $(basename "$committed") was drawn with another unifont ($(sed -n 's/^# //p' "$record"), sha256 $recorded); this build's $font has sha256 $actual"
  exit 77
fi
cmp "$built" "$committed" && echo "ok: $(basename "$committed") is the build's picture"
