#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
"""What the terminal's replay costs against its floor, from outside, in one run: the game on a
pty (TERM=xterm-256color, 24-bit colour, 80 x 24, muted) solves 8 discs in 30 moves, then
replays them (key 5); its CPU (every thread's run time, /proc/PID/task/*/schedstat) over the
replay, from the key until the last byte of it. The floor (bench/floor/floor_pty.cpp) then
writes the bytes the pty read, in the same chunks at the same times, to a pty of its own, and
its CPU is read the same way. ROUNDS rounds taking turns; medians, and the ratio of the medians.

Usage: terminal_replay.py NETTA FLOOR_PTY [ROUNDS]
"""
import fcntl
import glob
import os
import pty
import select
import signal
import statistics
import struct
import sys
import tempfile
import termios
import time

QUIET = 0.15   # seconds without output: the game has drawn what the key asked for
SETTLED = 1.0  # no output for this long: the completion box (or the floor) is done
ENDED = 3.0    # no output for this long: the replay is over (its steps are 0.6 s apart)


def cpu_ns(pid):
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(path) as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError):
            pass  # a thread that ended meanwhile
    return total


def switches(pid):
    """Context switches of every thread: how often it woke."""
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/status"):
        try:
            with open(path) as f:
                total += sum(int(line.split()[1]) for line in f if "ctxt_switches" in line)
        except (OSError, ValueError):
            pass
    return total


def chunks_until_silent(master, seconds):
    """Each read (monotonic ns, bytes) until none comes for `seconds` or the pty closes."""
    seen = []
    while True:
        ready, _, _ = select.select([master], [], [], seconds)
        if not ready:
            return seen
        try:
            chunk = os.read(master, 65536)
        except OSError:
            return seen
        if not chunk:
            return seen
        seen.append((time.monotonic_ns(), chunk))


def spawn(argv, env):
    pid, master = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
        os.execve(argv[0], argv, env)
    return pid, master


def solution(pairs, start, goal):
    """The least-moves keys for 8 discs as pairs: each pair's two discs one after the other."""
    if pairs == 0:
        return ""
    via = 6 - start - goal
    return (solution(pairs - 1, start, via) + f"{start}{goal}{start}{goal}"
            + solution(pairs - 1, via, goal))


def game_replay(netta, state):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(TERM="xterm-256color", COLORTERM="truecolor", XDG_STATE_HOME=state)
    pid, master = spawn([netta, "--terminal", "--mute"], env)
    chunks_until_silent(master, SETTLED)
    for key in "8" + solution(4, 1, 3):
        os.write(master, key.encode())
        chunks_until_silent(master, QUIET)
    chunks_until_silent(master, SETTLED)
    start, before, woke = time.monotonic_ns(), cpu_ns(pid), switches(pid)
    os.write(master, b"5")
    chunks = chunks_until_silent(master, ENDED)
    used, woke = cpu_ns(pid) - before, switches(pid) - woke
    os.kill(pid, signal.SIGTERM)
    chunks_until_silent(master, SETTLED)
    os.waitpid(pid, 0)
    os.close(master)
    return start, chunks, used, woke


def floor_replay(floor, start, chunks):
    with tempfile.NamedTemporaryFile(prefix="netta-replay-", delete=False) as schedule:
        for at, chunk in chunks:
            schedule.write(struct.pack("<qI", at - start, len(chunk)) + chunk)
    try:
        pid, master = spawn([floor, schedule.name], dict(os.environ))
        ready = b""
        while b"R" not in ready:
            ready += os.read(master, 64)
        before, woke = cpu_ns(pid), switches(pid)
        os.write(master, b"g")
        written = chunks_until_silent(master, ENDED)
        used, woke = cpu_ns(pid) - before, switches(pid) - woke
        os.write(master, b"q")
        chunks_until_silent(master, SETTLED)
        os.waitpid(pid, 0)
        os.close(master)
    finally:
        os.unlink(schedule.name)
    return sum(len(c) for _, c in written), used, woke


def main():
    netta, floor = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    game, base, sizes, wakes = [], [], [], {"game": [], "pty floor": []}
    for _ in range(rounds):
        with tempfile.TemporaryDirectory(prefix="netta-terminal-replay-") as state:
            start, chunks, used, woke = game_replay(netta, state)
        seconds = (chunks[-1][0] - start) / 1e9
        floor_bytes, floor_used, floor_woke = floor_replay(floor, start, chunks)
        wakes["game"].append(woke)
        wakes["pty floor"].append(floor_woke)
        total = sum(len(c) for _, c in chunks)
        if floor_bytes != total:
            sys.exit(f"terminal_replay.py: the floor wrote {floor_bytes} B of {total}")
        game.append(100 * used / 1e9 / seconds)
        base.append(100 * floor_used / 1e9 / seconds)
        sizes.append((total, len(chunks), seconds))
    total, count, seconds = sizes[0]
    print(f"replay of 30 moves (8 discs): {total} B in {count} reads over {seconds:.2f} s")
    for name, figures in (("game", game), ("pty floor", base)):
        shown = " / ".join(f"{f:.3f}" for f in sorted(figures))
        print(f"{name}: CPU {statistics.median(figures):.3f} % of a core (rounds: {shown}),"
              f" {statistics.median(wakes[name]):.0f} wake-ups")
    print(f"ratio of the medians: {statistics.median(game) / statistics.median(base):.2f}")


if __name__ == "__main__":
    main()
