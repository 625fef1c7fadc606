#!/usr/bin/env python3
"""SIGTERM ends the game even while its output is blocked: the game on a pty whose other end
nobody reads, made to redraw (resizes) until it sits in write(), then SIGTERM. Exits 0 when
the game ended with status 0 within the deadline.

Usage: blocked_output.py NETTA
"""
import fcntl
import os
import pty
import signal
import struct
import sys
import termios
import time

DEADLINE = 20  # seconds: generous, only a hang fails


def main():
    netta = sys.argv[1]
    pid, master = pty.fork()
    if pid == 0:
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["TERM"] = "xterm-256color"
        os.execve(netta, [netta], env)
    end = time.time() + DEADLINE
    blocked = False
    size = 0
    while time.time() < end and not blocked:
        size ^= 1  # each resize makes the game draw the whole frame again
        fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", 30 + size, 100 + size, 0, 0))
        time.sleep(0.02)
        with open(f"/proc/{pid}/syscall") as f:
            blocked = f.read().split()[0] == "1"  # write
    if not blocked:
        print("the game never blocked in write")
        os.kill(pid, signal.SIGKILL)
        return 1
    os.kill(pid, signal.SIGTERM)
    while time.time() < end:
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            code = os.waitstatus_to_exitcode(status)
            print(f"the game ended with status {code}")
            return 0 if code == 0 else 1
        time.sleep(0.02)
    print("SIGTERM did not end the game while its output was blocked")
    os.kill(pid, signal.SIGKILL)
    return 1


sys.exit(main())
