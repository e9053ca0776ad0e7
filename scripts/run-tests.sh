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

rc=0
for dir in "$@"; do
  echo "== tests of $dir"
  ctest --test-dir "$dir" --output-on-failure -j "${TEST_JOBS:-4}" || rc=1
done
exit $rc
