#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# Memory running out before the game is under way ends the program with one line and status 1,
# not with the C++ runtime's abort: --help under an allocator that fails large requests, and
# the game under a small address-space limit.
# Usage: out_of_memory_test.sh NETTA FAIL_NEW_LIBRARY
set -uo pipefail

netta=$1
library=$2
source "$(dirname "$0")/check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

LD_PRELOAD=$library NETTA_TEST_FAIL_NEW=1000000000 "$netta" --help >"$work/out" 2>"$work/err"
check "with memory enough, --help as always" test $? -eq 0
check "the help shown" grep -q -- '--visual-bell' "$work/out"

LD_PRELOAD=$library NETTA_TEST_FAIL_NEW=1024 "$netta" --help >"$work/out" 2>"$work/err"
check "out of memory: status 1" test $? -eq 1
check "out of memory: nothing on standard output" test ! -s "$work/out"
check "out of memory: one line that says so" diff <(printf 'netta: out of memory\n') "$work/err"

# Too little address space for the saving thread's stack: one line that says which limit.
(ulimit -v 24576 && exec env XDG_STATE_HOME="$work/state" "$netta" --lang=en </dev/null) \
  >"$work/out" 2>"$work/err"
check "ulimit -v 24576: status 1" test $? -eq 1
check "ulimit -v 24576: one line naming the limit: $(cat "$work/err")" \
  diff <(printf 'netta: cannot start a thread (Resource temporarily unavailable): the memory or process limit is too low\n') "$work/err"
finish
