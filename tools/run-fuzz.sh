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
set -euo pipefail
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD_DIR:-build-fuzz}
shopt -s nullglob
sources=(fuzz/*.cpp)
[ ${#sources[@]} -gt 0 ] || { echo "no fuzz targets"; exit 0; }
targets=()
for src in "${sources[@]}"; do targets+=("fuzz_$(basename "$src" .cpp)"); done
total=${FUZZ_TOTAL_SECONDS:-360}
seconds=${FUZZ_SECONDS:-$((total / ${#sources[@]}))}
[ "$seconds" -ge 10 ] || seconds=10
CC=clang CXX=clang++ cmake -S . -B "$build" -DVANTORRA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
mkdir -p "$build"/artifacts
for src in "${sources[@]}"; do
  name=$(basename "$src" .cpp)
  work=$(mktemp -d)
  seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  echo "fuzz_$name: ${seconds}s"
  status=0
  # A crashing input is kept in $build/artifacts/ for replaying.
  "$build"/fuzz/fuzz_"$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build"/artifacts/"$name"- -print_final_stats=1 \
    "$work" "${seeds[@]}" >"$work.log" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then tail -n 12 "$work.log"; else tail -n 80 "$work.log"; fi
  rm -rf "$work" "$work.log"
  [ "$status" -eq 0 ] || { echo "fuzz_$name failed"; exit 1; }
done
