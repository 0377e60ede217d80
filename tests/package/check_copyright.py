#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
"""Checks debian/copyright against what REUSE reads from the files.

The SPDX lines atop the files and .reuse/dep5 are where licence and
copyright are written; debian/copyright says the same in Debian's words.
For every file of the project `reuse spdx` names, the last Files paragraph
of debian/copyright that matches it must give the same licence (under its
Debian short name) and the same copyright holders; every Files paragraph
must match a file, and every licence named must have its text once.
Exits 1 and names each difference.
"""
import fnmatch
import re
import subprocess
import sys
from pathlib import Path

# SPDX identifiers in the files, and the short names Debian's copyright
# format gives the same licences.
DEBIAN_NAMES = {"GPL-3.0-or-later": "GPL-3+", "FSFAP": "FSFAP"}


def paragraphs(text):
    """deb822 paragraphs as dicts; continuation lines are kept, joined by newlines."""
    result = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields, key = {}, None
        for line in block.splitlines():
            if line.startswith("#"):
                continue
            if line[:1] in (" ", "\t") and key:
                fields[key] += "\n" + line.strip()
            else:
                key, _, value = line.partition(":")
                fields[key] = value.strip()
        result.append(fields)
    return result


def reuse_files(root):
    """{path: (licences, copyright holders)} as REUSE sees the project."""
    out = subprocess.run(["reuse", "--root", str(root), "spdx"], check=True, capture_output=True, text=True).stdout
    files = {}
    for block in out.split("\n\n"):
        name = re.search(r"^FileName: \./(.*)$", block, re.M)
        if not name:
            continue
        licences = set(re.findall(r"^LicenseInfoInFile: (.*)$", block, re.M))
        holders = set()
        for text in re.findall(r"^FileCopyrightText: <text>(.*?)</text>", block, re.M | re.S):
            for line in text.splitlines():
                line = re.sub(r"^(SPDX-FileCopyrightText:|Copyright(\s*\(C\))?)\s*", "", line.strip())
                if line:
                    holders.add(line)
        files[name.group(1)] = (licences, holders)
    return files


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    stanzas = paragraphs((root / "debian/copyright").read_text(encoding="utf-8"))
    header, rest = stanzas[0], stanzas[1:]
    problems = []
    if not header.get("Format", "").startswith("https://www.debian.org/doc/packaging-manuals/copyright-format/1.0"):
        problems.append("debian/copyright does not start with the Format line of copyright-format 1.0")
    files_stanzas = [s for s in rest if "Files" in s]
    licence_texts = [s["License"].split("\n")[0] for s in rest if "Files" not in s]

    used = set()
    matched = [False] * len(files_stanzas)
    for path, (licences, holders) in sorted(reuse_files(root).items()):
        stanza = None
        for i, candidate in enumerate(files_stanzas):
            if any(fnmatch.fnmatchcase(path, pattern) for pattern in candidate["Files"].split()):
                stanza, index = candidate, i
        if stanza is None:
            problems.append(f"{path}: no Files paragraph matches")
            continue
        matched[index] = True
        wanted = " and ".join(sorted(DEBIAN_NAMES.get(l, "?" + l) for l in licences))
        given = stanza["License"].split("\n")[0]
        used.add(given)
        if wanted != given:
            problems.append(f"{path}: its SPDX lines say {sorted(licences)}, debian/copyright says {given}")
        given_holders = {line.strip() for line in stanza["Copyright"].splitlines() if line.strip()}
        if holders != given_holders:
            problems.append(f"{path}: copyright {sorted(holders)} in the file, {sorted(given_holders)} in debian/copyright")
    for stanza, hit in zip(files_stanzas, matched):
        if not hit:
            problems.append(f"Files: {stanza['Files']} wins for no file")
    for name in used:
        if licence_texts.count(name) != 1:
            problems.append(f"licence {name} has {licence_texts.count(name)} texts in debian/copyright, not one")
    for name in set(licence_texts) - used:
        problems.append(f"licence {name} has a text but no file under it")

    for problem in problems:
        print(problem, file=sys.stderr)
    print(f"debian/copyright: {len(problems)} differences from the SPDX lines and .reuse/dep5")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
