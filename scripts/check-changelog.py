#!/usr/bin/env python3
"""Holds CHANGELOG.md to the project's version:

    check-changelog.py SOURCE_DIR VERSION

The change log begins with "Unreleased", and its latest release is VERSION (the one of
`project(... VERSION ...)` in CMakeLists.txt), with a date; every release's heading is
"## X.Y.Z — YYYY-MM-DD", newest first. Standard library only."""
import os
import re
import sys


def main():
    source, version = sys.argv[1:3]
    with open(os.path.join(source, "CHANGELOG.md"), encoding="utf-8") as f:
        headings = [line.rstrip("\n") for line in f if line.startswith("## ")]
    if not headings or headings[0] != "## Unreleased":
        sys.exit("CHANGELOG.md: its first heading is not \"## Unreleased\": %s" % headings[:1])
    releases = []
    for heading in headings[1:]:
        m = re.fullmatch(r"## (\d+\.\d+\.\d+) — (\d{4}-\d{2}-\d{2})", heading)
        if not m:
            sys.exit("CHANGELOG.md: a release heading not of the form \"## X.Y.Z — YYYY-MM-DD\": " + heading)
        releases.append((tuple(int(n) for n in m.group(1).split(".")), m.group(2)))
    if not releases:
        sys.exit("CHANGELOG.md: no release")
    latest = ".".join(str(n) for n in releases[0][0])
    if latest != version:
        sys.exit("CHANGELOG.md: its latest release is %s, the project's version %s" % (latest, version))
    if releases != sorted(releases, reverse=True):
        sys.exit("CHANGELOG.md: the releases are not newest first")
    print("CHANGELOG.md's latest release is the project's version, %s (%s)" % (latest, releases[0][1]))


if __name__ == "__main__":
    main()
