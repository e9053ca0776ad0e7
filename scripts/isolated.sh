#!/usr/bin/env bash
# Runs one test program on a desktop of its own, so test programs can run side by side:
#   isolated.sh NAME PROGRAM ARGS...   (PROGRAM a Windows program, or a .py test)
# It gets its own virtual screen and its own Wine prefix (a hard-linked copy of the
# project's prefix, made once in $QUENWICK_TEST_PREFIXES and reused; only the registry,
# which Wine rewrites, is a copy of its own), hence its own Wine server and desktop: the simulated client it starts is the
# only "AOL Frame25" it can see, and the pointer it moves is its own.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine-env.sh"
name="$1"; shift
base="$WINEPREFIX"
prefix="$QUENWICK_TEST_PREFIXES/$name"
mkdir -p "$QUENWICK_TEST_PREFIXES"

if [ ! -f "$prefix/.quenwick-iso" ] || [ "$base/system.reg" -nt "$prefix/.quenwick-iso" ]; then
  rm -rf "$prefix"
  cp -al "$base" "$prefix"
  for reg in system.reg user.reg userdef.reg; do
    [ -f "$prefix/$reg" ] && { rm -f "$prefix/$reg"; cp "$base/$reg" "$prefix/$reg"; }
  done
  touch "$prefix/.quenwick-iso"
fi
export WINEPREFIX="$prefix"

# A screen of its own: the first display number from 140 on that no screen uses, held
# by a claim file of ours while this runs (two of these starting at once never share).
xvfb=""
claim=""
for n in $(seq 140 400); do
  [ -e "/tmp/.X$n-lock" ] && continue
  if ( set -o noclobber; echo $$ > "/tmp/.quenwick-display-$n" ) 2>/dev/null; then
    claim="/tmp/.quenwick-display-$n"
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=":$n"
    for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
    if kill -0 "$xvfb" 2>/dev/null; then break; fi
    rm -f "$claim"; claim=""; xvfb=""
  fi
done
if [ -z "$xvfb" ]; then echo "isolated.sh: no free display for $name" >&2; exit 1; fi

# The Wine server and Wine's own processes are started away from this script's output,
# which ctest reads until every process holding it has ended.
wineserver -p </dev/null >/dev/null 2>&1 || true
wine wineboot.exe </dev/null >/dev/null 2>&1 || true

# A test written in Python runs in CPython on this machine, starting its Wine programs
# itself in this prefix and on this screen.
if [[ "$1" == *.py ]]; then
  python3 "$@"
else
  wine "$@"
fi
rc=$?

# The server was started persistent: it is ended with whatever the test left running.
wineserver -k >/dev/null 2>&1 || true
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
rm -f "$claim"
exit $rc
