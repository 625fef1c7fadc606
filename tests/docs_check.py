#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
"""The places that describe the game's options and keys say the same: `--help` (both
languages), both man pages, README.md and README.ja.md, and the key guide's own words.

- Options: every option the program takes (its getopt table) is in each of them, and none
  names an option the program does not take.
- Function keys: each names every function key the program handles (F1, F11...) and no other.
- Commands: the glossary's name for each command key (4 to 9) is what the menu and the key
  guide show and what each of them says for that key, in its language.
- The destination prompt: each says that 4 to 9 and the lifted disc's own peg only beep.
- Names: no text of a language uses a word the glossary (docs/glossary.md) lists to avoid in
  it: the game's tables, `--help`, the man pages, the metainfo, the READMEs (README.md up to its page's
  section, which quotes the page) and the web page, less the page's known deviations listed below.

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


# What the page still says otherwise than the glossary, to be put right in web/shell.html and
# then taken off this list (the check fails for an entry that is no longer needed).
PAGE_DEVIATIONS = set()


def glossary_tables(text):
    """The glossary's things (thing, English, Japanese, English words to avoid, Japanese words
    to avoid) and its commands (key: (English, Japanese))."""
    def rows(section):
        part = text[text.index(f"## {section}"):]
        following = part.find("\n## ", 3)
        part = part[:following if following >= 0 else None]
        return [[cell.strip() for cell in line.strip().strip("|").split("|")]
                for line in part.splitlines()[1:]
                if line.startswith("|") and not line.startswith("|---")][1:]
    things = []
    for row in rows("Things"):
        avoid = [[w.strip() for w in cell.split(";") if w.strip()] for cell in row[3:5]]
        things.append((row[0], row[1], row[2], avoid[0], avoid[1]))
    commands = {row[0]: (row[1], row[2]) for row in rows("Commands")}
    return things, commands


def page_texts(html):
    """What the web page shows or says: its markup's text and labels, and the strings of its
    script (not its comments, nor its code's own names)."""
    html = re.sub(r"<style.*?</style>|<!--.*?-->", " ", html, flags=re.S)
    said = []
    for script in re.findall(r"<script[^>]*>(.*?)</script>", html, flags=re.S):
        said += [m[1] for m in re.findall(r"([\"'])((?:(?!\1)[^\\\n]|\\.)*)\1", script)]
    html = re.sub(r"<script.*?</script>", " ", html, flags=re.S)
    said += re.findall(r'(?:aria-label|title|alt)="([^"]*)"', html)
    said.append(re.sub(r"<[^>]*>", " ", html))
    return "\n".join(said)


def avoided(word, text, name):
    """Whether `text` uses `word` instead of `name`: a Latin word as a whole word, case aside;
    a Japanese one anywhere but where it begins `name` (ブラウザ in ブラウザー, ビープ in ビープ音)."""
    if re.fullmatch(r"[ -~]+", word):
        return re.search(rf"(?<![A-Za-z]){re.escape(word)}(?![A-Za-z])", text, re.I) is not None
    return any(not text.startswith(name, m.start()) for m in re.finditer(re.escape(word), text))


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

    glossary = read(f"{source}/docs/glossary.md")
    things, commands = glossary_tables(glossary)
    english = {key: names[0] for key, names in commands.items() if key in "456789"}
    japanese = {key: names[1] for key, names in commands.items() if key in "456789"}
    if set(english) != set("456789"):
        problems.append(f"the glossary's commands 4-9 not found: {sorted(commands)}")

    # The menu and the key guide show those names.
    tables = read(f"{source}/src/texts/texts.cpp")
    ja_table = tables[tables.index("kJapanese = {{"):tables.index("kEnglish = {{")]
    en_table = tables[tables.index("kEnglish = {{"):]
    en_table = en_table[:en_table.index("}};")]
    entries = lambda table: dict(re.findall(r'\{Text::(\w+), "((?:[^"\\]|\\.)*)"\}', table))
    ja_texts, en_texts = entries(ja_table), entries(en_table)
    guide_en = " ".join(en_texts.get(n, "") for n in ("GuideOperations", "GuideMoreOperations"))
    guide_ja = " ".join(ja_texts.get(n, "") for n in ("GuideOperations", "GuideMoreOperations"))
    guide_under = " ".join(ja_texts.get(n, "") for n in ("GuideOperationsUnder", "GuideMoreOperationsUnder"))
    for digit in "456789":
        full = chr(ord("０") + int(digit))
        for where, text in (("the English key guide", guide_en), ("the key guide's English lines", guide_under)):
            if f"{digit}: {english.get(digit)}" not in text:
                problems.append(f"{where} does not say {digit}: {english.get(digit)!r}")
        if f"{full}：{japanese.get(digit)}" not in guide_ja:
            problems.append(f"the key guide does not say {full}：{japanese.get(digit)!r}")
        if digit in "56789":
            menu = f"Menu{digit}"
            if en_texts.get(menu, "").lower() != f"{digit}: {english.get(digit)}":
                problems.append(f"the English menu says {en_texts.get(menu)!r}, not {digit}: {english.get(digit)!r}")
            if ja_texts.get(menu) != f"{full}：{japanese.get(digit)}":
                problems.append(f"the menu says {ja_texts.get(menu)!r}, not {full}：{japanese.get(digit)!r}")

    def entry(name, text, digit):
        """What a document says for one command key."""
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
                problems.append(f"{name} says of key {digit} {said.strip()!r}; the glossary says {word!r}")

    # No text uses a name the glossary says to avoid. README.md is read up to its section on the
    # page, which quotes the page's texts; the page's English and Japanese are both read.
    page = page_texts(read(f"{source}/web/shell.html"))
    metainfo = read(f"{source}/data/netta.metainfo.xml.in")
    english_texts = {
        "the English table": "\n".join(en_texts.values()),
        "the Japanese table's English lines": "\n".join(ja_texts.values()),
        "--help": docs["--help"],
        "netta.6": man_en,
        "README.md": readme_en[:readme_en.index("## In a browser")],
        "web/shell.html": page,
        "the metainfo": metainfo,
    }
    japanese_texts = {
        "the Japanese table": "\n".join(ja_texts.values()),
        "--help (Japanese)": docs["--help (Japanese)"],
        "netta.ja.6": man_ja,
        "README.ja.md": readme_ja,
        "web/shell.html": page,
        "the metainfo": metainfo,
    }
    found = set()
    for texts, column in ((english_texts, 3), (japanese_texts, 4)):
        for thing in things:
            for word in thing[column]:
                for name, text in texts.items():
                    if avoided(word, text, thing[column - 2]):
                        found.add((name, word))
                        if (name, word) not in PAGE_DEVIATIONS:
                            problems.append(f"{name} says {word!r} for {thing[0]}; the glossary says "
                                            f"{thing[1 if column == 3 else 2]!r}")
    # Each says what the destination prompt does with 4 to 9 and with the lifted disc's own
    # peg: a beep, nothing more (0 and the other keys put the disc back, checked above).
    rule = re.compile(r"(4-9|4 to 9|４〜９|4〜9)[\s\S]{0,80}?(own peg|持ち上げた棒)[\s\S]{0,80}?(beep|ビープ)")
    for name, text in {**docs, "web/shell.html": page}.items():
        if not rule.search(text):
            found.add((name, "destination rule"))
            if (name, "destination rule") not in PAGE_DEVIATIONS:
                problems.append(f"{name} does not say that 4 to 9 and the lifted disc's own peg only beep")

    for deviation in sorted(PAGE_DEVIATIONS - found):
        problems.append(f"{deviation} is listed as a deviation of the page but is gone: take it off the list")

    for problem in problems:
        print(problem)
    print(f"{len(options)} options, function keys {sorted(fkeys)}, commands 4-9, glossary: "
          f"{len(problems)} disagreements")
    return 1 if problems else 0


sys.exit(main())
