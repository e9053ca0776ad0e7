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
            python/quenwick/_operations.py python/quenwick/_window.py python/quenwick/py.typed)
else
  expected=(README.txt LICENSE.txt operations.md)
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
# The wheel made from the package's python folder, as pip makes it there, carries the
# licence beside the package's metadata.
if [ "$system" = win32 ]; then
  (cd "$out" && cmake -E tar xf "$zip")
  wheel=$(cd "$out/python" && python3 -c 'import sys; sys.path.insert(0, "_build"); import quenwick_build; print(quenwick_build.build_wheel(sys.argv[1]))' "$out")
  if ! python3 -c 'import sys, zipfile; names = zipfile.ZipFile(sys.argv[1]).namelist(); sys.exit(0 if any(n.endswith(".dist-info/licenses/LICENSE") for n in names) else 1)' "$out/$wheel"; then
    echo "the wheel $wheel holds no licence"; exit 1
  fi
  echo "the wheel $wheel holds the licence"
fi
