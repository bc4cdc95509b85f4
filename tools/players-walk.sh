#!/bin/bash
# The Players screen's generated visits over many seeds, in parallel.
#
#   tools/players-walk.sh [options] TEST_SCREENS
#
# TEST_SCREENS is a built tests/test_screens. Each seed draws a home of three
# players with their tournaments and a visit of the screen; the plain visits
# must be kept whole by OK and undone whole by CANCEL and Escape; the visits
# cut short at every call that changes a file (a file made or written, a copy,
# a flush, a rename, a removal, a folder made), and those in which each such
# call that takes room on the disk fails in turn for lack of it, must lose no
# player (the suite runs a few hundred of the first and a few of the others).
#
#   -j N          runs at once (default: the processors there are)
#   --first N     the first seed (default 1)
#   --seeds N     plain visits, from the first seed (default 3000)
#   --cut N       visits cut short, from the first seed (default 200)
#   --enospc N    visits on a full disk, from the first seed (default 200)
#   --saves yes   also the Players screen's table of visits killed at every
#                 call that changes a file (the suite kills them at renames;
#                 some ten minutes on one processor; default no)
#   --show N      failing seeds reported whole by each run (default 5)
#   --slice N     seeds a run takes at the most (default 25): the seeds are
#                 shared out in slices of this size, and a line says how each
#                 slice ended as it ends, so a long walk shows its progress
#
# Prints each failing seed's home, steps and first difference, then the
# numbers of all failing seeds; exits 1 on any failure. The homes are made
# under TMPDIR: one on a memory file system (TMPDIR=/dev/shm/...) spares the
# disk the walks' flushes, which take about a third of their time on a disk.
case "${1:-}" in -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;; esac
set -u

jobs=$(nproc)
first=1
seeds=3000
cut=200
enospc=200
saves=no
show=5
slice=25
while [ $# -gt 1 ]; do
  case "$1" in
    -j) jobs=$2; shift 2 ;;
    --first) first=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --cut) cut=$2; shift 2 ;;
    --enospc) enospc=$2; shift 2 ;;
    --saves) saves=$2; shift 2 ;;
    --show) show=$2; shift 2 ;;
    --slice) slice=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 [-j N] [--first N] [--seeds N] [--cut N] [--enospc N] [--saves yes]" \
    "[--show N] [--slice N] TEST_SCREENS" >&2
  exit 2
fi
binary=$(realpath "$1")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One run over COUNT seeds from FROM of the test NAME, its seed range in VARIABLE
# (a test without seeds: "-" for both).
run() {  # name variable from count
  local name=$1 variable=$2 from=$3 count=$4
  local test=PlayersWalkTest.$name range=()
  [ "$variable" = - ] && test=$name || range=("$variable=$from:$count")
  local log=$out/$name-$from.log
  env "${range[@]}" VANTORRA_PLAYERS_WALK_SHOW="$show" VANTORRA_PLAYERS_KILL_CALLS=every \
    "$binary" --gtest_filter="$test" > "$log" 2>&1
  local what=$name
  [ "$variable" = - ] || what="$name, seeds $from to $(( from + count - 1 ))"
  if grep -q "^\[  PASSED  \] 1 test" "$log"; then
    echo "$what: kept"
  else
    echo "$what: FAILED"
  fi
}

# Each kind of visit is shared out over the runs in slices of at most --slice seeds (fewer when
# that keeps every run busy).
slices() {  # name variable total
  local name=$1 variable=$2 total=$3
  [ "$total" -gt 0 ] || return 0
  local size=$(( (total + jobs - 1) / jobs ))
  [ "$size" -gt "$slice" ] && size=$slice
  local from=$first
  while [ "$from" -lt $(( first + total )) ]; do
    local count=$size
    [ $(( from + count )) -gt $(( first + total )) ] && count=$(( first + total - from ))
    echo "$name $variable $from $count"
    from=$(( from + count ))
  done
}

export -f run
export binary out show
{
  # The longest run first, so that it does not run on alone at the end.
  [ "$saves" = yes ] && echo "PlayersSavesTest.AKillAtAnyStepLosesNoPlayer - - -"
  slices AVisitCutShortAtAnyStepLosesNoPlayer VANTORRA_PLAYERS_KILL_WALK "$cut"
  slices AFullDiskAtAnyStepLosesNoPlayer VANTORRA_PLAYERS_FULL_WALK "$enospc"
  slices AVisitIsKeptWholeOrUndoneWhole VANTORRA_PLAYERS_WALK "$seeds"
} | xargs -P "$jobs" -L 1 bash -c 'run "$@"' _

failed=0
for log in "$out"/*.log; do
  if ! grep -q "^\[  PASSED  \] 1 test" "$log"; then
    failed=1
    echo "== $(basename "$log" .log)"
    grep -A1 "^seed " "$log" | grep -v "^--$"
    grep "^failing seeds" "$log"
    # The table's failures are GoogleTest's own, each with the case and the kill.
    case $log in
      */PlayersSavesTest.*) grep -A4 "Failure$" "$log" | grep -v "^--$" | head -60 ;;
    esac
  fi
done
if [ "$failed" -eq 0 ]; then
  table=""
  [ "$saves" = yes ] && table=", and the table killed at every call"
  echo "players walk: $seeds visits, $cut cut short and $enospc on a full disk from seed" \
    "$first$table: all kept"
fi
exit "$failed"
