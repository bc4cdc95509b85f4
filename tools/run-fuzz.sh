#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each from its seed corpus
# fuzz/corpus/<name>/. Fails on any crash, hang (over 10 s on one input),
# memory beyond 2 GB or sanitizer report.
#
# The time is shared out: FUZZ_TOTAL_SECONDS (default 360) is split evenly
# over the targets, at least 10 s each, so CI on a small machine stays well
# inside its limit however many targets there are. FUZZ_SECONDS, when set,
# gives every target that many seconds instead.
#
# The targets run side by side, FUZZ_JOBS at a time (default one per core),
# each for its whole time; their reports follow in the targets' order.
#
#   tools/run-fuzz.sh [--build-only | --no-build]
case "${1:-}" in -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;; esac
set -euo pipefail
what=${1:-all}
case "$what" in
  all | --build-only | --no-build) ;;
  *)
    echo "usage: $0 [--build-only | --no-build]" >&2
    exit 2
    ;;
esac
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD_DIR:-build-fuzz}
shopt -s nullglob
sources=(fuzz/*.cpp)
[ ${#sources[@]} -gt 0 ] || {
  echo "no fuzz targets"
  exit 0
}
names=()
targets=()
for src in "${sources[@]}"; do
  names+=("$(basename "$src" .cpp)")
  targets+=("fuzz_$(basename "$src" .cpp)")
done
total=${FUZZ_TOTAL_SECONDS:-360}
seconds=${FUZZ_SECONDS:-$((total / ${#sources[@]}))}
[ "$seconds" -ge 10 ] || seconds=10
slots=${FUZZ_JOBS:-$(nproc)}
[ "$slots" -ge 1 ] || slots=1
if [ "$what" != --no-build ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DVANTORRA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
fi
[ "$what" != --build-only ] || exit 0
mkdir -p "$build"/artifacts
logs=$(mktemp -d)
# Ctrl-C or an ended CI job stops every fuzzer still running.
stop() {
  local pids
  pids=$(jobs -pr)
  [ -z "$pids" ] || kill $pids 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$logs"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# One target in a corpus folder of its own; its log and exit status land in
# $logs/<name>.log and .status.
fuzz_one() {
  local name=$1 work status=0
  local seeds=()
  work=$(mktemp -d)
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  # A crashing input is kept in $build/artifacts/ for replaying.
  "$build"/fuzz/fuzz_"$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build"/artifacts/"$name"- -print_final_stats=1 \
    "$work" "${seeds[@]}" >"$logs/$name.log" 2>&1 &
  local fuzzer=$!
  trap 'kill "$fuzzer" 2>/dev/null; rm -rf "$work"; exit 143' TERM
  wait "$fuzzer" || status=$?
  rm -rf "$work"
  echo "$status" >"$logs/$name.status"
}

echo "fuzzing ${#names[@]} targets for ${seconds}s each, $slots at a time"
running=0
for name in "${names[@]}"; do
  if [ "$running" -ge "$slots" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_one "$name" &
  running=$((running + 1))
done
wait

failed=()
for name in "${names[@]}"; do
  status=$(cat "$logs/$name.status" 2>/dev/null || echo "no status")
  echo "fuzz_$name: ${seconds}s"
  if [ "$status" = 0 ]; then
    tail -n 12 "$logs/$name.log"
  else
    tail -n 80 "$logs/$name.log"
    echo "fuzz_$name failed ($status)"
    failed+=("fuzz_$name")
  fi
done
[ ${#failed[@]} -eq 0 ] || {
  echo "failed fuzz targets: ${failed[*]}"
  exit 1
}
