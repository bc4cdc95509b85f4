#!/bin/bash
# The golden outputs of a build, to compare before and after a change:
# the automatic player on every shipped level with seeds 1, 2 and 9 (its
# text and a capture every 37 frames), the screen gallery, and a whole
# quest with seed 3 (its text and a capture every 500 frames). The lines
# that give the processor's time are left out, so two runs of one build
# write the same files.
#
#   tools/golden-outputs.sh RUNNER OUT [JOBS]
#   diff -r BEFORE AFTER
#
# RUNNER is a built vantorra-headless; it plays the data folder of the
# source tree this script is in. OUT is made anew. Takes about 4 minutes
# on 8 cores.
case "${1:-}" in -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;; esac
set -u
if [ $# -lt 2 ]; then
  sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
runner=$(realpath "$1")
out=$(realpath -m "$2")
jobs=${3:-4}
data=$(cd "$(dirname "$0")/../game" && pwd)
rm -rf "$out"
mkdir -p "$out/play" "$out/cap" "$out/gallery" "$out/quest"
# The temporary home folder's name changes from run to run.
norm() { sed -E 's#/tmp/vantorra-home-[^/[:space:]]+#HOME#g; s#^(GALLERY : [0-9]+ screens) in .*#\1#'; }
one() {
  local lvl=$1 seed=$2 name
  name=$(basename "$lvl" .lvl)-$seed
  (cd "$out" && "$runner" --data "$data" --mode play "$lvl" --seed "$seed" --frames 0 \
    --capture-every 37 "$out/cap/$name" 2>&1 | grep -v '^CPU MS' | norm >"$out/play/$name.txt")
}
export -f one norm
export runner out data
for lvl in "$data"/data/levels/*.lvl; do
  for seed in 1 2 9; do echo "$lvl $seed"; done
done | xargs -P "$jobs" -n 2 bash -c 'one "$0" "$1"'
("$runner" --data "$data" --mode gallery "$out/gallery" --frames 0 2>&1 |
  grep -v '^CPU MS' | norm >"$out/gallery.txt") &
("$runner" --data "$data" --mode quest --frames 400000 --capture-every 500 "$out/quest/cap" \
  -- 3 2>&1 | grep -v '^CPU MS' | norm >"$out/quest/quest.txt") &
wait
