#!/usr/bin/env python3
"""The screen-reader front end, from the bytes a pty receives: a whole game of 4 discs is won
from the lines alone (the board in words decides each move); at each of the five waits (the
disc-count question, the first prompt, the destination prompt, the replay and the paused
replay) the prompt arrives once, as whole lines; no escape byte is ever written. Then the
bell: rung once per beep, paced to the beep's rhythm, and never with --mute.

Usage: screen_reader.py NETTA
"""
import collections
import os
import pty
import re
import select
import signal
import sys
import time

DEADLINE = 30  # seconds: generous, only a broken game fails
BEEP = 0.15    # a beep and its gap
BOARD = re.compile(r"棒1：([^　]*)　棒2：([^　]*)　棒3：([^　]*)(?:　持ち上げ中：[^　]*)?　手数：(\d+)")
PROMPTS = {
    "disc count": "円盤の数を入力して！（２・４・６・８枚）?",
    "first prompt": "移動する 円盤の棒番号 または 操作番号を 入力して！",
    "destination": "移動先の 棒番号を 入力して！ (取消：0)",
    "replay": "リターンキーで中断　スペースキーで停止／再開",
    "paused": "一時停止 / Paused",
}

failures = 0


def check(ok, what):
    global failures
    print(("ok" if ok else "FAILED") + ": " + what)
    failures += not ok


class Game:
    def __init__(self, options):
        self.pid, self.master = pty.fork()
        if self.pid == 0:
            env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
            env["TERM"] = "dumb"  # lines need nothing of terminfo
            os.execve(sys.argv[1], [sys.argv[1], "--screen-reader", *options], env)
        os.set_blocking(self.master, False)
        self.status = None  # the exit status, once the game has ended
        self.data = b""
        self.bells = []  # when each BEL was read

    def read_until(self, wanted):
        """Reads until `wanted(text)` holds for the text read so far; False at the deadline."""
        end = time.time() + DEADLINE
        closed = False  # the game has closed the pty (it may not have exited yet)
        while time.time() < end:
            if wanted(self.text()):
                return True
            if closed:
                time.sleep(0.02)  # polling the condition until the deadline
                continue
            ready, _, _ = select.select([self.master], [], [], 0.05)
            if ready:
                try:
                    chunk = os.read(self.master, 65536)
                except OSError:
                    closed = True
                    continue
                now = time.time()
                self.bells += [now] * chunk.count(b"\a")
                self.data += chunk
        return False

    def text(self):
        return self.data.decode("utf-8", "replace").replace("\a", "")

    def since(self, mark):
        return self.text()[mark:]

    def send(self, keys):
        os.write(self.master, keys.encode())

    def ended(self):
        """Whether the game has ended (its status then in self.status)."""
        if self.status is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                self.status = status
        return self.status is not None

    def end(self):
        """Kills the game (only this game's own process) unless it has ended already."""
        if not self.ended():
            os.kill(self.pid, signal.SIGKILL)
            _, self.status = os.waitpid(self.pid, 0)
        os.close(self.master)


def prompt_once(game, mark, name):
    """Waits for the prompt `name` after `mark`; it must come once, on a line of its own."""
    prompt = PROMPTS[name]
    shown = game.read_until(lambda t: prompt in t[mark:])
    text = game.since(mark)
    lines = text.split("\r\n")
    check(shown and text.count(prompt) == 1 and prompt in lines,
          f"{name}: the prompt comes once, as a line")
    return len(game.text())


def board_after(game, mark):
    """The last board line after `mark`, once the next first prompt has come."""
    game.read_until(lambda t: PROMPTS["first prompt"] in t[mark:] or
                    re.search(r"\d+ 回目", t[mark:]) is not None and BOARD.search(t[mark:]))
    found = BOARD.findall(game.since(mark))
    if not found:
        return None
    pegs = tuple(tuple(int(d) for d in peg.split()) if peg != "なし" else () for peg in found[-1][:3])
    return pegs, int(found[-1][3])


def solve(pegs):
    """The moves from `pegs` to all discs on peg 3, by breadth-first search over positions."""
    start = tuple(pegs)
    total = sum(len(p) for p in pegs)
    previous = {start: None}
    queue = collections.deque([start])
    while queue:
        here = queue.popleft()
        if len(here[2]) == total or len(here[1]) == total:
            moves = []
            while previous[here] is not None:
                here, move = previous[here]
                moves.append(move)
            return moves[::-1]
        for a in range(3):
            for b in range(3):
                if a == b or not here[a] or (here[b] and here[b][-1] < here[a][-1]):
                    continue
                nxt = list(here)
                nxt[a], nxt[b] = here[a][:-1], here[b] + (here[a][-1],)
                nxt = tuple(nxt)
                if nxt not in previous:
                    previous[nxt] = (here, (a + 1, b + 1))
                    queue.append(nxt)
    return None


def whole_game():
    game = Game([])
    mark = prompt_once(game, 0, "disc count")
    game.send("4")
    mark_turn = mark
    mark = prompt_once(game, mark, "first prompt")
    position = board_after(game, mark_turn)
    check(position == (((2, 2, 1, 1), (), ()), 0), "the board in words: 4 discs on peg 1")
    moves = solve(position[0]) if position else None
    played = 0
    first_move = True
    while moves and played < 20:
        source, destination = moves[0]
        game.send(str(source))
        if first_move:
            mark = prompt_once(game, len(game.text()), "destination")
        else:
            game.read_until(lambda t: PROMPTS["destination"] in t[mark:])
            mark = len(game.text())
        game.send(str(destination))
        played += 1
        game.read_until(lambda t: f"{played + 1} 回目" in t[mark:])
        position = board_after(game, mark)
        mark = len(game.text())
        if position is None or position[1] != played:
            break
        moves = solve(position[0])  # from what the lines say, not from what was sent
        first_move = False
    won = game.read_until(lambda t: "おめでとう！ 6 回で完成です！ ＊＊　すばらしいい　＊＊" in t)
    check(won and position is not None and position[0][2] == (2, 2, 1, 1),
          "the game is won from the lines alone, in the least moves")

    game.send("5")
    mark = prompt_once(game, mark, "replay")
    game.send(" ")
    mark = prompt_once(game, mark, "paused")
    game.send(" ")
    game.read_until(lambda t: "おめでとう！ 6 回で完成です！" in t[mark:])
    game.send("9")
    game.read_until(lambda t: game.ended())
    check(game.ended() and os.waitstatus_to_exitcode(game.status) == 0, "9 ends the game")
    check(b"\x1b" not in game.data, "no escape byte in the whole game")
    check(len(game.bells) > 0, "the beeps ring the bell")
    game.end()


def bell_pacing():
    """Ten refused disc counts at once: ten bells, one beep's length apart at least."""
    game = Game([])
    prompt_once(game, 0, "disc count")
    game.read_until(lambda t: len(game.bells) >= 1)
    before = len(game.bells)
    sent = time.time()
    game.send("3" * 10)
    game.read_until(lambda t: len(game.bells) >= before + 10)
    bells = game.bells[before:]
    check(len(bells) == 10 and bells[-1] - sent >= 9 * BEEP,
          "a burst of refused keys rings each bell, paced to the beep's rhythm")
    game.end()


def mute():
    game = Game(["--mute"])
    mark = prompt_once(game, 0, "disc count")
    game.send("3")
    game.read_until(lambda t: PROMPTS["first prompt"] in t)  # never: the count is refused
    game.send("4")
    game.read_until(lambda t: PROMPTS["first prompt"] in t)
    check(len(game.bells) == 0 and mark > 0, "--mute: no bell")
    game.end()


def english():
    """With --lang=en the same lines, in English."""
    game = Game(["--lang=en", "--mute"])
    question = game.read_until(lambda t: "How many discs (2, 4, 6 or 8)?\r\n" in t)
    game.send("4")
    lines = ["peg 1: 2 2 1 1, peg 2: empty, peg 3: empty, moves: 0", "Turn 1",
             "Lift a disc: type its peg or a command number."]
    shown = game.read_until(lambda t: lines[-1] in t)
    text = game.text().split("\r\n")
    check(question and shown and all(text.count(line) == 1 for line in lines) and
          b"\x1b" not in game.data, "--lang=en: the question, the board and the prompt in English")
    game.end()


whole_game()
bell_pacing()
mute()
english()
sys.exit(1 if failures else 0)
