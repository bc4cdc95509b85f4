#!/usr/bin/env bash
# Checks the formatting, builds everything, runs the fuzz targets for a
# bounded time shared out among them (FUZZ_TOTAL_SECONDS, default 360; see
# tools/run-fuzz.sh), the whole test suite under the sanitizers and then the
# whole test suite. Needs no display: the window
# tests run under Xvfb.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=$(nproc)
tools/check-format.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
tools/run-fuzz.sh
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
# The suite once more under AddressSanitizer and UndefinedBehaviorSanitizer
# (a report fails the test that caused it); its output only when it fails.
# The real window under Xvfb stays out: the system's D-Bus library it opens
# through SDL leaks at exit. So do the whole-quest runs: they play for
# minutes through code the screens' own tests already run, and would take
# four times as long here.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTORRA_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest --output-on-failure -j"$jobs" -E '^WindowTest\.UnderXvfb$|^QuestRun\.') >"$log" 2>&1 || {
  status=$?
  cat "$log"
}
grep -E "tests passed, [0-9]+ tests failed out of" "$log" | sed 's/^/sanitizers: /' || true
(cd build && ctest --output-on-failure -j"$jobs") 2>&1 | tee "$log" || status=$?
# The suite's summary closes the output.
echo
grep -E "tests passed, [0-9]+ tests failed out of" "$log" | tail -n 1 || true
exit "$status"
