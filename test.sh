#!/usr/bin/env bash
# The gates CI runs: checks the formatting, builds everything (warnings are
# errors), runs the fuzz targets (tools/run-fuzz.sh: FUZZ_TOTAL_SECONDS,
# default 360, shared out among them), the whole test suite under the
# sanitizers and then the whole test suite. Needs no display: the window
# tests run under Xvfb.
#
# The work overlaps so the cores stay busy: the fuzz targets are built and
# run (side by side, one per core) while the normal tree builds and tests,
# and the sanitizer tree builds and tests beside them too. Each part writes
# its own log; the logs follow in a fixed order at the end, then how long
# each stage took, and last the summary line of the suite. Any failure gives
# a non-zero exit code.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=$(nproc)
logs=$(mktemp -d)
started=$(date +%s)
parts=()

# Ends a background part with everything it started (make, the compilers,
# ctest and its tests, the fuzzers).
kill_tree() {
  local child
  for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do kill_tree "$child"; done
  kill "$1" 2>/dev/null || true
}
cleanup() {
  local part
  for part in "${parts[@]}"; do kill_tree "$part"; done
  wait 2>/dev/null || true
  rm -rf "$logs"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# `stage NAME COMMAND...` runs the command and notes how long it took.
stage() {
  local name=$1 begin status=0
  shift
  begin=$(date +%s)
  "$@" || status=$?
  echo "$name $(($(date +%s) - begin)) $status" >>"$logs/stages"
  return "$status"
}
# `part NAME COMMAND...` runs the command in the background, its output in
# $logs/NAME.log and its exit code in $logs/NAME.status.
part() {
  local name=$1
  shift
  {
    local status=0
    "$@" >"$logs/$name.log" 2>&1 || status=$?
    echo "$status" >"$logs/$name.status"
  } &
  parts+=($!)
}
finished() { cat "$logs/$1.status" 2>/dev/null || echo 1; }

stage format tools/check-format.sh

# The sanitizer tree leaves out the benchmarks: they run in no gate, and the
# normal tree builds them with the same warnings-as-errors.
stage configure cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
stage configure-sanitizers cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVANTORRA_SANITIZE=ON -DVANTORRA_BENCH=OFF >/dev/null

fuzz() {
  stage build-fuzz tools/run-fuzz.sh --build-only && stage fuzz tools/run-fuzz.sh --no-build
}
# The suite once more under AddressSanitizer and UndefinedBehaviorSanitizer
# (a report fails the test that caused it). The real window under Xvfb stays
# out: the system's D-Bus library it opens through SDL leaks at exit. So do
# the whole-quest runs and the quit sweep: they play for minutes through code
# the other tests already run, and take three to four times as long here
# (the sweep alone took 935 s at load 10). So does the
# check of the generated data: it compares files, which the normal suite does.
sanitizers() {
  stage build-sanitizers cmake --build build-asan -j"$jobs" &&
    (cd build-asan && stage suite-sanitizers ctest --output-on-failure -j"$jobs" \
      -E '^WindowTest\.UnderXvfb$|^QuestRun\.|^QuitSweep\.|^GeneratedData\.')
}
suite() {
  (cd build && stage suite ctest --output-on-failure -j"$jobs")
}

part fuzz fuzz
part sanitizers sanitizers
stage build cmake --build build -j"$jobs" || {
  echo "the build failed"
  exit 1
}
part suite suite
wait

status=0
echo
echo "==== fuzzing"
sed -n '/^fuzzing /,$p' "$logs/fuzz.log"
if [ "$(finished fuzz)" != 0 ]; then
  cat "$logs/fuzz.log"
  status=1
fi
echo
echo "==== the suite under the sanitizers"
if [ "$(finished sanitizers)" != 0 ]; then
  cat "$logs/sanitizers.log"
  status=1
fi
grep -E "tests passed, [0-9]+ tests failed out of" "$logs/sanitizers.log" | sed 's/^/sanitizers: /' || true
echo
echo "==== the suite"
cat "$logs/suite.log"
[ "$(finished suite)" = 0 ] || status=1

echo
echo "stages (seconds; the parts after the build overlap):"
while read -r name seconds code; do
  printf '  %-20s %5d%s\n' "$name" "$seconds" "$([ "$code" = 0 ] || echo "  failed")"
done <"$logs/stages"
printf '  %-20s %5d on %d cores\n' "all" "$(($(date +%s) - started))" "$jobs"
# The suite's summary closes the output.
echo
grep -E "tests passed, [0-9]+ tests failed out of" "$logs/suite.log" | tail -n 1 || true
exit "$status"
