#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
"""The saved game on disk, from outside the game: real runs of the game on a pty (the
screen-reader lines, which need no terminfo) over a fresh state folder each, the folder's
files looked at after each run.

- Fresh starts, --resume and --resume=previous in any order never lose an unfinished game:
  after each run every unfinished game ever saved is in exactly one file.
- Two games at once over one folder: the second saves nothing and says so.
- A damaged file on a fresh start is called damaged and renamed .bad, as under --resume.
- Only the game's own temporary files are removed at a start, the player's files never.
- A write that fails and then succeeds again ends with a line that says the last position is
  saved; a state path too long for the system names that cause and no saved game.

Usage: kept_game.py NETTA
"""
import os
import shutil
import sys
import tempfile
import time

from pty_game import DEADLINE, PtyGame, until

NETTA = sys.argv[1]
A = "netta game 1\ndiscs 4\nmoves 1\n1 2\n"  # the unfinished game each case starts from

failures = 0


def check(what, ok):
    global failures
    print(("ok" if ok else "FAILED") + ": " + what)
    failures += not ok


class Game(PtyGame):
    """The game on a pty of its own, in plain lines or the picture; standard error apart."""

    def __init__(self, state, *options, lang="ja", picture=False):
        super().__init__(NETTA, state, *options, lang=lang, picture=picture)

    def play(self, keys, moves):
        """Types `keys` at the first prompt (a disc count, if any, then pairs of pegs), waits for
        the reply to each put, then asks for the board in words (F3) and waits for it to show
        `moves` moves."""
        japanese = "--lang=ja" in self.process.args
        until(lambda: any(w in self.text() for w in (
            ["入力して！"] if japanese else ["or 8)?", "type its peg"])))
        put = "へ：" if japanese else "To peg "  # how the reply to a put begins or goes on
        before = self.text().count(put)
        os.write(self.master, keys.encode())
        until(lambda: self.text().count(put) >= before + len(keys) // 2)
        os.write(self.master, b"\x1bOR")
        count = str(moves).translate(str.maketrans("0123456789", "０１２３４５６７８９"))
        return self.shows("手数：" + count if japanese else "moves: %d" % moves)


def folder_files(folder):
    """Each file of the folder with its text (a folder or an unreadable file as None)."""
    files = {}
    for name in sorted(os.listdir(folder)):
        try:
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                files[name] = f.read()
        except OSError:
            files[name] = None
    return files


def unfinished(text):
    return text is not None and text.startswith("netta game 1\n") and "\nmoves 0\n" not in text


def fresh_state():
    state = tempfile.mkdtemp()
    os.makedirs(state + "/netta")
    with open(state + "/netta/game", "w") as f:
        f.write(A)
    return state, state + "/netta"


def kept_moves(folder, moves):
    def kept():
        try:
            with open(folder + "/game") as f:
                return f"\nmoves {moves}\n" in f.read()
        except OSError:
            return False
    return kept


def every_game_once(folder, games):
    """Each game of `games` in exactly one file of the folder."""
    texts = [t for t in folder_files(folder).values() if t is not None]
    return all(texts.count(game) == 1 for game in games)


# Fresh starts over an unfinished game, one after the other: each sets the one before aside
# under a name of its own, and the last line names it and how to play on with it.
state, folder = fresh_state()
games = [A]
for run, keys in enumerate(["13", "1213", "1312"]):
    game = Game(state)
    moves = len(keys) // 2
    check(f"fresh start {run + 1}: its moves are made", game.play("4" + keys, moves))
    until(kept_moves(folder, moves))
    status, error = game.quit()
    games.append(f"netta game 1\ndiscs 4\nmoves {moves}\n" +
                 "".join(f"{keys[i]} {keys[i + 1]}\n" for i in range(0, len(keys), 2)))
    check(f"fresh start {run + 1}: status 0 ({status})", status == 0)
    check(f"fresh start {run + 1}: every unfinished game in exactly one file: "
          f"{folder_files(folder)}", every_game_once(folder, games))
    check(f"fresh start {run + 1}: the last line names the game set aside and "
          f"--resume=previous: {error!r}", "--resume=previous" in error and "game.previous" in error)

# --resume=previous plays on with the game set aside last and sets the one it leaves aside in
# its turn; a second time brings that one back.
for run, expected in enumerate(["1 2\n1 3\n", "1 3\n1 2\n"]):
    game = Game(state, "--resume=previous", lang="en")
    check(f"--resume=previous {run + 1}: plays on with the game set aside last",
          game.shows("Resumed: 4 discs, 2 moves."))
    status, error = game.quit()
    check(f"--resume=previous {run + 1}: status 0 ({status})", status == 0)
    with open(folder + "/game") as f:
        check(f"--resume=previous {run + 1}: that game is the saved one now",
              f.read().endswith(expected))
    check(f"--resume=previous {run + 1}: every unfinished game still in exactly one file: "
          f"{folder_files(folder)}", every_game_once(folder, games))
shutil.rmtree(state)

# Two games at once over one unfinished game: the first sets it aside and saves its own; the
# second saves nothing and says so, and the first game's file is untouched by it.
state, folder = fresh_state()
first = Game(state, lang="en")
first.shows("or 8)?")  # it holds the folder from before its first question
second = Game(state, lang="en")
check("two at once: the first game's move", first.play("413", 1))
check("two at once: the first game's move is saved", until(kept_moves(folder, 1)))
check("two at once: the second game's move", second.play("412", 1))
status, error = second.quit()
check(f"two at once: the second game says it saved nothing: {error!r}",
      "another netta" in error and "not saved" in error)
check("two at once: the first game plays on and saves", first.play("31", 2)
      and until(kept_moves(folder, 2)))
third = Game(state, lang="en", picture=True)
check("two at once: the notice says so at the start, before any move",
      third.shows("Another netta is saving its game in the same place: this game is not saved"))
os.write(third.master, b"2")  # 9 quits once the disc count is chosen
third.quit()
first.quit()
files = folder_files(folder)
check(f"two at once: the game from before in exactly one file, the second's in none: {files}",
      list(files.values()).count(A) == 1 and
      not any(t and t.endswith("moves 1\n1 2\n") and t != A for t in files.values()))
shutil.rmtree(state)

# A damaged file on a fresh start: renamed .bad and called what it is, as under --resume.
DAMAGED = {
    "binary junk": lambda p: open(p, "wb").write(b"\x7fELF\0\1\2"),
    "another version": lambda p: open(p, "w").write("netta game 2\n"),
    "empty": lambda p: open(p, "w").close(),
    "a folder": lambda p: os.mkdir(p),
    "a symbolic link": lambda p: os.symlink("/etc/passwd", p),
    "a FIFO": lambda p: os.mkfifo(p),
}
for name, make in DAMAGED.items():
    state = tempfile.mkdtemp()
    folder = state + "/netta"
    os.makedirs(folder)
    make(folder + "/game")
    game = Game(state, lang="en")
    check(f"damaged ({name}): a new game", game.play("413", 1))
    until(kept_moves(folder, 1))
    status, error = game.quit()
    files = os.listdir(folder)
    check(f"damaged ({name}): renamed .bad, never .previous: {sorted(files)}",
          "game.bad" in files and not any(f.startswith("game.previous") for f in files))
    check(f"damaged ({name}): called damaged, not an unfinished game: {error!r}",
          "cannot be continued" in error and "unfinished" not in error)
    shutil.rmtree(state)

# Files the player made beside the saved game stay, however old and however named; the game's
# own temporary files that a kill left behind go at the next start, however new.
state, folder = fresh_state()
players = {"game.backup": "notes\n", "game.before": A, "game.Ab3xYz": A, "game.previous.x": A}
for name, text in players.items():
    with open(folder + "/" + name, "w") as f:
        f.write(text)
    os.utime(folder + "/" + name, (time.time() - 120, time.time() - 120))
leftovers = [".game.netta-write.Qw12Er", ".game.netta-write.Zx98Cv"]
for name, text in zip(leftovers, [A, ""]):
    with open(folder + "/" + name, "w") as f:
        f.write(text)
game = Game(state, "--resume")
check("temporaries: the game plays on", game.play("13", 2) and until(kept_moves(folder, 2)))
game.quit()
files = folder_files(folder)
for name, text in players.items():
    check(f"the player's {name} stays as it was", files.get(name) == text)
check(f"the temporary files a kill left, a moment old, are gone: {sorted(files)}",
      not any(name in files for name in leftovers))
shutil.rmtree(state)

# Writes that fail and then succeed again: the closing line says the last position is saved,
# not that the file still holds an older one.
state, folder = fresh_state()
game = Game(state, "--resume", lang="en")
check("a failing write: the first move is saved", game.play("13", 2)
      and until(kept_moves(folder, 2)))
os.rename(folder, state + "/away")
with open(folder, "w") as f:
    f.write("a file where the folder was\n")
check("a failing write: a move while the folder is gone", game.play("23", 3))
os.remove(folder)
os.rename(state + "/away", folder)
check("a failing write: a move once it is back is saved", game.play("32", 4)
      and until(kept_moves(folder, 4)))
status, error = game.quit()
check(f"a failing write, then a good one: the last position is said to be saved: {error!r}",
      "last position is saved" in error and "still holds" not in error)
shutil.rmtree(state)

# The notices on the row under the picture, in the game's language alone: a game set aside;
# writes that fail, then succeed again (the failure's notice does not stay).
state, folder = fresh_state()
game = Game(state, picture=True)
game.shows("操作番号")
os.write(game.master, b"413")
check("notice: the game set aside, in Japanese alone",
      game.shows("遊びかけの前回のゲームは game.previous に移しました") and
      "unfinished" not in game.text())
game.quit()
game = Game(state, "--resume", lang="en", picture=True)
game.shows("Operations")
os.write(game.master, b"31")
until(kept_moves(folder, 2))
os.rename(folder, state + "/away")
with open(folder, "w") as f:
    f.write("a file where the folder was\n")
os.write(game.master, b"13")
check("notice: a write that fails, in English alone",
      game.shows("The game cannot be saved: cannot make") and "保存" not in game.text())
os.remove(folder)
os.rename(state + "/away", folder)
os.write(game.master, b"12")
check("notice: once a write succeeds again, it says so",
      until(kept_moves(folder, 4)) and game.shows("The game is saved again"))
game.quit()
shutil.rmtree(state)

# A state path longer than the system takes: the cause is named, and no saved game is.
state = "/tmp/" + "n" * 4100
game = Game(state, lang="en")
check("a state path too long: the game plays", game.play("413", 1))
status, error = game.quit()
check(f"a state path too long: the cause named, no saved game set aside: {error!r}",
      "File name too long" in error and "aside" not in error and "unfinished" not in error)

sys.exit(1 if failures else 0)
