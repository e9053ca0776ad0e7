#!/usr/bin/env bash
# Makes the release package of one build with CPack, in a folder of its own, and
# compares the files it holds with the set it should hold:
#   check-package.sh BUILD_DIR VERSION win32|win64
set -euo pipefail
build="$1"; version="$2"; system="$3"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
if [ "$system" = win32 ]; then
  expected=(README.txt LICENSE.txt operations.md quenwick.exe quenwick-spy.exe quenwick-run.exe
            python/pyproject.toml python/_build/quenwick_build.py python/quenwick/__init__.py
            python/quenwick/_operations.py python/quenwick/_window.py python/quenwick/_events.py
            python/quenwick/py.typed)
else
  expected=(README.txt LICENSE.txt operations.md)
fi
# The library, its header and what a program links it with go in once the library is built.
if [ -f "$build/bin/quenwick.dll" ]; then
  expected+=(quenwick.dll quenwick.h libquenwick.dll.a quenwick.lib quenwick.def)
fi
(cd "$build" && cpack -G ZIP -B "$out" >/dev/null)
zip="$out/quenwick-$version-$system.zip"
[ -f "$zip" ] || { echo "no package $zip"; ls "$out"; exit 1; }
actual=$(cd "$out" && cmake -E tar tf "$zip" | sed 's#^\./##' | grep -v '/$' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
echo "package quenwick-$version-$system.zip holds:"
echo "$actual" | sed 's/^/  /'
if [ "$actual" != "$wanted" ]; then
  echo "expected:"; echo "$wanted" | sed 's/^/  /'
  exit 1
fi
echo "package contents as expected"
# Its README.txt is true of it: its list of what is in the package is the package's
# files (the python folder as one), and every file the text names is in it.
(cd "$out" && cmake -E tar xf "$zip" README.txt)
python3 - "$out/README.txt" $(echo "$actual" | tr '\n' ' ') <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
files = sys.argv[2:]
top = sorted({f.split("/")[0] + ("\\" if "/" in f else "") for f in files})
listed = re.search(r"What is in this package\n-+\n(.*?)\n\n", text, re.S)
if not listed:
    sys.exit("README.txt has no list of what is in the package")
names = sorted(line.split()[0] for line in listed.group(1).splitlines() if line.startswith("  ") and
               not line.startswith("   "))
if names != top:
    sys.exit("README.txt lists %s\nthe package holds %s" % (names, top))
named = set(re.findall(r"\b(?:lib)?[\w-]+\.(?:dll\.a|exe|dll|h|lib|def|md|txt)\b", text))
missing = sorted(n for n in named if n not in files)
if missing:
    sys.exit("README.txt names what the package does not hold: %s" % missing)
print("README.txt names what the package holds, and only that")
PY
# The wheel made from the package's python folder, as pip makes it there, carries the
# licence beside the package's metadata.
if [ "$system" = win32 ]; then
  (cd "$out" && cmake -E tar xf "$zip")
  wheel=$(cd "$out/python" && python3 -c 'import sys; sys.path.insert(0, "_build"); import quenwick_build; print(quenwick_build.build_wheel(sys.argv[1]))' "$out")
  if ! python3 -c 'import sys, zipfile; names = zipfile.ZipFile(sys.argv[1]).namelist(); sys.exit(0 if any(n.endswith(".dist-info/licenses/LICENSE") for n in names) else 1)' "$out/$wheel"; then
    echo "the wheel $wheel holds no licence"; exit 1
  fi
  echo "the wheel $wheel holds the licence"
  if ! python3 -c 'import sys, zipfile; sys.exit(0 if "quenwick/quenwick-run.exe" in zipfile.ZipFile(sys.argv[1]).namelist() else 1)' "$out/$wheel"; then
    echo "the wheel $wheel does not carry quenwick-run.exe"; exit 1
  fi
  echo "the wheel $wheel carries quenwick-run.exe"
fi
