#!/usr/bin/env bash
# Runs a command under a virtual X display (Xvfb) when one can be started, so
# the window tests run on a machine without a screen; without Xvfb the command
# runs as it is and the window tests report that they were skipped.
#
# Xvfb picks a free display number itself (-displayfd) and tells it once it
# accepts connections: several of these may start at once (parallel test
# runs), and a number chosen beforehand could be taken by another meanwhile.
#
#   tools/with-xvfb.sh COMMAND [ARGS...]
case "${1:-}" in -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;; esac
set -euo pipefail
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed: running without a display"
  exec "$@"
fi
number=$(mktemp)
server=
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -f "$number"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
server=$!
# The number is written when the server is ready; a loaded machine may take
# a while, a server that ended will never write it.
for _ in $(seq 600); do
  [ "$(wc -l <"$number")" -ge 1 ] && break
  kill -0 "$server" 2>/dev/null || {
    echo "Xvfb ended before it was ready" >&2
    exit 1
  }
  sleep 0.1
done
display=$(head -n 1 "$number")
[ -n "$display" ] || {
  echo "Xvfb was not ready within 60 s" >&2
  exit 1
}
# No sound card is needed: SDL's dummy driver still runs the mixer thread.
status=0
DISPLAY=":$display" VANTORRA_REQUIRE_DISPLAY=1 SDL_AUDIODRIVER=dummy "$@" || status=$?
exit "$status"
