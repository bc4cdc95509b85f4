#!/bin/bash
# The Players screen's generated visits over many seeds, in parallel.
#
#   tools/players-walk.sh [options] TEST_SCREENS
#
# TEST_SCREENS is a built tests/test_screens. Each seed draws a home of three
# players with their tournaments and a visit of the screen; the plain visits
# must be kept whole by OK and undone whole by CANCEL and Escape, and the
# visits cut short at every rename() must lose no player (the suite runs a few
# hundred of the first and a few of the second).
#
#   -j N          runs at once (default: the processors there are)
#   --first N     the first seed (default 1)
#   --seeds N     plain visits, from the first seed (default 3000)
#   --cut N       visits cut short, from the first seed (default 200)
#   --show N      failing seeds reported whole by each run (default 5)
#
# Prints each failing seed's home, steps and first difference, then the
# numbers of all failing seeds; exits 1 on any failure.
set -u

jobs=$(nproc)
first=1
seeds=3000
cut=200
show=5
while [ $# -gt 1 ]; do
  case "$1" in
    -j) jobs=$2; shift 2 ;;
    --first) first=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --cut) cut=$2; shift 2 ;;
    --show) show=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 [-j N] [--first N] [--seeds N] [--cut N] [--show N] TEST_SCREENS" >&2
  exit 2
fi
binary=$(realpath "$1")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One run over COUNT seeds from FROM of the test NAME, its seed range in VARIABLE.
run() {  # name variable from count
  local name=$1 variable=$2 from=$3 count=$4
  env "$variable=$from:$count" VANTORRA_PLAYERS_WALK_SHOW="$show" "$binary" \
    --gtest_filter="PlayersWalkTest.$name" > "$out/$name-$from.log" 2>&1
}

# Each kind of visit is shared out over the runs in equal slices.
slices() {  # name variable total
  local name=$1 variable=$2 total=$3
  [ "$total" -gt 0 ] || return 0
  local size=$(( (total + jobs - 1) / jobs ))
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
  slices AVisitIsKeptWholeOrUndoneWhole VANTORRA_PLAYERS_WALK "$seeds"
  slices AVisitCutShortAtAnyStepLosesNoPlayer VANTORRA_PLAYERS_KILL_WALK "$cut"
} | xargs -P "$jobs" -L 1 bash -c 'run "$@"' _

failed=0
for log in "$out"/*.log; do
  if ! grep -q "^\[  PASSED  \] 1 test" "$log"; then
    failed=1
    echo "== $(basename "$log" .log)"
    grep -A1 "^seed " "$log" | grep -v "^--$"
    grep "^failing seeds" "$log"
  fi
done
if [ "$failed" -eq 0 ]; then
  echo "players walk: $seeds visits and $cut cut short from seed $first: all kept"
fi
exit "$failed"
