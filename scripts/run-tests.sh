#!/usr/bin/env bash
# Runs every test program under Wine through ctest: the 32-bit build's tests, then
# the 64-bit build's. Ends with ctest's summary; nonzero on any failure.
set -uo pipefail
source "$(dirname "$0")/wine-env.sh"
rc=0
for dir in "$@"; do
  echo "== tests of $dir"
  ctest --test-dir "$dir" --output-on-failure -j "${TEST_JOBS:-4}" || rc=1
done
exit $rc
