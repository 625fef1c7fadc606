#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
"""Which terminals the game plays in, from the bytes a pty of its own receives: the ANSI
terminals whose terminfo writes colours in another ANSI form (rxvt-unicode's 38;5;N, the
direct-colour entries' colons) play; a TERM unset, empty, far too long or naming a damaged
compiled entry gets the game's one line, which names that cause, with nothing before it, and
status 1. Exits 0 when every case holds.

Usage: terminal_kinds.py NETTA
"""
import fcntl
import os
import pty
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time

DEADLINE = 20  # seconds: generous, only a broken game fails
REFUSED = b"netta: cannot play in the terminal: "

failures = 0


def check(ok, what):
    global failures
    print(("ok" if ok else "FAILED") + ": " + what)
    failures += not ok


def run(netta, settings, keys=b""):
    """The game on a 100x30 pty with TERM and the like as `settings` (None: unset); `keys`
    sent once the disc-count question shows. Its output and exit status."""
    pid, master = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 100, 0, 0))
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(LANG="C.UTF-8", XDG_STATE_HOME=tempfile.mkdtemp())
        env.pop("LC_ALL", None)
        for key, value in settings.items():
            if value is None:
                env.pop(key, None)
            else:
                env[key] = value
        os.execve(netta, [netta, "--terminal", "--mute"], env)
    out = b""
    sent = False
    end = time.time() + DEADLINE
    while time.time() < end:
        if keys and not sent and "入力して！".encode() in out:
            os.write(master, keys)
            sent = True
        if select.select([master], [], [], 0.05)[0]:
            try:
                chunk = os.read(master, 65536)
            except OSError:  # EIO: the game has gone
                break
            if not chunk:
                break
            out += chunk
    done, status = os.waitpid(pid, os.WNOHANG)
    if not done:
        os.kill(pid, 9)
        _, status = os.waitpid(pid, 0)
    os.close(master)
    return out, os.waitstatus_to_exitcode(status)


def damaged_entry(folder):
    """xterm's compiled entry with its first string's offset at the end of the string table,
    which ncurses reads as corrupt; its TERMINFO folder and name."""
    subprocess.run(["tic", "-o", folder, "-e", "xterm", "-"], check=True,
                   input=subprocess.run(["infocmp", "xterm"], check=True,
                                        capture_output=True).stdout)
    path = os.path.join(folder, "x", "xterm")
    data = bytearray(open(path, "rb").read())
    magic, names, booleans, numbers, strings, table = struct.unpack("<6h", data[:12])
    number_size = 4 if magic == 0o1036 else 2
    at = 12 + names + booleans
    at += at % 2 + numbers * number_size
    data[at:at + 2] = struct.pack("<h", table)
    os.rename(path, path + ".good")
    damaged = os.path.join(folder, "x", "xdamaged")
    open(damaged, "wb").write(data)
    return folder, "xdamaged"


def main():
    netta = sys.argv[1]
    work = tempfile.mkdtemp()
    try:
        for term in ("rxvt-unicode", "rxvt-unicode-256color", "xterm-direct"):
            out, status = run(netta, {"TERM": term}, b"29")
            check(status == 0 and "円盤の数".encode() in out and not out.startswith(REFUSED),
                  f"TERM={term} plays, and 9 ends it (status {status})")
        folder, name = damaged_entry(os.path.join(work, "terminfo"))
        refusals = [
            ("TERM unset", {"TERM": None}, "TERM is not set: the game cannot tell which terminal this is"),
            ("TERM empty", {"TERM": ""}, "TERM is empty: the game cannot tell which terminal this is"),
            ("TERM 5,000 characters long", {"TERM": "x" * 5000},
             "TERM='" + "x" * 40 + "...' is 5000 characters long, longer than any terminal name"
             " terminfo looks up"),
            ("TERM of a damaged compiled entry", {"TERMINFO": folder, "TERM": name},
             f"the terminfo entry of the terminal TERM='{name}' is damaged ('corrupt data found"
             " in convert_strings')"),
            ("TERM unknown", {"TERM": "netta-no-such-terminal"},
             "the terminal TERM='netta-no-such-terminal' is unknown to terminfo"),
        ]
        for what, settings, cause in refusals:
            out, status = run(netta, settings)
            wanted = REFUSED + cause.encode() + b"\r\n"
            check(out == wanted and status == 1,
                  f"{what}: the one line naming the cause, and status 1 ({status}, {out[:160]!r})")
    finally:
        shutil.rmtree(work)
    return 1 if failures else 0


sys.exit(main())
