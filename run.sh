#!/usr/bin/env bash
# Builds the game and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh --play
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ ! -f src/shell/main.cpp ]; then
  echo "The game's entry is not built yet; showing the platform demo instead."
  cmake --build build -j"$(nproc)" --target vantorra-headless
  exec build/tools/vantorra-headless --window
fi
cmake --build build -j"$(nproc)" --target vantorra
cd game && exec ./vantorra
