#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
"""The screen-reader front end, from the bytes a pty receives, in Japanese and in English, with
and without --mute: a 4-disc game is played and won from the lines alone (the replies to each
lift and put decide every next move); every refused key and every key that does nothing gets
its reason as a line; F3 tells the board and F4 the last reply again; 4 tells the completion
line again; the key guide is told in the game's language and its closing too; a replay tells
its start, pause and end. No escape byte, no title, credit, plate or decoration is ever
written; the destination prompt is written once. Then --verbosity=full, --resume and the bell.

Usage: screen_reader.py NETTA
"""
import collections
import fcntl
import os
import pty
import re
import select
import signal
import struct
import sys
import tempfile
import termios
import time

DEADLINE = 30  # seconds: generous, only a broken game fails
BEEP = 0.15    # a beep and its gap
F1, F3, F4 = "\x1bOP", "\x1bOR", "\x1bOS"
FULL_WIDTH = str.maketrans("０１２３４５６７８９", "0123456789")

LANGUAGES = {
    "ja": {
        "options": [],
        "question": "円盤の数を入力して！（２・４・６・８枚）?",
        "not count": "円盤の数ではありません。",
        "first": "移動する 円盤の棒番号 または 操作番号を 入力して！",
        "destination": "移動先の 棒番号を 入力して！ (取消：0)",
        "not key": "ここでは使えないキーです。",
        "no moves": "まだ一手も動かしていません。",
        "empty": "棒{}には円盤がありません。",
        "not finished": "まだ完成していません。",
        "same peg": "その円盤を持ち上げた棒です。",
        "no fit": "大きさ{}は大きさ{}の上に置けません。",
        "put back": "棒{}に戻しました。",
        "how to read": "各棒の円盤は下から順に大きさで言います。１が一番小さい円盤です。",
        "lifted": re.compile(r"棒([１-３])の大きさ([０-９]+)。"),
        "moved": re.compile(r"棒([１-３])へ：(.*)。"),
        "board": re.compile(r"棒１：(.*)　棒２：(.*)　棒３：(.*?)(?:　持ち上げ中：.*)?　手数：([０-９]+)"),
        "between": " ",
        "none": "なし",
        "won": re.compile(r"おめでとう！ \d+ 回で完成です！ (すばらしいい|もっと少ない回数でできるよ)"),
        "guide": ["キーの案内", "１・２・３：その棒の一番上の円盤を持ち上げる",
                  "F3 で盤面を、F4 で直前の返事をもう一度言います。", "文字キーか F1・F2 で閉じます。"],
        "other half": "lift the top disc",
        "guide closed": "キーの案内を閉じました。",
        "replay start": re.compile(r"[０-９]+手を復元します。スペースで一時停止、リターンで中断します。"),
        "paused": re.compile(r"[０-９]+手中[０-９]+手目で一時停止しました。スペースで再開します。"),
        "replay end": "復元が終わりました。",
        "number": lambda n: str(n).translate(str.maketrans("0123456789", "０１２３４５６７８９")),
    },
    "en": {
        "options": ["--lang=en"],
        "question": "How many discs (2, 4, 6 or 8)?",
        "not count": "That is not a disc count.",
        "first": "Lift a disc: type its peg or a command number.",
        "destination": "Now type the peg to put it on (0: cancel)",
        "not key": "Not a key at this prompt.",
        "no moves": "No moves yet.",
        "empty": "Peg {} is empty.",
        "not finished": "Not solved yet.",
        "same peg": "That is the peg the disc came from.",
        "no fit": "Size {} does not fit on size {}.",
        "put back": "Put back on peg {}.",
        "how to read": "Each peg's discs are told from the bottom up by size; 1 is the smallest.",
        "lifted": re.compile(r"Size (\d+) from peg ([1-3])\."),
        "moved": re.compile(r"To peg ([1-3]): (.*)\."),
        "board": re.compile(r"peg 1: (.*), peg 2: (.*), peg 3: (.*?)(?:, lifted: .*)?, moves: (\d+)"),
        "between": " ",
        "none": "empty",
        "won": re.compile(r"Well done! Solved in \d+ moves\. (Wonderful!|You can do it in fewer!)"),
        "guide": ["Keys", "1, 2, 3: lift the top disc of that peg",
                  "F3 tells the board and F4 the last reply again.",
                  "F1, F2 or a typing key closes this."],
        "other half": "その棒",
        "guide closed": "Keys closed.",
        "replay start": re.compile(r"Replay of \d+ moves?\. Space pauses, Return stops\."),
        "paused": re.compile(r"Paused at step \d+ of \d+\. Space resumes\."),
        "replay end": "The replay has ended.",
        "number": str,
    },
}

failures = 0


def check(ok, what):
    global failures
    print(("ok" if ok else "FAILED") + ": " + what)
    failures += not ok


class Game:
    def __init__(self, options, state=None, settings=None, size=None):
        """`state`: the state folder (a fresh one by default); `settings`: environment variables
        to set; `size`: the terminal's (columns, rows)."""
        self.state = state or tempfile.mkdtemp(prefix="netta-sr-")
        self.pid, self.master = pty.fork()
        if self.pid == 0:
            if size:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", size[1], size[0], 0, 0))
            env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
            env["TERM"] = "dumb"  # lines need nothing of terminfo
            env["XDG_STATE_HOME"] = self.state
            env.update(settings or {})
            os.execve(sys.argv[1], [sys.argv[1], "--screen-reader", *options], env)
        os.set_blocking(self.master, False)
        self.status = None  # the exit status, once the game has ended
        self.data = b""
        self.bells = []  # when each BEL was read
        self.mark = 0  # lines before it have been looked at

    def read_until(self, wanted):
        """Reads until `wanted()` holds; False at the deadline."""
        end = time.time() + DEADLINE
        closed = False  # the game has closed the pty (it may not have exited yet)
        while time.time() < end:
            if wanted():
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

    def lines(self):
        """The whole lines written so far (a line ends with CR LF)."""
        text = self.data.decode("utf-8", "replace").replace("\a", "")
        return text.split("\r\n")[:-1]

    def send(self, keys):
        self.mark = len(self.lines())
        os.write(self.master, keys.encode())

    def line(self, wanted):
        """The first line since the last send that equals `wanted` (a text) or matches it (a
        pattern), waiting for it; None at the deadline."""
        def found():
            for line in self.lines()[self.mark:]:
                if (wanted.fullmatch(line) if hasattr(wanted, "fullmatch") else line == wanted):
                    return line
            return None
        self.read_until(lambda: found() is not None)
        return found()

    def ended(self):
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


def sizes(text, words):
    text = text.translate(FULL_WIDTH)
    return [] if text == words["none"] else [int(s) for s in text.split(words["between"].translate(FULL_WIDTH))]


def parse_board(line, words):
    match = words["board"].fullmatch(line)
    return [sizes(match.group(i), words) for i in (1, 2, 3)], int(match.group(4).translate(FULL_WIDTH))


def solve(pegs):
    """The moves from `pegs` to all discs on peg 2 or 3, by breadth-first search."""
    start = tuple(tuple(p) for p in pegs)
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


def move_by_ear(game, words, position, source, destination, name):
    """Lifts from `source` and puts on `destination`, following the position by the replies
    alone; False when a reply does not come or does not agree with the position."""
    game.send(str(source))
    lifted = game.line(words["lifted"])
    if lifted is None:
        check(False, f"{name}: a reply to the lift")
        return False
    match = words["lifted"].fullmatch(lifted)
    numbers = [int(g.translate(FULL_WIDTH)) for g in match.groups()]
    size, peg = (numbers[1], numbers[0]) if words is LANGUAGES["ja"] else numbers
    if peg != source or not position[source - 1] or position[source - 1][-1] != size:
        check(False, f"{name}: the lift's reply names the disc lifted ({lifted})")
        return False
    game.send(str(destination))
    moved = game.line(words["moved"])
    if moved is None:
        check(False, f"{name}: a reply to the put")
        return False
    to, discs = words["moved"].fullmatch(moved).groups()
    to = int(to.translate(FULL_WIDTH))
    position[source - 1].pop()
    position[to - 1] = sizes(discs, words)
    return to == destination


def refusal(game, key, reason, name):
    game.send(key)
    check(game.line(reason) is not None, f"{name}: {reason!r}")


def play(language, mute):
    words = LANGUAGES[language]
    options = words["options"] + (["--mute"] if mute else [])
    name = f"{language}{' --mute' if mute else ''}"
    game = Game(options)
    check(game.line(words["question"]) is not None, f"{name}: the question, as a line")
    game.send("3")
    check(game.line(words["not count"]) is not None and game.line(words["question"]) is not None,
          f"{name}: a refused count says why, and asks again")
    game.send("4")
    board = game.line(words["board"])
    check(board is not None and game.line(words["how to read"]) is not None and
          game.line(words["first"]) is not None,
          f"{name}: the first board line, how to read it, and the prompt")
    position, moves = parse_board(board, words) if board else ([[], [], []], -1)
    check(position == [[2, 2, 1, 1], [], []] and moves == 0, f"{name}: 4 discs on peg 1")

    for key, reason in [("0", words["not key"]), ("a", words["not key"]), ("5", words["no moves"]),
                        ("6", words["no moves"]), ("2", words["empty"].format(words["number"](2))),
                        ("3", words["empty"].format(words["number"](3))),
                        ("4", words["not finished"])]:
        refusal(game, key, reason, f"{name}: {key!r} at the first prompt")

    game.send(F3)
    looked = game.line(words["board"])
    check(looked == board, f"{name}: F3 tells the board")
    game.send(F4)
    check(game.line(words["board"]) == board, f"{name}: F4 tells it again")

    # The first lift: the refusals at the destination, then a move.
    played = move_by_ear(game, words, position, 1, 2, name)
    game.send("1")
    game.line(words["lifted"])
    refusal(game, "1", words["same peg"], f"{name}: the disc's own peg")
    refusal(game, "7", words["not key"], f"{name}: 7 at the destination")
    game.send("2")
    played = played and game.line(words["moved"]) is not None
    position[0].pop()
    position[1].append(1)
    game.send("1")
    game.line(words["lifted"])
    refusal(game, "2", words["no fit"].format(words["number"](2), words["number"](1)),
            f"{name}: a disc that does not fit")
    refusal(game, "0", words["put back"].format(words["number"](1)), f"{name}: put back")
    count = 2
    moves = solve(position)
    while played and moves and count < 30:
        source, destination = moves[0]
        played = move_by_ear(game, words, position, source, destination, name)
        count += 1
        moves = solve(position)  # from what the lines said, not from what was sent
    won = game.line(words["won"])
    check(played and won is not None and moves == [], f"{name}: won from the lines alone")

    game.send(F3)
    looked = game.line(words["board"])
    check(looked is not None and parse_board(looked, words) == (position, count),
          f"{name}: F3's board agrees with the position the replies told")
    game.send("4")
    check(game.line(won) is not None if won else False, f"{name}: 4 tells the completion again")
    game.send(F4)
    check(game.line(won) is not None if won else False, f"{name}: F4 tells it again")

    game.send(F1)
    guide = [game.line(line) for line in words["guide"]]
    check(None not in guide, f"{name}: the key guide, in the game's language")
    game.send("x")
    check(game.line(words["guide closed"]) is not None, f"{name}: closing the guide says so")

    game.send("5 ")  # Space typed ahead: the replay pauses at the end of its first step
    check(game.line(words["replay start"]) is not None, f"{name}: the replay says it starts")
    check(game.line(words["paused"]) is not None, f"{name}: the pause says its step")
    game.send(" ")
    check(game.line(words["replay end"]) is not None and game.line(words["won"]) is not None,
          f"{name}: the replay says it ended, then the completion")
    game.send("9")
    game.read_until(game.ended)
    check(game.ended() and os.waitstatus_to_exitcode(game.status) == 0, f"{name}: 9 ends the game")

    lines = game.lines()
    text = "\n".join(lines)
    check(b"\x1b" not in game.data, f"{name}: no escape byte in the whole game")
    noise = [n for n in ("ミルフ", "Mirufu", "Orvik", "*", "＊", "==") if n in text]
    noise += [line for line in lines if line in ("１", "２", "３")]
    check(not noise, f"{name}: no title, credit, plate or decoration ({noise})")
    check(words["other half"] not in text, f"{name}: only the game's language")
    if language == "en":
        check(all(ord(c) < 0x80 for c in text), f"{name}: no Japanese at all")
    check(lines.count(words["destination"]) == 1, f"{name}: the destination prompt written once")
    check((len(game.bells) == 0) == mute, f"{name}: the bell rings {'never' if mute else 'for beeps'}")
    game.end()


def full_verbosity():
    game = Game(["--lang=en", "--mute", "--verbosity=full"])
    game.line(LANGUAGES["en"]["question"])
    game.send("4")
    game.line(LANGUAGES["en"]["first"])
    game.send("1")
    game.line(LANGUAGES["en"]["lifted"])
    game.send("2")
    check(game.line("peg 1: 2 2 1, peg 2: 1, peg 3: empty, moves: 1") is not None,
          "--verbosity=full: the whole board after a move")
    game.send("5")
    check(game.line("Step 1 of 1: peg 1 to peg 2.") is not None,
          "--verbosity=full: each replay step with its move")
    game.end()


def resumed():
    first = Game(["--mute"])
    first.line(LANGUAGES["ja"]["question"])
    for key in "4121":
        first.send(key)
        first.line(re.compile(".+"))
    first.send("3")
    first.line(LANGUAGES["ja"]["moved"])
    first.send("9")
    first.read_until(first.ended)
    first.end()
    again = Game(["--mute", "--resume"], state=first.state)
    check(again.line("再開しました：円盤４枚、２手。") is not None and
          again.line(LANGUAGES["ja"]["how to read"]) is not None,
          "--resume: how many discs and moves, then how to read the board")
    again.end()


def bell_pacing():
    """Ten refused disc counts at once: ten bells, one beep's length apart at least."""
    game = Game([])
    game.line(LANGUAGES["ja"]["question"])
    game.read_until(lambda: len(game.bells) >= 1)
    before = len(game.bells)
    sent = time.time()
    game.send("3" * 10)
    game.read_until(lambda: len(game.bells) >= before + 10)
    bells = game.bells[before:]
    check(len(bells) == 10 and bells[-1] - sent >= 9 * BEEP,
          "a burst of refused keys rings each bell, paced to the beep's rhythm")
    game.end()


def notices():
    """A game that cannot be saved says so at the move, as a plain line, at any terminal size."""
    blocked = tempfile.mkdtemp()
    with open(os.path.join(blocked, "netta"), "w") as f:
        f.write("a file where the folder would be\n")
    notice = re.compile(r"ゲームを保存できません.*\S")
    for size in ((80, 24), (120, 40)):
        game = Game(["--mute"], blocked, size=size)
        check(game.line(LANGUAGES["ja"]["question"]) is not None, "the question, as a line")
        game.send("2")
        game.send("13")
        line = game.line(notice)
        check(line is not None and "netta" in line and b"\x1b" not in game.data,
              f"{size[0]}x{size[1]}: the notice comes as a plain line of its own, cause included")
        game.end()


for language in ("ja", "en"):
    for mute in (False, True):
        play(language, mute)
full_verbosity()
resumed()
notices()
bell_pacing()
sys.exit(1 if failures else 0)
