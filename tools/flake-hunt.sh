#!/usr/bin/env bash
# Hunts flaky tests: builds once, then runs the whole suite N times with
# ctest at twice as many parallel tests as there are cores, and N times more
# while a busy process per core loads the machine beside it. Prints every
# test that failed at least once, how often, and its output; fails when any
# did.
#
#   tools/flake-hunt.sh [N] [-- extra ctest arguments, e.g. -E '^QuestRun\.']
#
# N defaults to 5. FLAKE_BUILD_DIR names the build folder (default
# build-flake); CMAKE_CXX_COMPILER_LAUNCHER=ccache in the environment speeds
# the build up as usual.
case "${1:-}" in -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;; esac
set -euo pipefail
cd "$(dirname "$0")/.."
runs=5
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
  runs=$1
  shift
fi
[ $# -eq 0 ] || [ "$1" != "--" ] || shift
extra=("$@")
case "$runs" in
  '' | *[!0-9]* | 0)
    echo "usage: $0 [N] [-- ctest arguments]" >&2
    exit 2
    ;;
esac
build=${FLAKE_BUILD_DIR:-build-flake}
cores=$(nproc)
logs=$(mktemp -d)
load=()

# The load never outlives the hunt: killed when a round ends, on any exit and
# on Ctrl-C, and each busy process also ends by itself after an hour.
stop_load() {
  if [ ${#load[@]} -gt 0 ]; then
    kill "${load[@]}" 2>/dev/null || true
    wait "${load[@]}" 2>/dev/null || true
  fi
  load=()
}
cleanup() {
  stop_load
  rm -rf "$logs"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$cores"

clean=0
total=0
round() {
  local label=$1 i status
  for ((i = 1; i <= runs; ++i)); do
    total=$((total + 1))
    local log="$logs/run-$total.log"
    status=0
    (cd "$build" && ctest -j"$((2 * cores))" --output-on-failure "${extra[@]}") >"$log" 2>&1 ||
      status=$?
    echo "$label, run $i of $runs: $(grep -E 'tests passed, [0-9]+ tests failed out of' "$log" ||
      echo "ctest ended with $status")"
    if [ "$status" -eq 0 ]; then
      clean=$((clean + 1))
    elif ! grep -qE 'tests passed, [0-9]+ tests failed out of' "$log"; then
      tail -n 30 "$log"
    fi
  done
}

round "no load"
for ((i = 0; i < cores; ++i)); do
  timeout 3600 sh -c 'while :; do :; done' &
  load+=($!)
done
round "$cores busy processes beside it"
stop_load

# Every failed test once, with how often and the output of each failure.
# (ctest's closing list of failures: "<number> - <name> (Failed)"; the list
# of skipped tests that may follow it does not count.)
failed=$(awk '
    /^The following tests FAILED:/ { listing = 1; next }
    listing && match($0, /^[[:space:]]*[0-9]+ - .+ \([^)]*\)$/) {
      line = $0
      sub(/^[[:space:]]*[0-9]+ - /, "", line)
      sub(/ \([^)]*\)$/, "", line)
      print line
      next
    }
    { listing = 0 }
  ' "$logs"/run-*.log | sort | uniq -c | sort -rn)
echo
echo "$clean of $total runs passed clean"
if [ -z "$failed" ]; then
  [ "$clean" -eq "$total" ] || {
    echo "some runs failed without naming a test (their output is above)"
    exit 1
  }
  echo "no test failed"
  exit 0
fi
echo "tests that failed (times, name):"
echo "$failed"
while read -r times name; do
  echo
  echo "==== $name (failed $times times) ===="
  for log in "$logs"/run-*.log; do
    # ctest prints a failed test's output right after its status line.
    awk -v name="$name" '
      /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
        printing = index($0, ": " name " ") > 0 && $0 !~ / Passed /
        if (printing) print "--- " FILENAME
      }
      /^[0-9]+% tests passed/ { printing = 0 }
      /^ +Start +[0-9]+: / { next }
      printing { print }
    ' "$log"
  done
done <<<"$failed"
exit 1
