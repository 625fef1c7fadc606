#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
"""What the terminal gets when the game quits (9), from the bytes on a pty: a few control
sequences that give the shell its screen back (the alternate screen left), no cells of the
game's last picture drawn first. Exits 0 when that holds.

Usage: quit_bytes.py NETTA
"""
import fcntl
import os
import pty
import re
import select
import struct
import sys
import termios
import time

DEADLINE = 20  # seconds: generous, only a broken game fails
MOST = 100     # bytes


def read_until(master, wanted, seen):
    end = time.time() + DEADLINE
    while time.time() < end and not wanted(seen):
        ready, _, _ = select.select([master], [], [], 0.1)
        if ready:
            try:
                chunk = os.read(master, 65536)
            except OSError:
                break
            if not chunk:
                break
            seen += chunk
    return seen


def main():
    pid, master = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(TERM="xterm-256color", COLORTERM="truecolor")
        os.execve(sys.argv[1], [sys.argv[1], "--terminal", "--mute"], env)
    os.set_blocking(master, False)
    prompt = "入力して！".encode()
    shown = read_until(master, lambda s: "円盤の数".encode() in s, b"")
    os.write(master, b"2")
    shown = read_until(master, lambda s: prompt in s, shown)
    if prompt not in shown:
        print("the board did not appear")
        return 1
    # The game waits for a key in poll once it has written the whole frame: take the rest.
    end = time.time() + DEADLINE
    while time.time() < end and "poll" not in open(f"/proc/{pid}/wchan").read():
        if select.select([master], [], [], 0.02)[0]:
            shown += os.read(master, 65536)
    while select.select([master], [], [], 0)[0]:
        shown += os.read(master, 65536)
    os.write(master, b"9")
    # Everything up to the end of output (the pty's EIO once the game has gone).
    out = read_until(master, lambda s: False, b"")
    os.waitpid(pid, 0)
    text = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]|\x1b[()][A-Z0-9]|\x1b.", b"", out)
    ok = len(out) <= MOST and b"\x1b[?1049l" in out and text.strip(b"\r\n") == b""
    print(f"{len(out)} bytes at quit: {out!r}")
    return 0 if ok else 1


sys.exit(main())
