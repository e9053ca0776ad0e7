#!/usr/bin/env python3
"""Holds the README's layout table to the tree:

    check-layout.py SOURCE_DIR

Every folder or file the table names is there, and every folder of the repository's top
and of src/ (the tracked ones: git's list, or the tree without build output) has its row.
Standard library only."""
import os
import re
import subprocess
import sys

# What the build and the demo leave, never part of the repository.
UNTRACKED = {"build", "dist", "demo-out"}


def tracked_folders(source):
    """The top's folders and src's, as git tracks them (or as the tree has them)."""
    try:
        files = subprocess.run(["git", "ls-files"], cwd=source, capture_output=True, text=True,
                               check=True).stdout.split()
    except (OSError, subprocess.CalledProcessError):
        files = [os.path.relpath(os.path.join(d, f), source) for d, _, fs in os.walk(source) for f in fs]
    folders = set()
    for path in files:
        parts = path.replace(os.sep, "/").split("/")
        if len(parts) > 1 and not parts[0].startswith(".") and parts[0] not in UNTRACKED:
            folders.add(parts[0] + "/")
            if parts[0] == "src" and len(parts) > 2:
                folders.add("src/" + parts[1] + "/")
    return folders


def main():
    source = sys.argv[1]
    with open(os.path.join(source, "README.md"), encoding="utf-8") as f:
        text = f.read()
    table = re.search(r"^## Layout\n\n\| folder \| what \|\n\|---\|---\|\n((?:\|.*\n)+)", text, re.M)
    if not table:
        sys.exit("README.md has no layout table")
    named = [m.group(1) for m in re.finditer(r"^\| `([^`]+)` \|", table.group(1), re.M)]
    missing = [n for n in named if not os.path.exists(os.path.join(source, n))]
    if missing:
        sys.exit("README.md's layout names what is not there: %s" % missing)
    rows = {n.rstrip("/") + "/" for n in named}
    covered = lambda folder: folder in rows or any(r.startswith(folder) for r in rows)
    unnamed = sorted(f for f in tracked_folders(source) if not covered(f) and f != "src/")
    if unnamed:
        sys.exit("README.md's layout has no row for: %s" % unnamed)
    print("README.md's layout names %d places, each there, and every folder has its row" % len(named))


if __name__ == "__main__":
    main()
