#!/usr/bin/env bash
# Writes game/sfx/inne/intr.ogg, the logo intro's short fanfare, with sox
# (synthesised notes, no samples) and oggenc. Repeatable (sox -R) for one sox and oggenc version.
#   tools/make-intro-music.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/game/sfx/inne/intr.ogg
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# One note: a soft square-and-sine blend with a quick attack and a long fade.
note() {  # name frequency seconds
  sox -R -n -r 44100 -c 2 "$tmp/$1-a.wav" synth "$3" sine "$2" fade q 0.02 "$3" 0.35 vol 0.5
  sox -R -n -r 44100 -c 2 "$tmp/$1-b.wav" synth "$3" square "$2" fade q 0.02 "$3" 0.45 vol 0.12
  sox -R -m "$tmp/$1-a.wav" "$tmp/$1-b.wav" "$tmp/$1.wav"
}
# A rising C major arpeggio, then a held chord over a low fifth.
note n1 523.25 0.32
note n2 659.25 0.32
note n3 783.99 0.32
note n4 1046.50 0.55
for f in 261.63 329.63 392.00 523.25 130.81; do
  sox -R -n -r 44100 -c 2 "$tmp/c$f.wav" synth 3.2 sine "$f" fade q 0.05 3.2 2.2 vol 0.22
done
sox -R -m "$tmp"/c*.wav "$tmp/chord.wav"
sox -R "$tmp/n1.wav" "$tmp/n2.wav" "$tmp/n3.wav" "$tmp/n4.wav" "$tmp/chord.wav" "$tmp/line.wav"
sox -R "$tmp/line.wav" -b 16 -e signed-integer "$tmp/intro.wav" reverb 40 50 60 gain -n -3
mkdir -p "$(dirname "$out")"
oggenc -Q -q 3 --serial 4242 -o "$out" "$tmp/intro.wav"
echo "wrote $out"
