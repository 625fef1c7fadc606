# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
"""The game on a pty of its own over a state folder of the test's, as the pty tests run it:
the screen-reader lines (which need no terminfo) or the terminal's picture; standard error
apart, and everything written kept."""
import fcntl
import os
import re
import struct
import subprocess
import termios
import threading
import time

DEADLINE = 20  # seconds: generous, only a broken game fails


def until(condition):
    """Polls `condition` until it holds; False at the deadline."""
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.02)
    return False


def environment(state):
    """The test's environment with `state` as the state folder, and no display to open."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["XDG_STATE_HOME"] = state
    return env


class PtyGame:
    def __init__(self, netta, state, *options, lang="ja", picture=False):
        self.master, slave = os.openpty()
        # The picture with the row under its grid, where the notices go.
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 100, 0, 0))
        env = environment(state)
        env["TERM"] = "xterm-256color" if picture else "dumb"
        self.process = subprocess.Popen(
            [netta, "--terminal" if picture else "--screen-reader", "--lang=" + lang, *options],
            stdin=slave, stdout=slave, stderr=subprocess.PIPE, env=env)
        os.close(slave)
        self.data = b""
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return
            if not chunk:
                return
            self.data += chunk

    def text(self):
        """What was written, without the terminal's control sequences."""
        return re.sub(r"\x1b\[[0-9;?]*[A-Za-z]|\x1b[()][0-9A-B]|\x1b[=>]", "",
                      self.data.decode("utf-8", "replace"))

    def shows(self, words):
        return until(lambda: words in self.text())

    def type(self, keys):
        os.write(self.master, keys.encode())

    def quit(self):
        """0 (puts a lifted disc back) and 9, then the exit status and standard error."""
        self.type("09")
        error = self.process.communicate(timeout=DEADLINE)[1].decode()
        os.close(self.master)
        return self.process.returncode, error
