#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
"""A shared game from outside the game: real runs on a pty over a fresh state folder each.

- --open of random games of every disc count: the screen-reader lines say the notice once, the
  board in words (F3) is the game's last position, and the replay (5, --verbosity=full) tells
  every step and the board after it, as a model of the rules works them out.
- The terminal's picture (tmux's screen): the notice with it, on a large terminal and on
  80 x 24, and the opened game's grid cell for cell that of the same game played by its keys.
- --open over an unfinished saved game: its first move sets that game aside, and
  --resume=previous brings it back; no game is ever in two files or in none.
- A bad text: its refusal on standard error, status 2, the state folder byte for byte as it was.
- --share after a game prints its text, which --open opens at the same position; no saved game,
  an empty one or a damaged one: a line, status 1, and the files as they were.

Usage: share.py NETTA
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile

from pty_game import DEADLINE, PtyGame, environment, until

NETTA = sys.argv[1]
F3 = "\x1bOR"
A = "netta game 1\ndiscs 4\nmoves 1\n1 2\n"  # an unfinished saved game
NOTICE = "a shared game: 5 replays it"

failures = 0


def check(what, ok):
    global failures
    print(("ok" if ok else "FAILED") + ": " + what)
    failures += not ok


class Game(PtyGame):
    """The game in the screen-reader lines, in English."""

    def __init__(self, state, *options):
        super().__init__(NETTA, state, *options, lang="en")


def run(state, *options):
    """A run that never reaches a front end: status, standard output, standard error."""
    done = subprocess.run([NETTA, "--lang=en", *options], env=environment(state),
                          capture_output=True, timeout=DEADLINE, stdin=subprocess.DEVNULL)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def snapshot(folder):
    """Every file under the folder, with its bytes."""
    files = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, folder)] = f.read()
    return files


def fresh_state(kept=None):
    state = tempfile.mkdtemp()
    os.makedirs(state + "/netta")
    if kept is not None:
        with open(state + "/netta/game", "w") as f:
            f.write(kept)
    return state, state + "/netta"


class Model:
    """The pegs by the rules, each disc by its told size (1 the smallest), bottom first."""

    def __init__(self, discs):
        self.pegs = {1: [size for size in range(discs // 2, 0, -1) for _ in (0, 1)], 2: [], 3: []}

    def legal(self, source, destination):
        return (source != destination and self.pegs[source] and
                (not self.pegs[destination] or
                 self.pegs[source][-1] <= self.pegs[destination][-1]))

    def move(self, source, destination):
        self.pegs[destination].append(self.pegs[source].pop())

    def board(self, moves):
        """The board in words, as the English game tells it."""
        pegs = ", ".join(f"peg {p}: " + (" ".join(map(str, self.pegs[p])) or "empty")
                         for p in (1, 2, 3))
        return f"{pegs}, moves: {moves}"


def random_game(rng, discs, moves):
    model, text = Model(discs), f"{discs}-"
    while len(text) < 2 + 2 * moves:
        source, destination = rng.randint(1, 3), rng.randint(1, 3)
        if model.legal(source, destination):
            model.move(source, destination)
            text += f"{source}{destination}"
    return text


def kept_text(share):
    """The saved game's text of a share text."""
    discs, moves = share.split("-")
    pairs = [moves[i:i + 2] for i in range(0, len(moves), 2)]
    return (f"netta game 1\ndiscs {discs}\nmoves {len(pairs)}\n" +
            "".join(f"{p[0]} {p[1]}\n" for p in pairs))


# --open of a sample of random games: the notice once, the last position, and every step of the
# replay with the board after it.
rng = random.Random(41)
for discs in (2, 4, 6, 8):
    for sample in range(2):
        # A replay's step takes 0.6 s: short games, so the replay ends well before the deadline.
        share = random_game(rng, discs, rng.randint(1, 12))
        moves = len(share) // 2 - 1
        where = f"--open={share}"
        state, folder = fresh_state()
        game = Game(state, "--verbosity=full", "--open=" + share)
        check(f"{where}: the notice", game.shows(NOTICE))
        model = Model(discs)
        for i in range(2, len(share), 2):
            model.move(int(share[i]), int(share[i + 1]))
        game.shows("type its peg")
        game.type(F3)
        check(f"{where}: F3 tells its last position", game.shows(model.board(moves)))
        game.type("5")
        check(f"{where}: the replay ends", game.shows("The replay has ended."))
        model, expected = Model(discs), []
        for step in range(1, moves + 1):
            source, destination = int(share[2 * step]), int(share[2 * step + 1])
            model.move(source, destination)
            expected += [f"Step {step} of {moves}: peg {source} to peg {destination}.",
                         model.board(step)]
        lines = [line.strip() for line in game.text().splitlines()]
        start = next(i for i, line in enumerate(lines) if line.startswith("Replay of"))
        told = [line for line in lines[start:] if line.startswith(("Step ", "peg 1:"))]
        check(f"{where}: the replay tells each step and the board after it",
              told[:2 * moves] == expected)
        status, error = game.quit()
        check(f"{where}: the notice is said once", game.text().count(NOTICE) == 1)
        check(f"{where}: status 0 and nothing on standard error ({status}, {error!r})",
              status == 0 and error == "")
        check(f"{where}: nothing saved before the position changed", snapshot(folder) in (
            {}, {"game.lock": b""}))
        shutil.rmtree(state)

# The terminal's picture, as tmux shows the screen: the notice under the grid where there is
# room, and over its bottom rows on an 80 x 24 terminal (until the next key); and the grid of
# the opened game cell for cell (colours too) that of the same game played by its keys.
class Pane:
    def __init__(self, name, columns, rows, *options):
        self.state = tempfile.mkdtemp()
        self.tmux = ["tmux", "-L", f"netta-share-{os.getpid()}-{name}"]
        subprocess.run(self.tmux + [
            "-f", "/dev/null", "new-session", "-d", "-s", "game", "-x", str(columns), "-y",
            str(rows), f"env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm-256color "
            f"XDG_STATE_HOME='{self.state}' '{NETTA}' --terminal --lang=en {' '.join(options)}; "
            f"sleep 30"], check=True)

    def screen(self, colours=False):
        return subprocess.run(self.tmux + ["capture-pane", "-t", "game", "-p"] +
                              (["-e"] if colours else []), capture_output=True, text=True).stdout

    def keys(self, *keys):
        subprocess.run(self.tmux + ["send-keys", "-t", "game", *keys], check=True)

    def close(self):
        subprocess.run(self.tmux + ["kill-server"], capture_output=True)
        shutil.rmtree(self.state)


for columns, rows in ((100, 30), (80, 24)):
    opened = Pane(f"open-{columns}", columns, rows, "--open=4-1213")
    check(f"the picture at {columns}x{rows}: the notice and the board on screen at once",
          until(lambda: NOTICE in opened.screen() and "Turn" in opened.screen()))
    if columns == 100:
        played = Pane("played", columns, rows)
        until(lambda: "or 8)?" in played.screen())
        played.keys("4")
        until(lambda: "type its peg" in played.screen())
        played.keys("1", "2")
        until(lambda: "Turn  2" in played.screen() or "Turn 2" in played.screen())
        played.keys("1", "3")
        top = (rows - 24) // 2  # the grid's first pane line

        def grid(pane):
            return pane.screen(colours=True).splitlines()[top:top + 24]

        check("the picture at 100x30: the opened game's grid is the played game's, cell for cell",
              until(lambda: grid(opened) == grid(played)) and
              "Commands" in "".join(grid(opened)))
        played.close()
    opened.close()

# Over an unfinished saved game: the shared game's first move sets it aside, and
# --resume=previous brings it back.
state, folder = fresh_state(A)
game = Game(state, "--open=netta.html#game=4-1312")
check("over a saved game: the shared game opens", game.shows(NOTICE) and
      game.shows("Resumed: 4 discs, 2 moves."))
check("over a saved game: nothing is set aside before a move",
      sorted(os.listdir(folder)) == ["game", "game.lock"])
game.shows("type its peg")
game.type("32")
shared = kept_text("4-131232")
check("over a saved game: the shared game with its move is saved",
      until(lambda: open(folder + "/game").read() == shared))
status, error = game.quit()
check(f"over a saved game: status 0, the set-aside named with --resume=previous: {error!r}",
      status == 0 and "game.previous" in error and "--resume=previous" in error)
with open(folder + "/game.previous") as f:
    check("over a saved game: the saved game is set aside whole", f.read() == A)
game = Game(state, "--resume=previous")
check("--resume=previous: the saved game comes back", game.shows("Resumed: 4 discs, 1 move."))
game.quit()
files = {name: text.decode() for name, text in snapshot(folder).items() if name != "game.lock"}
check(f"--resume=previous: the saved game is the saved one again, the shared one set aside: "
      f"{files}", files.get("game") == A and list(files.values()).count(shared) == 1)
shutil.rmtree(state)

# Bad texts: the refusal and status 2; the state folder as it was, to the byte (not even the
# lock is made).
BAD = {
    "": "the share text is empty",
    "3-12": "the shared game does not start with its number of discs (2, 4, 6 or 8) and a '-'",
    "4-12ab": "character 5 of the shared game is not a peg (each move is two pegs, 1 to 3)",
    "4-121": "the last move of the shared game has no peg to put the disc on (character 5)",
    "4-1232": "move 2 of the shared game is from an empty peg",
    "4-121212": "move 3 of the shared game puts a larger disc onto a smaller one",
    "file:///tmp/netta.html": "not a shared game: an address must hold #game= followed by a "
                              "share text",
    "b4-12": "the shared game is written in a later form than this version of netta reads",
}
for text, refusal in BAD.items():
    state, folder = fresh_state(A)
    before = snapshot(state)
    status, out, error = run(state, "--open=" + text)
    check(f"--open={text!r}: status 2 and its refusal ({status}, {error!r})",
          status == 2 and error == f"netta: {refusal}\n" and out == "")
    check(f"--open={text!r}: the state folder as it was", snapshot(state) == before)
    shutil.rmtree(state)
state, folder = fresh_state(A)
done = subprocess.run([NETTA, "--open=4-23"], env=environment(state), capture_output=True,
                      timeout=DEADLINE)
check(f"a bad text in Japanese: {done.stderr.decode()!r}", done.returncode == 2 and
      done.stderr.decode() == "netta: 共有されたゲームの１手目は、円盤のない棒から動かしています\n")
shutil.rmtree(state)

# --share after a game, and the text it prints opens the same position.
state, folder = fresh_state()
game = Game(state)
game.shows("or 8)?")
game.type("4")
game.shows("type its peg")
game.type("131232")
until(lambda: os.path.exists(folder + "/game") and
      open(folder + "/game").read() == kept_text("4-131232"))
game.quit()
before = snapshot(state)
status, out, error = run(state, "--share")
check(f"--share after a game: its text, status 0 ({status}, {out!r}, {error!r})",
      status == 0 and out == "4-131232\n" and error == "")
check("--share: the state folder as it was", snapshot(state) == before)
game = Game(state, "--open=" + out.strip())
game.shows("type its peg")
game.type(F3)
model = Model(4)
for source, destination in ((1, 3), (1, 2), (3, 2)):
    model.move(source, destination)
check("--share's text opens the same position", game.shows(model.board(3)))
game.quit()
shutil.rmtree(state)

# A solved saved game is shared too; nothing, an empty game or a damaged file is not.
for name, kept, status_expected, said in (
        ("a solved game", kept_text("2-1212"), 0, ""),
        ("no saved game", None, 1, "there is no saved game to share"),
        ("a game of no moves", "netta game 1\ndiscs 4\nmoves 0\n", 1,
         "there is no saved game to share"),
        ("a damaged file", "netta game 1\ndiscs 4\nmoves 1\n2 3\n", 1,
         "line 4: a move from an empty peg")):
    state, folder = fresh_state(kept)
    before = snapshot(state)
    status, out, error = run(state, "--share")
    check(f"--share over {name}: status {status_expected} ({status}, {out!r}, {error!r})",
          status == status_expected and said in error and (out == "2-1212\n") == (status == 0))
    check(f"--share over {name}: the state folder as it was", snapshot(state) == before)
    shutil.rmtree(state)

sys.exit(1 if failures else 0)
