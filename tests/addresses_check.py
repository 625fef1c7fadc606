#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
"""Every web and mail address in the source tree is one that exists and that the project can
vouch for: listed in tests/addresses.txt with what it is, a loopback address a test serves
itself, or a name RFC 2606 reserves so that it reaches no one (example.org, *.invalid...). An
address made up for a home, a bug tracker or a contact that nobody has set up fails.

Web addresses are looked for in every file, binary ones included; mail addresses where they
stand in angle brackets, as Debian's fields and the listing's contact write them. The build
folder and git's own are left out.

Usage: addresses_check.py SOURCE_DIR [BUILD_DIR]   the tree; prints each unknown address
       addresses_check.py --self-test              the check on made-up trees, known results
"""
import os
import re
import sys
import tempfile
from urllib.parse import urlsplit

WEB = re.compile(rb"https?://[A-Za-z0-9][A-Za-z0-9.-]*(?::[0-9]+)?(?:/[!#-&*-;=?-Z_a-z~]*)?")
MAIL = re.compile(rb"<([A-Za-z0-9._%+-]+@[A-Za-z0-9][A-Za-z0-9.-]*)>")
RESERVED_DOMAINS = ("example.com", "example.net", "example.org")
RESERVED_TLDS = ("example", "invalid", "test", "localhost")
LOOPBACK = ("127.0.0.1", "localhost", "::1")
SKIPPED_DIRS = {".git", "node_modules"}


def reserved(host):
    host = host.lower().rstrip(".")
    if host in LOOPBACK:
        return True
    if any(host == d or host.endswith("." + d) for d in RESERVED_DOMAINS):
        return True
    return host.rsplit(".", 1)[-1] in RESERVED_TLDS


def read_listed(path):
    """The listed addresses: each line an address, then what it is."""
    listed = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                address, _, what = line.strip().partition(" ")
                if not what.strip():
                    raise SystemExit(f"{path}: {address} says not what it is")
                listed.add(address)
    return listed


def addresses(data):
    for match in WEB.finditer(data):
        yield "web", match.group().decode("latin-1").rstrip(".,;:")
    for match in MAIL.finditer(data):
        yield "mail", match.group(1).decode("latin-1")


def unknown_addresses(tree, listed, build_dir=None):
    """(path, address) for every address in the tree that is neither listed nor reserved."""
    skipped = {os.path.realpath(os.path.join(tree, "build"))}
    if build_dir:
        skipped.add(os.path.realpath(build_dir))
    found = []
    for top, dirs, files in os.walk(tree):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS
                         and os.path.realpath(os.path.join(top, d)) not in skipped)
        for name in sorted(files):
            path = os.path.join(top, name)
            if os.path.islink(path):
                continue
            with open(path, "rb") as f:
                data = f.read()
            for kind, address in addresses(data):
                if address in listed:
                    continue
                host = urlsplit(address).hostname if kind == "web" else address.rpartition("@")[2]
                if host and reserved(host):
                    continue
                found.append((os.path.relpath(path, tree), address))
    return found


def self_test():
    # Addresses put together here, so that the tree's own check does not meet them whole.
    web, at = "https" + "://", "@"
    listed_line = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/ DEP-5\n"
    cases = [
        # (what, {file: text or bytes}, the unknown addresses expected)
        ("a home nobody set up", {"debian/control": f"Homepage: {web}github.com/nettapuzzle/netta\n"},
         [f"{web}github.com/nettapuzzle/netta"]),
        ("a made-up mail domain", {"debian/changelog": f" -- N <netta{at}nettapuzzle.github.io>  x\n"},
         [f"netta{at}nettapuzzle.github.io"]),
        ("plain http, in a sentence", {"README.md": "See http" + "://netta.games/, then.\n"},
         ["http" + "://netta.games/"]),
        ("in a binary file", {"data/x.png": b"\x89PNG\x00tEXt" + f"{web}shots.invalid.com/a.png".encode() + b"\x00"},
         [f"{web}shots.invalid.com/a.png"]),
        ("a look-alike of a reserved name", {"a.txt": f"{web}example.org.attacker.net/ {web}notexample.com/"},
         [f"{web}example.org.attacker.net/", f"{web}notexample.com/"]),
        ("a listed address with more after it", {"a.txt": listed_line.split()[0] + "extra"},
         [listed_line.split()[0] + "extra"]),
        ("reserved and loopback names", {"a.txt": f"{web}netta.example.org/ {web}x.invalid/ http://127.0.0.1:8000/p "
                                          f"http://localhost/ <packager{at}netta.example.org> <a{at}b.test>"}, []),
        ("the listed address", {"debian/copyright": "Format: " + listed_line.split()[0] + "\n"}, []),
        ("build and git folders left out", {"build/CMakeCache.txt": f"{web}cmake.org/", ".git/config": f"{web}a.com/",
                                            "obj/x.txt": f"{web}b.com/"}, []),
    ]
    failures = 0
    for what, files, expected in cases:
        with tempfile.TemporaryDirectory() as tree:
            for name, text in files.items():
                path = os.path.join(tree, name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as f:
                    f.write(text if isinstance(text, bytes) else text.encode())
            list_path = os.path.join(tree, "addresses.txt")
            with open(list_path, "w", encoding="utf-8") as f:
                f.write(listed_line)
            got = sorted(a for _, a in unknown_addresses(tree, read_listed(list_path), os.path.join(tree, "obj")))
        ok = got == sorted(expected)
        failures += not ok
        print(f"{'ok' if ok else 'FAILED'}: {what}" + ("" if ok else f": found {got}, expected {sorted(expected)}"))
    return 1 if failures else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    tree = sys.argv[1]
    found = unknown_addresses(tree, read_listed(os.path.join(tree, "tests", "addresses.txt")),
                              sys.argv[2] if len(sys.argv) > 2 else None)
    for path, address in found:
        print(f"{path}: {address} is not a known address (tests/addresses.txt) nor a reserved name")
    print(f"{len(found)} unknown addresses")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
