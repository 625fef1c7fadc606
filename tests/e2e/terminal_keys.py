#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
"""Keys the terminal game gets as a player's terminal sends them, from a pty of its own: a key
sequence cut by a pause longer than the game waits for its rest makes no move (the move kept
is the one typed after it), and Ctrl+C ends the game with status 0 inside an unfinished
sequence and as the game ends after 9, once it has given the terminal back. Exits 0 when
every case holds.

Usage: terminal_keys.py NETTA
"""
import fcntl
import os
import pty
import select
import struct
import sys
import tempfile
import termios
import time

DEADLINE = 20  # seconds: generous, only a broken game fails
PAUSE = 0.3    # longer than the game waits for a sequence's rest (100 ms)

failures = 0


def check(ok, what):
    global failures
    print(("ok" if ok else "FAILED") + ": " + what)
    failures += not ok


def syscall(pid):
    try:
        with open(f"/proc/{pid}/syscall") as f:
            return f.read().split()[0]
    except (OSError, IndexError):
        return ""


class Game:
    """The game on a fresh pty, its state in `state`; standard error to `stderr` (a file
    descriptor) or the pty."""

    def __init__(self, netta, state, stderr=None):
        self.master, self.slave = pty.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 100, 0, 0))
        self.pid = os.fork()
        if self.pid == 0:
            os.close(self.master)
            os.setsid()
            fcntl.ioctl(self.slave, termios.TIOCSCTTY, 0)
            for fd in (0, 1):
                os.dup2(self.slave, fd)
            os.dup2(stderr if stderr is not None else self.slave, 2)
            env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
            env.update(TERM="xterm-256color", XDG_STATE_HOME=state, LANG="C.UTF-8")
            env.pop("LC_ALL", None)
            os.execve(netta, [netta, "--terminal", "--mute"], env)
        os.set_blocking(self.master, False)
        self.seen = b""
        self.status = None

    def pump(self, wait=0.02):
        """Reads what the game wrote; notes its exit status once it has ended."""
        if select.select([self.master], [], [], wait)[0]:
            try:
                self.seen += os.read(self.master, 65536)
            except OSError:
                pass
        if self.status is None:
            done, status = os.waitpid(self.pid, os.WNOHANG)
            if done:
                self.status = os.waitstatus_to_exitcode(status)

    def until(self, condition):
        end = time.time() + DEADLINE
        while time.time() < end and not condition():
            self.pump()
        return condition()

    def shows(self, text):
        return self.until(lambda: text.encode() in self.seen)

    def send(self, *pieces):
        """Each piece in a write of its own, a pause between two (the input, not a wait)."""
        for i, piece in enumerate(pieces):
            if i:
                end = time.time() + PAUSE
                while time.time() < end:
                    self.pump(max(0, end - time.time()))
            os.write(self.master, piece)

    def ended(self):
        return self.until(lambda: self.status is not None)

    def stop(self):
        if self.status is None:
            os.kill(self.pid, 9)
            os.waitpid(self.pid, 0)
        os.close(self.master)
        os.close(self.slave)


def first_move(state):
    """The first move of the kept game, as "FROM TO", or None before one is kept."""
    try:
        with open(os.path.join(state, "netta", "game")) as f:
            lines = f.read().split("\n")
    except OSError:
        return None
    return lines[3] if len(lines) > 4 and lines[2] != "moves 0" else None


# A sequence cut by a pause at the destination prompt (disc 1 of peg 1 lifted), then the keys
# that make the move wanted. Whether the pause cuts the sequence or the game reads it whole,
# the move kept is the wanted one; the rest of the sequence, typed, made another.
CUT_SEQUENCES = [
    ("F2 as ESC, a pause, [12~ (Escape puts the disc back)", [b"\x1b", b"[12~"], b"13", "1 3"),
    ("Delete as ESC [, a pause, 3~", [b"\x1b[", b"3~"], b"012", "1 2"),
]


def main():
    netta = sys.argv[1]
    work = tempfile.mkdtemp()
    for n, (name, pieces, after, wanted) in enumerate(CUT_SEQUENCES):
        state = os.path.join(work, f"cut{n}")
        game = Game(netta, state)
        game.shows("入力して！")
        game.send(b"4", b"1")
        game.send(*pieces)
        game.send(after)
        game.until(lambda: first_move(state) is not None)
        check(first_move(state) == wanted, f"{name}: the first move kept is {first_move(state)!r}")
        game.send(b"9")
        game.ended()
        game.stop()

    game = Game(netta, os.path.join(work, "csi"))
    game.shows("入力して！")
    game.send(b"4\x1b[\x03")
    check(game.ended() and game.status == 0,
          f"Ctrl+C right after an unfinished ESC [ ends the game with status 0 ({game.status})")
    game.stop()

    # The game's last line (the game could not be kept) waits in a full pipe, so the game is
    # still there once it has given the terminal back; Ctrl+C then comes as a player types it.
    blocked = os.path.join(work, "blocked")
    with open(blocked, "w") as f:
        f.write("a file where the state folder would be\n")
    reader, writer = os.pipe()
    os.set_blocking(writer, False)
    filled = 0
    try:
        while True:
            filled += os.write(writer, b"x" * 4096)
    except BlockingIOError:
        pass
    os.set_blocking(writer, True)
    game = Game(netta, blocked, stderr=writer)
    os.close(writer)
    game.shows("入力して！")
    game.send(b"2", b"13", b"9")
    given_back = game.until(lambda: termios.tcgetattr(game.slave)[3] & termios.ECHO
                            and syscall(game.pid) == "1")
    check(given_back, "after 9 the game gives the terminal back, then writes its last line")
    os.write(game.master, b"\x03")
    # The terminal has taken the Ctrl+C (and signalled the game) once it echoes it as ^C;
    # only then may the last line go out.
    check(game.until(lambda: b"^C" in game.seen), "the terminal takes the Ctrl+C")
    err = b""
    os.set_blocking(reader, False)
    end = time.time() + DEADLINE
    while time.time() < end and game.status is None:
        try:
            err += os.read(reader, 65536)
        except BlockingIOError:
            pass
        game.pump()
    try:
        err += os.read(reader, 65536)
    except (BlockingIOError, OSError):
        pass
    check(game.status == 0, f"Ctrl+C as the game ends after 9: status 0 ({game.status})")
    check(b"the game could not be kept" in err[filled:],
          "and its last line still comes")
    game.stop()
    return 1 if failures else 0


sys.exit(main())
