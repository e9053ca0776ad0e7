#!/usr/bin/env bash
# Runs every test program under Wine through ctest: the 32-bit build's tests and the
# 64-bit build's, each test's result printed as it ends. Ends with ctest's summaries;
# nonzero on any failure. TEST_JOBS sets how many tests run at once (the cores by
# default), as JOBS sets the build's.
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
# its own one-at-a-time pointer tests, on screens of their own). Each test's result is
# printed as it ends, marked with its build; each build's summary follows at the end.
began=$(date +%s)
rc=0
jobs="${TEST_JOBS:-$(nproc)}"
if [ "$(nproc)" -ge 8 ] && [ "$#" -gt 1 ]; then
  logs=$(mktemp -d)
  pids=()
  i=0
  for dir in "$@"; do
    mark="[$(basename "$dir")] "
    ( ctest --test-dir "$dir" --output-on-failure -j "$jobs" > "$logs/$i" 2>&1; echo $? > "$logs/$i.rc" ) &
    pids+=($!)
    # The log as it grows, each line marked with its build.
    ( tail -n +1 --pid=$! -f "$logs/$i" 2>/dev/null | sed -u "s/^/$mark/" ) &
    i=$((i + 1))
  done
  wait "${pids[@]}"
  sleep 0.5  # the last lines through tail
  i=0
  for dir in "$@"; do
    [ "$(cat "$logs/$i.rc" 2>/dev/null)" = "0" ] || rc=1
    echo "== summary of the tests of $dir"
    sed -n '/tests passed, /,$p' "$logs/$i"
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
