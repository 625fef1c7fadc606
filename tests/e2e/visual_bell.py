#!/usr/bin/env python3
"""The terminal's visual bell, from the bytes the game writes: with --visual-bell each beep (the
disc-count question's, then a refused key's) rings the bell and flashes the screen (terminfo's
flash for xterm: reverse video on, then off again after its delay); without it, the bell alone.
Exits 0 when both hold.

Usage: visual_bell.py NETTA
"""
import fcntl
import os
import pty
import select
import signal
import struct
import sys
import termios
import time

DEADLINE = 20  # seconds: generous, only a broken game fails
FLASH_ON, FLASH_OFF = b"\x1b[?5h", b"\x1b[?5l"


def read_until(master, wanted, seen):
    """Reads the game's output until `wanted(seen)` holds or the deadline passes."""
    end = time.time() + DEADLINE
    while time.time() < end and not wanted(seen):
        ready, _, _ = select.select([master], [], [], 0.1)
        if ready:
            try:
                seen += os.read(master, 65536)
            except OSError:
                break
    return seen


def run(options):
    """All the game wrote up to its second beep (and, with a flash, the second flash's end)."""
    pid, master = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 100, 0, 0))
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["TERM"] = "xterm-256color"
        os.execve(sys.argv[1], [sys.argv[1], "--terminal", *options], env)
    os.set_blocking(master, False)
    board = "操作番号".encode()
    flashing = "--visual-bell" in options
    # The first beep's flash over before the key (a beep during a flash only makes it longer).
    shown = read_until(master, lambda s: board in s and s.count(b"\a") >= 1 and
                       (not flashing or FLASH_OFF in s), b"")
    if board not in shown:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
        return None
    os.write(master, b"x")
    shown = read_until(master, lambda s: s.count(b"\a") >= 2 and
                       (not flashing or s.count(FLASH_OFF) >= 2), shown)
    os.write(master, b"\x03")  # Ctrl+C
    os.waitpid(pid, 0)
    return shown


def main():
    failures = 0
    flashed = run(["--visual-bell"])
    ok = flashed is not None and flashed.count(b"\a") >= 2 and flashed.count(FLASH_ON) >= 2 and \
        flashed.count(FLASH_OFF) >= 2 and flashed.index(FLASH_ON) < flashed.index(FLASH_OFF)
    print(("ok" if ok else "FAILED") + ": --visual-bell: each beep rings and flashes the screen")
    failures += not ok
    plain = run([])
    ok = plain is not None and plain.count(b"\a") >= 2 and FLASH_ON not in plain
    print(("ok" if ok else "FAILED") + ": without it: the bell alone")
    failures += not ok
    return 1 if failures else 0


sys.exit(main())
