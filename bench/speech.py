#!/usr/bin/env python3
"""Seconds of speech the screen-reader lines cost a listener: the least-moves game of 4 and of
8 discs played through --screen-reader on a pty, in Japanese and in English, each key typed
once the lines of the previous one have been written; every line spoken by espeak-ng at 175
words a minute (Japanese through a kana reading made by kakasi, full-width digits as ASCII
ones) and its length taken from the sound espeak-ng writes.

Prints, for each game: the moves, the seconds of the opening (the question until the first
prompt), the median seconds of one lift's and one put's lines, the mean per move, the closing
(the completion line and rating after the last put's reply), and the whole game from the
question to the completion line.

Usage: speech.py NETTA [--verbosity=full]
"""
import os
import pty
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import wave

QUIET = 0.3  # seconds without output: the game has written what the key asked for
FULL_WIDTH = str.maketrans("０１２３４５６７８９", "0123456789")


def read_until_quiet(master):
    seen = b""
    while True:
        ready, _, _ = select.select([master], [], [], QUIET)
        if not ready:
            return seen
        try:
            chunk = os.read(master, 65536)
        except OSError:
            return seen
        if not chunk:
            return seen
        seen += chunk


def lines_of(data):
    return [line for line in data.decode("utf-8", "replace").replace("\a", "").split("\r\n") if line]


def solution(pairs, source, target):
    """The least-moves keys: each pair moved as one disc of the classic tower, twice."""
    if pairs == 0:
        return []
    spare = 6 - source - target
    return (solution(pairs - 1, source, spare) + [(source, target)] * 2 +
            solution(pairs - 1, spare, target))


speech_cache = {}


def seconds(line, language, scratch):
    """The length of `line` spoken by espeak-ng at 175 words a minute."""
    key = (line, language)
    if key in speech_cache:
        return speech_cache[key]
    text = line
    if language == "ja":
        text = subprocess.run(["kakasi", "-i", "utf8", "-o", "utf8", "-JH", "-KH"], input=line.encode(),
                              capture_output=True, check=True).stdout.decode()
        text = text.translate(FULL_WIDTH)
    subprocess.run(["espeak-ng", "-v", "ja" if language == "ja" else "en", "-s", "175", "-w", scratch,
                    "--", text], check=True, capture_output=True)
    with wave.open(scratch) as sound:
        length = sound.getnframes() / sound.getframerate()
    speech_cache[key] = length
    return length


def spoken(lines, language, scratch):
    return sum(seconds(line, language, scratch) for line in lines)


def game(netta, language, discs, extra, scratch):
    state = tempfile.mkdtemp(prefix="netta-speech-")
    pid, master = pty.fork()
    if pid == 0:
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["TERM"] = "dumb"
        env["XDG_STATE_HOME"] = state
        os.execve(netta, [netta, "--screen-reader", "--mute", "--lang=" + language, *extra], env)
    try:
        opening = lines_of(read_until_quiet(master))
        os.write(master, str(discs).encode())
        opening += lines_of(read_until_quiet(master))
        lifts, puts = [], []
        for source, target in solution(discs // 2, 1, 3):
            os.write(master, str(source).encode())
            lifts.append(lines_of(read_until_quiet(master)))
            os.write(master, str(target).encode())
            puts.append(lines_of(read_until_quiet(master)))
    finally:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
        os.close(master)
    # The last put's lines after its first are the game's end (the completion and rating).
    closing = puts[-1][1:]
    puts[-1] = puts[-1][:1]
    lift_s = [spoken(lines, language, scratch) for lines in lifts]
    put_s = [spoken(lines, language, scratch) for lines in puts]
    opening_s = spoken(opening, language, scratch)
    closing_s = spoken(closing, language, scratch)
    moves = len(lifts)
    return {
        "moves": moves,
        "opening": opening_s,
        "closing": closing_s,
        "lift": statistics.median(lift_s),
        "put": statistics.median(put_s),
        "per move": (sum(lift_s) + sum(put_s)) / moves,
        "game": opening_s + sum(lift_s) + sum(put_s) + closing_s,
        "example": (lifts[1], puts[1]),
    }


def main():
    netta = sys.argv[1]
    extra = sys.argv[2:]
    handle, scratch = tempfile.mkstemp(suffix=".wav")
    os.close(handle)
    print(f"{'game':<14}{'moves':>6}{'opening s':>11}{'lift s':>8}{'put s':>7}{'per move s':>12}"
          f"{'closing s':>11}{'whole game':>12}")
    for language in ("ja", "en"):
        for discs in (4, 8):
            r = game(netta, language, discs, extra, scratch)
            whole = f"{int(r['game'] // 60)}:{r['game'] % 60:04.1f}"
            print(f"{language + ', ' + str(discs) + ' discs':<14}{r['moves']:>6}{r['opening']:>11.1f}"
                  f"{r['lift']:>8.1f}{r['put']:>7.1f}{r['per move']:>12.1f}{r['closing']:>11.1f}"
                  f"{whole:>12}")
            print("    second move heard as:", " / ".join(r["example"][0] + r["example"][1]))
    os.remove(scratch)


main()
