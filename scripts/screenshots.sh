#!/usr/bin/env bash
# The responder's window as a user sees it, at 96 DPI and at 144 DPI (the second Wine
# prefix): docs/window-96dpi.png and docs/window-144dpi.png.
set -uo pipefail
source "$(dirname "$0")/wine-env.sh"
bin="${1:-build/i686}/bin"
shot() {  # PREFIX OUTPUT WIDTH HEIGHT
  WINEPREFIX="$1" wine "$bin/quenwick.exe" >/dev/null 2>&1 &
  local pid=$!
  sleep 4
  import -window root -crop "$3x$4+0+0" +repage "$2"
  kill "$pid" 2>/dev/null; WINEPREFIX="$1" wineserver -k >/dev/null 2>&1 || true
  wait "$pid" 2>/dev/null
  echo "saved $2"
}
shot "$WINEPREFIX" docs/window-96dpi.png 370 195
shot "$QUENWICK_TEST_PREFIXES/144dpi" docs/window-144dpi.png 550 285
