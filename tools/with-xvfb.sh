#!/usr/bin/env bash
# Runs a command under a virtual X display (Xvfb) when one can be started, so
# the window tests run on a machine without a screen; without Xvfb the command
# runs as it is and the window tests report that they were skipped.
set -euo pipefail
if command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1; then
  # No sound card is needed: SDL's dummy driver still runs the mixer thread.
  exec xvfb-run -a -s "-screen 0 1280x1024x24" \
    env VANTORRA_REQUIRE_DISPLAY=1 SDL_AUDIODRIVER=dummy "$@"
fi
echo "Xvfb is not installed: running without a display"
exec "$@"
