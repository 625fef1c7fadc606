#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# Digits from an input method: the real window under Xvfb with an IBus daemon on its own D-Bus
# session, and a test engine that commits a full-width digit for each digit key. The game
# takes "８" as 8.
# Usage: ime_test.sh NETTA
set -uo pipefail

netta=$1
source "$(dirname "$0")/lib.sh"
eval "$(dbus-launch --sh-syntax)"
export XDG_CONFIG_HOME="$work/config" COMMITTED="$work/committed"
ibus-daemon --single --panel=disable --emoji-extension=disable --replace >"$work/ibus.log" 2>&1 &
ibus_pid=$!
engine_pid=""
trap 'kill $engine_pid $ibus_pid $DBUS_SESSION_BUS_PID 2>/dev/null; cleanup' EXIT
check "the IBus daemon answers" until_deadline 30 bash -c 'ibus address >/dev/null 2>&1'
# Debian's own Python, which has the GObject bindings.
/usr/bin/python3 "$(dirname "$0")/fullwidth_engine.py" >"$work/engine.out" 2>&1 &
engine_pid=$!
check "the test engine is active" until_deadline 30 grep ready "$work/engine.out"

export XMODIFIERS=@im=ibus
check "the window appears" start_game
key 8
check "the input method commits the full-width digit" until_deadline 20 grep "８" "$COMMITTED"
check "and the game takes it as 8: eight discs on the left peg" wait_for 30 292 "$DISC"
quit
check "9 from the input method ends the game" test "$status" = 0
finish
