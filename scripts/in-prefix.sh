#!/usr/bin/env bash
# Runs a Windows program in one of the project's other Wine prefixes:
#   in-prefix.sh SUFFIX PROGRAM ARGS...   (the prefix is the usual one's name + -SUFFIX)
set -uo pipefail
source "$(dirname "$0")/wine-env.sh"
suffix="$1"; shift
export WINEPREFIX="$WINEPREFIX-$suffix"
if [ ! -d "$WINEPREFIX" ]; then echo "no Wine prefix $WINEPREFIX: run make setup" >&2; exit 1; fi
wine "$@"
rc=$?
wineserver -w >/dev/null 2>&1 || true
exit $rc
