# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# Counting checks for the end-to-end scripts: `check WHAT COMMAND...` runs the command and
# reports it; `not COMMAND...` inverts one; `finish` prints the totals and fails when any
# check did. The scripts run with pipefail: a pipe into a check lets grep read to the end
# (`grep ... >/dev/null`, not `grep -q`), or the writer's SIGPIPE would fail the check.
failures=0
passes=0

check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
    passes=$((passes + 1))
  else
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}

not() { ! "$@"; }

finish() {
  echo "$passes passed, $failures failed"
  (( failures == 0 ))
}
