#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
"""Reads `tmux capture-pane -e -p` from stdin and prints the cells of one pane line, one a line:
column, glyph, foreground, background (RRGGBB, pNN for a palette index, - for the default).
With --discs, prints the discs that one pane column shows from top to bottom instead: D for
a white (resting) disc, L for a grey (lifted) one, each a run of its colour in the column's
eighths (a lower-eighth block shows its foreground below its background).

Usage: pane_cells.py LINE [FIRST LAST]   (0-based pane line and columns, LAST included)
       pane_cells.py --discs COLUMN
"""
import re
import sys
import unicodedata

ANSI16 = ["000000", "AA0000", "00AA00", "AA5500", "0000AA", "AA00AA", "00AAAA", "AAAAAA",
          "555555", "FF5555", "55FF55", "FFFF55", "5555FF", "FF55FF", "55FFFF", "FFFFFF"]


def sgr(params, state):
    values = [int(p) if p else 0 for p in params.split(";")] if params else [0]
    i = 0
    while i < len(values):
        v = values[i]
        if v == 0:
            state["fg"] = state["bg"] = "-"
            state["reverse"] = False
        elif v == 7:
            state["reverse"] = True
        elif v == 27:
            state["reverse"] = False
        elif v in (38, 48):
            key = "fg" if v == 38 else "bg"
            if i + 1 < len(values) and values[i + 1] == 2:
                state[key] = "%02X%02X%02X" % tuple(values[i + 2:i + 5])
                i += 4
            elif i + 1 < len(values) and values[i + 1] == 5:
                n = values[i + 2]
                state[key] = ANSI16[n] if n < 16 else "p%d" % n
                i += 2
        elif v == 39:
            state["fg"] = "-"
        elif v == 49:
            state["bg"] = "-"
        elif 30 <= v <= 37:
            state["fg"] = ANSI16[v - 30]
        elif 40 <= v <= 47:
            state["bg"] = ANSI16[v - 40]
        elif 90 <= v <= 97:
            state["fg"] = ANSI16[v - 90 + 8]
        elif 100 <= v <= 107:
            state["bg"] = ANSI16[v - 100 + 8]
        i += 1


def cells(line):
    state = {"fg": "-", "bg": "-", "reverse": False}
    out = []
    for token in re.finditer(r"\x1b\[([0-9;]*)m|\x1b[^m]*?[A-Za-z]|(.)", line):
        if token.group(2) is None:
            if token.group(0).endswith("m"):
                sgr(token.group(1), state)
            continue
        ch = token.group(2)
        fg, bg = state["fg"], state["bg"]
        if state["reverse"]:
            fg, bg = bg, fg
        out.append((ch, fg, bg))
        if unicodedata.east_asian_width(ch) in ("W", "F"):
            out.append(("", fg, bg))
    return out


def discs(lines, column):
    shown = []
    for line in lines:
        row = cells(line)
        ch, fg, bg = row[column] if column < len(row) else (" ", "-", "-")
        lower = ord(ch) - 0x2580 if "\u2581" <= ch <= "\u2587" else 0
        shown += [bg] * (8 - lower) + [fg] * lower
    out, previous = "", None
    for colour in shown:
        if colour != previous and colour in ("FFFFFF", "AAAAAA"):
            out += "D" if colour == "FFFFFF" else "L"
        previous = colour
    print(out)


def main():
    lines = sys.stdin.read().split("\n")
    if sys.argv[1] == "--discs":
        discs(lines, int(sys.argv[2]))
        return
    number = int(sys.argv[1])
    row = cells(lines[number]) if number < len(lines) else []
    first = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    last = int(sys.argv[3]) if len(sys.argv) > 3 else len(row) - 1
    for column in range(first, last + 1):
        ch, fg, bg = row[column] if column < len(row) else (" ", "-", "-")
        print(column, ch if ch.strip() else "_", fg, bg)


main()
