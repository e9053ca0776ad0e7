#!/usr/bin/env bash
# make clean-wine: removes the project's Wine prefix and the tests' (and those an older
# build left beside it, one a test, in the home folder). The next make setup makes them
# anew.
set -uo pipefail
source "$(dirname "$0")/wine-env.sh"
for prefix in "$WINEPREFIX" "$QUENWICK_TEST_PREFIXES" "$WINEPREFIX"-iso-* "$WINEPREFIX-144dpi"; do
  [ -e "$prefix" ] || continue
  WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true
  rm -rf "$prefix"
  echo "removed $prefix"
done
