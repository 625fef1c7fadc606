# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
"""Finds spaces that split Japanese text: a blank between two Japanese characters, or after
、 or 。 (what a line break inside a Japanese sentence turns into once a reader joins the
lines). The game's name, ミルフの ネッタ, keeps its space.

Usage: japanese_spaces.py text FILE     a rendered text (a man page through man -l)
       japanese_spaces.py metainfo FILE  the Japanese texts of an AppStream listing, with
                                         whitespace collapsed as software centres show them
Prints each fault and exits 1 when there is one.
"""
import re
import sys
import xml.etree.ElementTree as ElementTree

JAPANESE = '\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef'
SPLIT = re.compile(f'[{JAPANESE}] +[{JAPANESE}]|[、。] ')
NAME = 'ミルフの ネッタ'
LANG = '{http://www.w3.org/XML/1998/namespace}lang'


def faults(text):
    return [m.group(0) for m in SPLIT.finditer(text.replace(NAME, 'ミルフのネッタ'))]


def main():
    kind, path = sys.argv[1], sys.argv[2]
    if kind == 'text':
        texts = open(path, encoding='utf-8').read().splitlines()
    else:
        texts = [' '.join(''.join(element.itertext()).split())
                 for element in ElementTree.parse(path).iter() if element.get(LANG) == 'ja']
    found = [(text.strip(), fault) for text in texts for fault in faults(text)]
    for text, fault in found:
        print(f'{path}: "{fault}" in: {text}')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
