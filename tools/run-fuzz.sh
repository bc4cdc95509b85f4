#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for FUZZ_SECONDS (default 60)
# from its seed corpus fuzz/corpus/<name>/. Fails on any crash, hang or
# sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
shopt -s nullglob
sources=(fuzz/*.cpp)
[ ${#sources[@]} -gt 0 ] || { echo "no fuzz targets"; exit 0; }
targets=()
for src in "${sources[@]}"; do targets+=("fuzz_$(basename "$src" .cpp)"); done
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DVANTORRA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"
for src in "${sources[@]}"; do
  name=$(basename "$src" .cpp)
  work=$(mktemp -d)
  seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  echo "fuzz_$name: ${seconds}s"
  status=0
  # A crashing input is kept in build-fuzz/artifacts/ for replaying.
  mkdir -p build-fuzz/artifacts
  build-fuzz/fuzz/fuzz_"$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix=build-fuzz/artifacts/"$name"- -print_final_stats=1 \
    "$work" "${seeds[@]}" >"$work.log" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then tail -n 12 "$work.log"; else tail -n 80 "$work.log"; fi
  rm -rf "$work" "$work.log"
  [ "$status" -eq 0 ] || { echo "fuzz_$name failed"; exit 1; }
done
