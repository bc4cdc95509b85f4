#!/usr/bin/env bash
# Builds everything and runs the whole test suite, then each fuzz target for a
# bounded time. Needs no display: the window test runs under Xvfb.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")
tools/run-fuzz.sh
