#!/usr/bin/env bash
# Measures a real session of the game in a window: starts it under a virtual
# X display (Xvfb, 1280x800, no GPU, so the window backend takes its
# software path) with a fresh home folder, plays a fixed script of inputs
# through the real mouse and keys (the intro, the new player's name on the
# main menu, Play, the first team of the team choice, the group table, then
# three levels of the first match, each won with the developer key W and its
# summary closed) and prints
#   - the time to the first picture (the intro's first frame on screen) and
#     to the main menu, counted from the start of the process, and the menu
#     without the intro's timed wait (the start-up trace of a game built
#     with VANTORRA_START_TRACE=ON, and its "WHERE : MAIN-MENU" line);
#   - the CPU used, in per cent of one core, while each screen stands idle,
#     for the whole process and for its game thread (from /proc);
#   - the peak memory (maximum resident set from /usr/bin/time, and the
#     kernel's high-water mark just before the end).
#
# Usage: tools/measure-session.sh [--game EXE] [--seconds N] [--nice N] [--keep DIR]
#   --game     the executable (default: this repository's game built with the
#              start-up trace, configured and built first in build-measure/
#              with VANTORRA_START_TRACE=ON); it runs from a scratch folder
#              that links to the data folders beside it (or to the
#              repository's game/ when there are none there), so the data
#              folder gets no marker file; a build with the sanitizers is
#              refused; one without the trace gives no start-up figures
#   --seconds  how long each screen is measured (default 10)
#   --nice     run the X server and the game at this niceness (as root, e.g.
#              -10: on a machine busy with other work their waits for the
#              processor then come near those of an idle machine)
#   --keep     keep the scratch folder (the game's output is in output.txt,
#              a picture of each measured screen in screen-*.png)
#
# Needs xvfb-run, xdotool and /usr/bin/time (tools/install-deps.sh installs
# them); ImageMagick's import for the pictures kept with --keep. The figures
# depend on the machine and on its load: compare two builds in the same
# conditions, one after the other.
case "${1:-}" in -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;; esac
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
game=""
seconds=10
niceness=0
keep=""
while [ $# -gt 0 ]; do
  case "$1" in
    --game) game=$(realpath "$2"); shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --nice) niceness=$2; shift 2 ;;
    --keep) keep=$(realpath -m "$2"); shift 2 ;;
    -h|--help) sed -n '2,36p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done

if [ -z "${VANTORRA_MEASURE_DISPLAY:-}" ]; then
  for tool in xvfb-run xdotool /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (tools/install-deps.sh)" >&2; exit 2; }
  done
  if [ -z "$game" ]; then
    # The game a player gets, but for the trace of its start on standard error.
    launcher=()
    command -v ccache >/dev/null &&
      launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    cmake -S "$repo" -B "$repo/build-measure" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVANTORRA_START_TRACE=ON -DVANTORRA_TESTS=OFF -DVANTORRA_BENCH=OFF "${launcher[@]}" >/dev/null
    cmake --build "$repo/build-measure" -j"$(nproc)" --target vantorra >/dev/null
    game="$repo/build-measure/game/vantorra"
  fi
  [ -x "$game" ] || { echo "no game at $game: build it first" >&2; exit 2; }
  # A game built with the sanitizers takes several times the processor and
  # memory of the one a player gets: its figures would mean nothing.
  if grep -qa -e __asan_init -e __ubsan_handle "$game"; then
    echo "$game is built with the sanitizers: measure a normal build (./run.sh builds one)" >&2
    exit 2
  fi
  args=(--game "$game" --seconds "$seconds" --nice "$niceness")
  [ -n "$keep" ] && args+=(--keep "$keep")
  # No sound card is needed: SDL's dummy driver still runs the mixer thread.
  exec nice -n "$niceness" xvfb-run -a -s "-screen 0 1280x800x24" \
    env VANTORRA_MEASURE_DISPLAY=1 SDL_AUDIODRIVER=dummy "$0" "${args[@]}"
fi

# ---- under the virtual display ----
pid=""
reader=""
# (Each step may fail, e.g. the reader has ended with the game, without
# failing the measurement.)
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  if [ -n "$reader" ]; then kill "$reader" 2>/dev/null || true; fi
  if [ -z "$keep" ]; then rm -rf "$work"; fi
  return 0
}
if [ -n "$keep" ]; then
  work=$keep
  rm -rf "$work"
  mkdir -p "$work"
else
  work=$(mktemp -d)
fi
trap cleanup EXIT
# A fresh home folder: the game starts as on a first run (it asks for the
# player's name and has no saved tournament to resume).
folder="$work/home/Library/Preferences/.Vantorra"
mkdir -p "$work/run" "$folder/Data"
cp "$game" "$work/run/vantorra"
data=$(dirname "$game")
[ -d "$data/gfx" ] || data="$repo/game"
for d in gfx sfx data txt; do ln -s "$data/$d" "$work/run/$d"; done
# The developer marker: W wins the level on the table.
touch "$work/run/cheats.txt"
# A window of 1024x768 (full screen would find no such mode on Xvfb).
cat >"$folder/Data/settings.dat" <<'EOF'
settings {
	fullScreen = 0
	musicVolume = 0.3
	soundVolume = 0.4
	commentVolume = 1
	mute = 0
}
EOF

log="$work/output.txt"
fifo="$work/out.fifo"
mkfifo "$fifo"
# Every line the game prints, with the moment it arrived.
(while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done <"$fifo" >"$log") &
reader=$!

start=$EPOCHREALTIME
(cd "$work/run" && HOME="$work/home" \
  exec /usr/bin/time -f "%M %e %U %S" -o "$work/time.txt" ./vantorra) >"$fifo" 2>&1 &
timer=$!
for _ in $(seq 200); do
  pid=$(pgrep -P "$timer" || true)
  [ -n "$pid" ] && break
  sleep 0.01
done
[ -n "$pid" ] || { echo "the game did not start" >&2; exit 1; }

fail() {
  echo "$1" >&2
  echo "last lines of the game's output:" >&2
  grep -v -E "^[0-9.]+ (START|STAN STOLU)" "$log" | tail -5 >&2
  exit 1
}

# How many lines the game has printed that match $1.
count() { grep -c -E -- "^[0-9.]+ $1" "$log" || true; }

# Waits until the game has printed a line matching $1 at least $2 times
# (default once); prints the arrival time of that line.
wait_for() {
  local pattern=$1 nth=${2:-1} deadline=$((SECONDS + 60)) at
  while [ $SECONDS -lt $deadline ]; do
    at=$( (grep -E -- "^[0-9.]+ $pattern" "$log" || true) | sed -n "${nth}p" | cut -d' ' -f1)
    if [ -n "$at" ]; then
      echo "$at"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for: $pattern"
    sleep 0.02
  done
  fail "timed out waiting for: $pattern"
}

# The game's start-up trace: milliseconds since the process began.
trace_ms() { (grep -m1 -E "^[0-9.]+ START [0-9.]+ [0-9.]+ $1\$" "$log" || true) | cut -d' ' -f3; }

ticks_per_second=$(getconf CLK_TCK)
# CPU ticks (user + system) of the whole process and of its game thread.
process_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
thread_ticks() { awk '{print $14 + $15}' "/proc/$pid/task/$pid/stat"; }

# Pointer positions are the window's own (0..1023, 0..767); X gives the keys
# to the window under the pointer.
window=""
at() { xdotool mousemove --window "$window" "$1" "$2"; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
# Clicks ($1, $2) every half second until the game has printed a line
# matching $3 at least $4 times (a button answers once its screen is in).
click_until() {
  local x=$1 y=$2 pattern=$3 nth=${4:-1}
  for _ in $(seq 40); do
    [ "$(count "$pattern")" -ge "$nth" ] && return 0
    click "$x" "$y"
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for: $pattern"
  done
  fail "clicking at $x,$y did not lead to: $pattern"
}

rows=()
measure() {
  local name=$1 t0 p0 g0 t1 p1 g1
  sleep 2  # let the screen's fade-in and the first deal settle
  # The pointer rests in the window's top-left corner, where nothing reacts.
  at 4 4
  if [ -n "$keep" ] && command -v import >/dev/null; then
    import -window root "$work/screen-${name//[ ,]/-}.png" 2>/dev/null || true
  fi
  t0=$EPOCHREALTIME p0=$(process_ticks) g0=$(thread_ticks)
  sleep "$seconds"
  t1=$EPOCHREALTIME p1=$(process_ticks) g1=$(thread_ticks)
  rows+=("$(awk -v n="$name" -v t0="$t0" -v t1="$t1" -v p=$((p1 - p0)) -v g=$((g1 - g0)) \
    -v hz="$ticks_per_second" 'BEGIN {
      w = t1 - t0
      printf "%-24s %8.1f %% %10.1f %% %10.1f %%", n, 100 * p / hz / w, 100 * g / hz / w,
        100 * (p - g) / hz / w }')")
}

menu=$(wait_for "WHERE : MAIN-MENU")
startup_ticks=$(process_ticks)
for _ in $(seq 100); do
  window=$(xdotool search --name '^Vantorra$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || fail "no window named Vantorra"
# A first start asks for the player's name over the menu.
sleep 1
at 4 4
xdotool type --delay 60 Tester
xdotool key --delay 60 Return
measure "main menu"
# Play: a first start has no tournament to resume, so the team choice opens;
# the first flag and the tick start the tournament.
click 872 397
sleep 1.5
click 379 280
sleep 0.5
click_until 672 564 "WHERE : START-NEW-WORLD-CUP"
wait_for "WHERE : TABELE" >/dev/null
# The group table shows its tip once: a click closes it.
sleep 1.5
click 512 700
measure "group table"
click_until 835 711 "WHERE : MAIN-GAME"
for level in 1 2 3; do
  wait_for "WHERE : MAIN-GAME" "$level" >/dev/null
  # The deal is over once the table's state, printed every frame, is GAME.
  for _ in $(seq 600); do
    [ "$(tail -n 1 "$log" | cut -d' ' -f2-)" = "STAN STOLU : GAME" ] && break
    sleep 0.05
  done
  measure "table, level $level"
  [ "$level" = 3 ] && break
  at 4 4
  xdotool key w
  wait_for "STAN STOLU : WIN" "$level" >/dev/null
  sleep 1.5
  # The level summary's OK button.
  click_until 512 563 "WHERE : GET-NEXT-LEVEL" "$level"
done
hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
# Alt+F4, Alt held while F4 is hit (the game asks for the held Alt).
at 4 4
xdotool keydown alt
sleep 0.1
xdotool key F4
sleep 0.1
xdotool keyup alt
for _ in $(seq 500); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.02
done
kill -0 "$pid" 2>/dev/null && fail "the game did not end on Alt+F4"
wait "$timer" || true
pid=""
read -r maxrss elapsed user sys <"$work/time.txt"

echo "Vantorra in a 1024x768 window under Xvfb (1280x800x24, no GPU), niceness $niceness"
echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg)"
(grep -m1 -E "^[0-9.]+ Display " "$log" || true) | cut -d' ' -f2- | sed 's/^/game: /'
awk -v s="$start" -v m="$menu" -v f="$(trace_ms "first frame")" -v i="$(trace_ms intro)" \
  -v l="$(trace_ms loading)" -v c="$startup_ticks" -v hz="$ticks_per_second" 'BEGIN {
  if (f == "") print "first picture            (not reported by this build)"
  else printf "first picture            %8.2f s after the start\n", f / 1000
  printf "main menu                %8.2f s after the start\n", m - s
  if (i != "" && l != "") {
    printf "  intro (timed)          %8.2f s\n", (l - i) / 1000
    printf "  menu without the intro %8.2f s\n", m - s - (l - i) / 1000
  }
  printf "CPU until the menu       %8.2f s\n", c / hz }'
printf '%-24s %10s %12s %12s\n' "CPU, idle screen" "process" "game thread" "others"
printf '%s\n' "${rows[@]}"
awk -v m="$maxrss" -v h="$hwm" -v e="$elapsed" 'BEGIN {
  printf "peak memory              %8.1f MB (maximum resident set; %.1f MB before the end)\n",
    m / 1024, h / 1024
  printf "session                  %8.1f s\n", e }'
