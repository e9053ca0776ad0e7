#!/usr/bin/env bash
# Makes the release package of one build with CPack, in a folder of its own, and
# compares the files it holds with the set it should hold:
#   check-package.sh BUILD_DIR VERSION win32|win64
set -euo pipefail
build="$1"; version="$2"; system="$3"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
if [ "$system" = win32 ]; then
  expected=(README.txt operations.md quenwick.exe quenwick-spy.exe quenwick-run.exe
            python/pyproject.toml python/_build/quenwick_build.py python/quenwick/__init__.py
            python/quenwick/_operations.py python/quenwick/_window.py python/quenwick/py.typed)
else
  expected=(README.txt operations.md)
fi
# The library and its header go in once the library is built.
if [ -f "$build/bin/quenwick.dll" ]; then expected+=(quenwick.dll quenwick.h); fi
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
