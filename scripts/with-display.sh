#!/usr/bin/env bash
# Runs a command with a screen: the one in DISPLAY, or a virtual one started for it
# and stopped afterwards, once Wine has finished with it.
set -uo pipefail
source "$(dirname "$0")/wine-env.sh"

started=""
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 130); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
      started=$!
      export DISPLAY=":$n"
      break
    fi
  done
  for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break; sleep 0.1; done
fi

"$@"
rc=$?

# Let Wine finish with the screen before it goes; a Wine left waiting on a screen
# that has gone is ended.
timeout 30 wineserver -w >/dev/null 2>&1 || wineserver -k >/dev/null 2>&1 || true
if [ -n "$started" ]; then kill "$started" 2>/dev/null; wait "$started" 2>/dev/null; fi
exit $rc
