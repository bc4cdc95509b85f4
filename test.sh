#!/usr/bin/env bash
# Builds everything, runs the fuzz targets for a bounded time shared out
# among them (FUZZ_TOTAL_SECONDS, default 360; see tools/run-fuzz.sh) and
# then the whole test suite. Needs no display: the window
# tests run under Xvfb.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
tools/run-fuzz.sh
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
(cd build && ctest --output-on-failure -j"$jobs") 2>&1 | tee "$log" || status=$?
# The suite's summary closes the output.
echo
grep -E "tests passed, [0-9]+ tests failed out of" "$log" | tail -n 1 || true
exit "$status"
