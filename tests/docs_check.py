#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
"""The places that describe the game's options and keys say the same: `--help` (both
languages), both man pages, README.md and README.ja.md, and the key guide's own words.

- Options: every option the program takes (its getopt table) is in each of them, and none
  names an option the program does not take.
- Function keys: each names every function key the program handles (F1, F11...) and no other.
- Operations: the key guide's word for each operation key (4 to 9) is used for that key in
  each of them, in its language.

Prints each disagreement; exits 1 when there is one.
Usage: docs_check.py SOURCE_DIR NETTA
"""
import os
import re
import subprocess
import sys


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def help_text(netta, lang):
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANG"}
    env["LANG"] = lang
    return subprocess.run([netta, "--help"], env=env, capture_output=True, check=True).stdout.decode()


def main():
    source, netta = sys.argv[1], sys.argv[2]
    problems = []

    options_cpp = read(f"{source}/src/options/options.cpp")
    table = options_cpp[options_cpp.index("kLongOptions[]"):]
    table = table[:table.index("};")]
    options = set("--" + name for name in re.findall(r'\{"([a-z-]+)",', table))
    if not options:
        problems.append("no options found in src/options/options.cpp")

    # What the program handles as function keys, from the window's key translation.
    sdl = read(f"{source}/src/frontends/sdl/sdl_backend.cpp")
    fkeys = set("F" + n for n in re.findall(r"SDL_SCANCODE_F(\d+)\b", sdl))

    man_en = read(f"{source}/data/netta.6.in").replace("\\-", "-")
    man_ja = read(f"{source}/data/netta.ja.6.in").replace("\\-", "-")
    readme_en = read(f"{source}/README.md")
    readme_ja = read(f"{source}/README.ja.md")
    docs = {
        "--help": help_text(netta, "C"),
        "--help (Japanese)": help_text(netta, "ja_JP.UTF-8"),
        "netta.6": man_en,
        "netta.ja.6": man_ja,
        "README.md": readme_en,
        "README.ja.md": readme_ja,
    }

    def section(text, start, end):
        """The part of a man page from the section `start` to the next `.SH`."""
        begin = text.index(f".SH {start}")
        following = text.find(".SH", begin + 3)
        return text[begin:following if following >= 0 else None]

    # Where each document lists its options.
    listed = {
        "--help": re.findall(r"^  (--[a-z-]+)", docs["--help"], re.M),
        "--help (Japanese)": re.findall(r"^  (--[a-z-]+)", docs["--help (Japanese)"], re.M),
        "netta.6": re.findall(r"^\.BI? (--[a-z-]+)", section(man_en, "OPTIONS", ".SH"), re.M),
        "netta.ja.6": re.findall(r"^\.BI? (--[a-z-]+)", section(man_ja, "オプション", ".SH"), re.M),
        "README.md": re.findall(r"^\| `(--[a-z-]+)", readme_en, re.M),
        "README.ja.md": re.findall(r"^\| `(--[a-z-]+)", readme_ja, re.M),
    }
    for name, found in listed.items():
        found = set(found)
        for option in sorted(options - found):
            problems.append(f"{name} does not list {option}")
        for option in sorted(found - options):
            problems.append(f"{name} lists {option}, which the program does not take")

    for name, text in docs.items():
        named = set(re.findall(r"\bF(\d+)\b", text))
        named = set("F" + n for n in named)
        for key in sorted(fkeys - named):
            problems.append(f"{name} does not name {key}")
        for key in sorted(named - fkeys):
            problems.append(f"{name} names {key}, which the program does not handle")

    # The key guide's words for the operation keys, in both languages.
    guide = read(f"{source}/src/texts/texts.cpp")
    english = dict(re.findall(r"([4-9]): ([a-z][a-z ]*[a-z])", guide))
    japanese = {}
    for digit, word in re.findall(r"([４-９])：([^　\"、]+)", guide):
        japanese[str(ord(digit) - ord("０"))] = word
    if set(english) != set("456789") or set(japanese) != set("456789"):
        problems.append(f"the key guide's operations not found: {english} {japanese}")

    def entry(name, text, digit):
        """What a document says for one operation key."""
        if name.startswith("--help"):  # prose: every phrase that follows the digit
            full = chr(ord("０") + int(digit))
            return " / ".join(re.findall(rf"(?:^|[ ,、])(?:{digit}|{full})[ ：:]([^,、\n]*)", text, re.M))
        if name.startswith("README"):
            match = re.search(rf"^\|[^|]*\| {digit} \| ([^|]*)\|", text, re.M)
        else:
            match = re.search(rf"^\.B {digit}\n([^\n]*)", text, re.M)
        return match.group(1) if match else ""

    for name, text in docs.items():
        words = japanese if "ja" in name or "Japanese" in name else english
        for digit, word in sorted(words.items()):
            said = entry(name, text, digit)
            if word.lower() not in said.lower():
                problems.append(f"{name} says of key {digit} {said.strip()!r}; the key guide says {word!r}")

    for problem in problems:
        print(problem)
    print(f"{len(options)} options, function keys {sorted(fkeys)}, operations 4-9: "
          f"{len(problems)} disagreements")
    return 1 if problems else 0


sys.exit(main())
