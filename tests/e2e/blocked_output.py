#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
"""SIGTERM ends the game even while its output is blocked, and the bytes that give the terminal
back still arrive once output flows again: the game on a pty whose output is stopped (as a
terminal stopped by flow control, or one nobody reads, leaves it), so that it sits in write();
then SIGTERM; output is let flow again only once the game waits to write its last bytes (or
has ended). Exits 0 when the game ended with status 0 within the deadline and its last bytes
left the alternate screen and showed the cursor.

Usage: blocked_output.py NETTA
"""
import os
import pty
import select
import signal
import sys
import termios
import time

DEADLINE = 20  # seconds: generous, only a hang fails


def syscall(pid):
    try:
        with open(f"/proc/{pid}/syscall") as f:
            return f.read().split()[0]
    except (OSError, IndexError):
        return ""


def main():
    netta = sys.argv[1]
    master, slave = pty.openpty()
    termios.tcflow(slave, termios.TCOOFF)  # nothing the game writes gets through
    pid = os.fork()
    if pid == 0:
        os.close(master)
        os.setsid()
        for fd in (0, 1, 2):
            os.dup2(slave, fd)
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["TERM"] = "xterm-256color"
        os.execve(netta, [netta, "--terminal"], env)
    end = time.time() + DEADLINE
    while time.time() < end and syscall(pid) != "1":  # write
        time.sleep(0.02)
    if syscall(pid) != "1":
        print("the game never blocked in write")
        os.kill(pid, signal.SIGKILL)
        return 1
    os.kill(pid, signal.SIGTERM)
    # Output stays stopped until the game has ended or waits to write (in poll twice in a row,
    # not the short poll of an event check).
    code = None
    waiting = 0
    while time.time() < end and code is None and waiting < 2:
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            code = os.waitstatus_to_exitcode(status)
            break
        waiting = waiting + 1 if syscall(pid) in ("7", "271") else 0
        time.sleep(0.05)
    termios.tcflow(slave, termios.TCOON)
    os.close(slave)
    seen = b""
    while time.time() < end:
        if select.select([master], [], [], 0.02)[0]:
            try:
                seen += os.read(master, 65536)
            except OSError:  # EIO: the game is gone and its output all read
                if code is not None:
                    break
        if code is None:
            done, status = os.waitpid(pid, os.WNOHANG)
            if done:
                code = os.waitstatus_to_exitcode(status)
    if code is None:
        print("SIGTERM did not end the game while its output was blocked")
        os.kill(pid, signal.SIGKILL)
        return 1
    main_screen = seen.rfind(b"\x1b[?1049l") > seen.rfind(b"\x1b[?1049h")
    cursor = seen.rfind(b"\x1b[?25h") > seen.rfind(b"\x1b[?25l")
    print(f"the game ended with status {code}; the main screen came back: {main_screen}; "
          f"the cursor was shown: {cursor}")
    return 0 if code == 0 and main_screen and cursor else 1


sys.exit(main())
