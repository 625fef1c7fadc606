#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
"""The terminal's bytes as a pty reads them (TERM=xterm-256color, 24-bit colour, 80 x 24): the
whole redraw after a resize, the lift and the place of one move typed one after the other, and
quitting (9, until the end of output). Medians over ROUNDS games, each with a fresh state
folder.

Usage: terminal_bytes.py NETTA [ROUNDS]
"""
import fcntl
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

QUIET = 0.3  # seconds without output: the game has drawn what the key asked for
DEADLINE = 20


def chunks_until_silent(master, seconds):
    """Each read (monotonic ns, bytes) until none comes for `seconds`, or the pty closes."""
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


def read_until_silent(master, seconds):
    """The output until none comes for `seconds`, or the game has closed the pty."""
    return b"".join(chunk for _, chunk in chunks_until_silent(master, seconds))


def game(netta, state):
    pid, master = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        # A state folder of its own: no unfinished game kept by an earlier run to set aside.
        env.update(TERM="xterm-256color", COLORTERM="truecolor", XDG_STATE_HOME=state)
        os.execve(netta, [netta, "--terminal", "--mute"], env)
    read_until_silent(master, QUIET)
    figures = {}
    os.write(master, b"8")
    read_until_silent(master, QUIET)
    os.kill(pid, signal.SIGWINCH)  # the same size: the whole frame again
    figures["whole redraw"] = read_until_silent(master, QUIET)
    os.write(master, b"1")
    figures["lift"] = read_until_silent(master, QUIET)
    os.write(master, b"2")
    figures["place"] = read_until_silent(master, QUIET)
    os.write(master, b"9")
    figures["quit"] = read_until_silent(master, DEADLINE)
    os.waitpid(pid, 0)
    os.close(master)
    return figures


def main():
    netta = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    runs = []
    for _ in range(rounds):
        with tempfile.TemporaryDirectory(prefix="netta-terminal-bytes-") as state:
            runs.append(game(netta, state))
    for name in ("whole redraw", "lift", "place", "quit"):
        print(f"{name}: {statistics.median(len(r[name]) for r in runs):.0f} bytes")
    print(f"lift + place: {statistics.median(len(r['lift']) + len(r['place']) for r in runs):.0f}"
          " bytes")
    print(f"quit writes: {runs[0]['quit']!r}")


if __name__ == "__main__":
    main()
