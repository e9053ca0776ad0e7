#!/usr/bin/env bash
# Runs a Windows program in one of the project's other Wine prefixes:
#   in-prefix.sh NAME PROGRAM ARGS...   (the prefix NAME among the tests' prefixes)
set -uo pipefail
source "$(dirname "$0")/wine-env.sh"
name="$1"; shift
export WINEPREFIX="$QUENWICK_TEST_PREFIXES/$name"
if [ ! -d "$WINEPREFIX" ]; then echo "no Wine prefix $WINEPREFIX: run make setup" >&2; exit 1; fi
wine "$@"
rc=$?
wineserver -w >/dev/null 2>&1 || true
exit $rc
