#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
"""The terminal's visual bell, from the bytes the game writes: with --visual-bell each beep (the
disc-count question's, then a refused key's) rings the bell and flashes the screen (terminfo's
flash for xterm: reverse video on, then off again after its delay); without it, the bell alone.
A burst of refused keys, one every 125 ms, flashes three times a second at most, each bell
paced to the beep's rhythm. Exits 0 when all hold.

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


def start(options):
    pid, master = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 100, 0, 0))
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["TERM"] = "xterm-256color"
        os.execve(sys.argv[1], [sys.argv[1], "--terminal", *options], env)
    os.set_blocking(master, False)
    return pid, master


def run(options):
    """All the game wrote up to its second beep (and, with a flash, the second flash's end)."""
    pid, master = start(options)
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


def burst():
    """Whether 16 refused disc counts, one every 125 ms, start a flash no sooner than a third of
    a second after the one before and pace their bells 0.15 s apart (both as written: a late
    read can only make them look later), with the flashes merged into fewer than the beeps."""
    pid, master = start(["--visual-bell"])
    shown = read_until(master, lambda s: "操作番号".encode() in s and FLASH_OFF in s, b"")
    flashes, bells, seen = [], [], b""
    sent = time.time()
    keys = 16
    for n in range(keys):
        while time.time() < sent + n * 0.125:  # the player's rhythm, not a wait for the game
            ready, _, _ = select.select([master], [], [], sent + n * 0.125 - time.time())
            if ready:
                chunk = os.read(master, 65536)
                flashes += [time.time()] * chunk.count(FLASH_ON)
                bells += [time.time()] * chunk.count(b"\a")
                seen += chunk
        os.write(master, b"3")
    end = time.time() + DEADLINE
    while time.time() < end and (len(bells) < keys or seen.rfind(FLASH_OFF) < seen.rfind(FLASH_ON)):
        ready, _, _ = select.select([master], [], [], 0.1)
        if ready:
            chunk = os.read(master, 65536)
            flashes += [time.time()] * chunk.count(FLASH_ON)
            bells += [time.time()] * chunk.count(b"\a")
            seen += chunk
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    spaced = all(t - sent >= k * 0.333 for k, t in enumerate(flashes))
    paced = len(bells) == keys and all(t - sent >= k * 0.15 for k, t in enumerate(bells))
    print(f"  {len(flashes)} flashes and {len(bells)} bells for {keys} beeps")
    return shown is not None and 2 <= len(flashes) < keys and spaced and paced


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
    ok = burst()
    print(("ok" if ok else "FAILED") + ": a burst of beeps: 3 flashes a second at most, bells paced")
    failures += not ok
    return 1 if failures else 0


sys.exit(main())
