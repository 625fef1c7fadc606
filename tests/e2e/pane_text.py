#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
"""Compares the text of the 80 x 24 grid in `tmux capture-pane -p` (stdin) with the text rows in
FILE (one a line, as the game's screen holds them): every row must show the same characters,
where the graphics' block characters under blank cells count as blanks. Exit status 0 when they
agree; otherwise the first row that differs is printed.

Usage: pane_text.py TOP LEFT FILE   (the grid's top pane line and left column, 0-based)
"""
import sys


def plain(text):
    """The row with the graphics' block characters (U+2580-U+259F) as blanks, right-trimmed."""
    return "".join(" " if 0x2580 <= ord(ch) <= 0x259F else ch for ch in text).rstrip()


def main():
    top, left, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    pane = sys.stdin.read().split("\n")
    with open(path, encoding="utf-8") as file:
        rows = file.read().split("\n")[:24]
    for number, want in enumerate(rows):
        line = pane[top + number] if top + number < len(pane) else ""
        # Left of the grid the pane is blank; a full-width character is one character here, as
        # in the rows given.
        got = plain(line[left:]) if plain(line[:left]) == "" else "(text left of the grid) " + line
        if got != plain(want):
            print("row %d: %r, expected %r" % (number, got, plain(want)))
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
