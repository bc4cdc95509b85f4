#!/bin/bash
# Whole quests of many seeds played by the automatic player, in parallel.
#
#   tools/quest-seeds.sh [options] RUNNER
#
# RUNNER is a built vantorra-headless. Without --resume every seed is played
# to its end, winning and losing, and each run must end with a result (not
# the frame limit). With --resume every seed is played to its end and, for
# each quit-at level, left there and resumed in a second run in the same home
# folder; the resumed quest must end exactly as the uninterrupted one.
#
#   -j N            runs at once (default: the processors there are)
#   --seeds "..."   the seeds (default 1 to 200)
#   --quit-at "..." the levels to leave at with --resume (default "2 4 6")
#   --modes "..."   "win", "lose" or both (default "win lose")
#   --frames N      frame limit of each run (default 400000)
#   --keep DIR      work in DIR and keep it (default a temporary folder)
#
# A quest the automatic player never ends (a screen it waits on for ever) is
# found here first. Prints one line per run, then a count; exits 1 on any
# failure. CTest runs it as QuestRun.EverySeedEnds.
case "${1:-}" in -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;; esac
set -u

jobs=$(nproc)
seeds=$(seq -s " " 1 200)
quits="2 4 6"
resume=0
modes="win lose"
frames=400000
keep=""
while [ $# -gt 1 ]; do
  case "$1" in
    -j) jobs=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --quit-at) quits=$2; shift 2 ;;
    --resume) resume=1; shift ;;
    --modes) modes=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 [-j N] [--seeds LIST] [--resume] [--quit-at LIST] [--modes LIST] [--frames N] [--keep DIR] RUNNER" >&2
  exit 2
fi
runner=$(realpath "$1")
repo=$(cd "$(dirname "$0")/.." && pwd)
if [ -n "$keep" ]; then
  work=$(realpath -m "$keep")
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi

# One quest run: its "QUEST : ..." line goes to OUT.line, its exit code to OUT.code.
play() {  # home out seed mode [quit-at=N]
  local home=$1 out=$2 seed=$3 mode=$4
  shift 4
  local extra=""
  [ "$mode" = lose ] && extra=lose
  (cd "$repo" && "$runner" --home "$home" --frames "$frames" --mode quest -- "$seed" $extra "$@") \
    > "$out.txt" 2>&1
  echo $? > "$out.code"
  grep -m1 "^QUEST : " "$out.txt" > "$out.line" || echo "QUEST : (no result)" > "$out.line"
}

# One task of the list: "whole SEED MODE" or "resume SEED MODE QUIT".
task() {
  local kind=$1 seed=$2 mode=$3 quit=${4:-}
  if [ "$kind" = whole ]; then
    mkdir -p "$work/$seed-$mode/whole"
    play "$work/$seed-$mode/whole" "$work/$seed-$mode/whole" "$seed" "$mode"
  else
    local d="$work/$seed-$mode/quit$quit"
    mkdir -p "$d/home"
    play "$d/home" "$d/left" "$seed" "$mode" "quit-at=$quit"
    play "$d/home" "$d/resumed" "$seed" "$mode"
  fi
}
export -f play task
export work runner repo frames

for seed in $seeds; do
  for mode in $modes; do
    echo "whole $seed $mode"
    if [ $resume = 1 ]; then
      for quit in $quits; do echo "resume $seed $mode $quit"; done
    fi
  done
done | xargs -P "$jobs" -L 1 bash -c 'task "$@"' _

failed=0
runs=0
bad=0
for seed in $seeds; do
  for mode in $modes; do
    base="$work/$seed-$mode"
    whole=$(cat "$base/whole.line")
    runs=$((runs + 1))
    if [ "$(cat "$base/whole.code")" != 0 ]; then
      echo "FAIL seed $seed $mode: $whole"
      failed=1
      bad=$((bad + 1))
    else
      echo "ok   seed $seed $mode: $whole"
    fi
    [ $resume = 1 ] || continue
    for quit in $quits; do
      d="$base/quit$quit"
      left=$(cat "$d/left.line")
      resumed=$(cat "$d/resumed.line")
      if [ "$left" != "QUEST : QUIT AT LEVEL $quit" ]; then
        # A quest that ends before that level has nothing to leave.
        echo "--   seed $seed $mode quit-at=$quit: $left"
      elif [ "$resumed" != "$whole" ]; then
        echo "FAIL seed $seed $mode quit-at=$quit: resumed $resumed"
        failed=1
        bad=$((bad + 1))
      else
        echo "ok   seed $seed $mode quit-at=$quit"
      fi
      runs=$((runs + 1))
    done
  done
done
echo "QUEST SEEDS : $runs runs, $bad failed"
exit $failed
