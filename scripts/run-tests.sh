#!/usr/bin/env bash
# Runs every test program under Wine through ctest: the 32-bit build's tests, then
# the 64-bit build's. Ends with ctest's summary; nonzero on any failure.
set -uo pipefail
source "$(dirname "$0")/wine-env.sh"

# The Wine server and the system's own Wine processes (explorer, services) are started
# here, away from ctest, and kept for the whole run. Started by the first test instead,
# they would hold that test's output pipes open, and ctest would count the test as
# running until the last Wine process of the run had gone.
wineserver -p </dev/null >/dev/null 2>&1 || true
wine wineboot.exe </dev/null >/dev/null 2>&1 || true
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT

# Claims on display numbers left by a run that was cut short (scripts/isolated.sh).
rm -f /tmp/.quenwick-display-* 2>/dev/null || true

# The test programs that drive a simulated client each run on a desktop of their own
# (scripts/isolated.sh), so they run side by side; those that move the pointer or need
# the focus hold a lock and run one at a time.
# With cores to spare the builds' runs go side by side too (each its own ctest, so each
# its own one-at-a-time pointer tests, on screens of their own); their output is shown
# one build after the other.
began=$(date +%s)
rc=0
jobs="${TEST_JOBS:-$(nproc)}"
if [ "$(nproc)" -ge 8 ] && [ "$#" -gt 1 ]; then
  logs=$(mktemp -d)
  pids=()
  i=0
  for dir in "$@"; do
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" > "$logs/$i" 2>&1 &
    pids+=($!)
    i=$((i + 1))
  done
  i=0
  for dir in "$@"; do
    wait "${pids[$i]}" || rc=1
    echo "== tests of $dir"
    cat "$logs/$i"
    i=$((i + 1))
  done
  rm -rf "$logs"
else
  for dir in "$@"; do
    echo "== tests of $dir"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" || rc=1
  done
fi
echo "make test: the tests took $(( $(date +%s) - began )) s on $(nproc) cores"
exit $rc
