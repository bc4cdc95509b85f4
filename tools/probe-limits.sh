#!/usr/bin/env bash
# Opens oversized GUI and level files, each near the 4 MB a per-user file may
# hold, with the headless runner under /usr/bin/time -v and prints the wall
# time and the peak memory of each run beside the goal (every file opens, and
# a level plays its first 120 frames, in at most 2 s and 300 MB).
#
#   GUI files (shown for 120 frames by --mode gui):
#     buttons-shared   50 000 buttons of four kinds sharing one strip picture
#     text-huge        one TEXT of 4 MB
#     texts-many       as many TEXTs of 4 000 characters as 4 MB holds
#     fonts-many       as many FONTs of every size from 8 to 72 as 4 MB holds
#   level files (played for 120 frames by --mode play, the whole start-up
#   and every loading step included; "baseline" is a shipped level):
#     one-spot         50 000 cards on one spot
#     deck             a deck of 200 000 cards
#     reserves         100 000 reserves
#     full-lists       as many cards as a level holds in each list: the table
#                      cards strewn and turned over the table, the reserves
#                      strewn, a full deck (the files above are cut to that)
#
# Usage: tools/probe-limits.sh [RUNNER] [--keep DIR] [--repeat N]
#   RUNNER    the headless runner (default build/tools/vantorra-headless)
#   --keep    build the files in DIR and keep them (default a temp folder)
#   --repeat  run each file N times and print every run (default 1): the
#             machine may be shared, so read the smallest time
#
# A run still going after 60 s is stopped and reported as such.
#
# Exit code 1 when a run fails or misses a goal. The wall times depend on
# the machine and its load (the CPU time column much less): compare builds
# one after the other.
case "${1:-}" in -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;; esac
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
runner="$repo/build/tools/vantorra-headless"
keep=""
repeat=1
while [ $# -gt 0 ]; do
  case "$1" in
    --keep) keep=$2; shift 2 ;;
    --repeat) repeat=$2; shift 2 ;;
    *) runner=$1; shift ;;
  esac
done
runner=$(realpath "$runner")
[ -x "$runner" ] || { echo "no runner at $runner" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (apt-get install time)" >&2; exit 2; }

if [ -n "$keep" ]; then
  work=$(realpath -m "$keep")
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
limitMs=2000
stopAfter=60
limitKb=$((300 * 1024))
maxBytes=$((4 * 1024 * 1024))

# ---- the files ----

cp "$repo/game/gfx/gui/buttons/button.png" "$work/strip.png"
cp "$repo/game/gfx/gui/buttons/button-blend.png" "$work/single.png"

# Stops writing lines once the next would take the file past 4 MB.
capped() {
  awk -v max="$maxBytes" -v tail="${1:-}" '
    full { next }
    { if (size + length($0) + 1 + length(tail) > max) full = 1; else { size += length($0) + 1; print } }
    END { if (tail != "") printf "%s", tail }'
}

awk 'BEGIN {
  split("SIMPLE_BUTTON FSTEP_BUTTON BLEND_BUTTON ANIM_BUTTON", kind, " ")
  for (i = 0; i < 50000; ++i) {
    k = kind[i % 4 + 1]
    printf "BUTTON b%d {\n\tTYP = %s\n\tGFX = %s\n", i, k, k == "SIMPLE_BUTTON" ? "single.png" : "strip.png"
    if (k == "ANIM_BUTTON") printf "\tSCHEMAT = \"NORMAL 1 2 3 4\"\n"
    printf "\tPOSITION = \"%d %d\"\n}\n", i % 1000, i % 700
  }
}' | capped >"$work/buttons-shared.gui"

{
  printf 'FONT f {\n\tURL = %s\n\tSIZE = 12\n}\n' "$repo/game/fonts/bluehigh.ttf"
  printf 'TEXT big {\n\tFONT = f\n\tPOSITION = "0 0 1024"\n\tTXT = "'
  head -c $(((maxBytes - 200) * 9 / 10)) /dev/zero | tr '\0' 'a' | fold -w 9 | tr '\n' ' '
  printf '"\n}\n'
} >"$work/text-huge.gui"

{
  printf 'FONT f {\n\tURL = %s\n\tSIZE = 12\n}\n' "$repo/game/fonts/bluehigh.ttf"
  line=$(head -c 4000 /dev/zero | tr '\0' 'a' | fold -w 9 | tr '\n' ' ')
  awk -v line="$line" 'BEGIN {
    for (i = 0; i < 2000; ++i)
      printf "TEXT t%d {\n\tFONT = f\n\tPOSITION = \"%d %d 1024\"\n\tTXT = \"%s\"\n}\n", i, i % 900, i % 700, line
  }' | capped
} >"$work/texts-many.gui"

awk -v font="$repo/game/fonts/bluehigh.ttf" 'BEGIN {
  for (i = 0; i < 100000; ++i) printf "FONT f%d {\n\tURL = %s\n\tSIZE = %d\n}\n", i, font, 8 + i % 65
}' | capped >"$work/fonts-many.gui"

# A level with the given cards, reserves and deck (each a block of lines).
level() {
  local cards=$1 reserves=$2 deck=$3
  printf 'Level {\n\tid = 1\n\tsettings {\n\t\tdeckX = 790\n\t\tdeckY = 650\n\t\tdeckC = 2\n'
  printf '\t\tbackGround = 2\n\t\tdeckImg = 1\n\t\tcardsCount = 0, 0\n\t}\n'
  printf '\trezerwowi {\n\t\ti = %d\n' "$reserves"
  awk -v n="$reserves" 'BEGIN { for (k = 1; k <= n; ++k) printf "\t\trez%d = %d, %d, %d\n", k, k % 52 + 1, 60 + k % 40, 700 }'
  printf '\t}\n\tcards {\n\t\ti = %d\n' "$cards"
  awk -v n="$cards" 'BEGIN {
    for (k = 1; k <= n; ++k)
      printf "\t\tcard%d {\n\t\t\tid = %d\n\t\t\tdim = 512, 300, 0\n\t\t\thelpDeck = 0\n\t\t\tspec = 0\n\t\t}\n", k, k % 52 + 1
  }'
  printf '\t}\n\tdeck {\n\t\ti = %d\n' "$deck"
  awk -v n="$deck" 'BEGIN { for (k = 1; k <= n; ++k) printf "\t\td%d = %d\n", k, k % 52 + 1 }'
  printf '\t}\n}\n'
}
# As many cards as a level holds (kLevelListLimit) in every list, spread so that
# they overlap in every way: the most drawing a level can ask for.
most=$(sed -n 's/^constexpr int kLevelListLimit = \([0-9]*\);/\1/p' "$repo/src/levels/level.h")
[ -n "$most" ] || { echo "no kLevelListLimit in src/levels/level.h" >&2; exit 2; }
{
  printf 'Level {\n\tid = 1\n\tsettings {\n\t\tdeckX = 790\n\t\tdeckY = 650\n\t\tdeckC = 2\n'
  printf '\t\tbackGround = 2\n\t\tdeckImg = 1\n\t\tcardsCount = 0, 0\n\t}\n'
  awk -v n="$most" 'BEGIN {
    srand(3)
    printf "\trezerwowi {\n\t\ti = %d\n", n
    for (k = 1; k <= n; ++k)
      printf "\t\trez%d = %d, %d, %d\n", k, k % 52 + 1, 60 + int(rand() * 900), 100 + int(rand() * 600)
    printf "\t}\n\tcards {\n\t\ti = %d\n", n
    for (k = 1; k <= n; ++k)
      printf "\t\tcard%d {\n\t\t\tid = %d\n\t\t\tdim = %d, %d, %d\n\t\t\thelpDeck = 0\n\t\t\tspec = 0\n\t\t}\n",
        k, k % 52 + 1, 60 + int(rand() * 900), 100 + int(rand() * 550), int(rand() * 40) - 20
    printf "\t}\n\tdeck {\n\t\ti = %d\n", n
    for (k = 1; k <= n; ++k) printf "\t\td%d = %d\n", k, k % 52 + 1
    printf "\t}\n}\n"
  }'
} >"$work/full-lists.lvl"
cp "$repo/game/data/levels/level-01.lvl" "$work/baseline.lvl"
level 50000 0 17 >"$work/one-spot.lvl"
level 28 0 200000 >"$work/deck.lvl"
level 28 100000 17 >"$work/reserves.lvl"

# ---- the runs ----

failed=0
printf '%-16s %9s %9s %9s %10s  %s\n' file bytes "wall ms" "cpu ms" "peak MB" result
run() {
  local name=$1 file=$2
  shift 2
  local i
  for ((i = 0; i < repeat; ++i)); do
    local out="$work/$name.out" times="$work/$name.time"
    local status=0
    # A run far past the goal is stopped: its time only says "too slow".
    /usr/bin/time -v -o "$times" timeout "$stopAfter" "$runner" --data "$repo/game" --frames 120 \
      --seed 1 "$@" >"$out" 2>&1 || status=$?
    local wall kb ms cpu
    wall=$(sed -n 's/.*Elapsed (wall clock) time.*: //p' "$times")
    [ -n "$wall" ] || wall=$stopAfter
    kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$times")
    cpu=$(awk '/User time|System time/ { s += $NF } END { printf "%d", s * 1000 }' "$times")
    ms=$(awk -v t="$wall" 'BEGIN { n = split(t, p, ":"); s = 0; for (i = 1; i <= n; ++i) s = s * 60 + p[i]; printf "%d", s * 1000 }')
    local verdict=ok
    # The play mode ends with 1 when the level is not over at the frame limit.
    if [ "$status" -eq 124 ]; then
      verdict="stopped after $stopAfter s"
    elif [ "$status" -gt 1 ] || { [ "$status" -ne 0 ] && [ "${file##*.}" = gui ]; }; then
      verdict="failed ($status), see $out"
    elif [ "$ms" -gt "$limitMs" ] || [ "$kb" -gt "$limitKb" ]; then
      verdict="over the goal"
    fi
    [ "$verdict" = ok ] || failed=1
    printf '%-16s %9d %9d %9d %10d  %s\n' "$name" "$(stat -c %s "$file")" "$ms" "$cpu" $((kb / 1024)) \
      "$verdict"
  done
}
for name in buttons-shared text-huge texts-many fonts-many; do
  run "$name" "$work/$name.gui" --mode gui "$work/$name.gui"
done
for name in baseline one-spot deck reserves full-lists; do
  run "$name" "$work/$name.lvl" --mode play "$work/$name.lvl" -- quiet
done
exit $failed
