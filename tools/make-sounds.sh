#!/bin/sh
# Makes the game's sounds: synthesizes the effects, music and intro with
# vantorra-assets (WAV), encodes them with oggenc, speaks the two match
# commentators with espeak-ng, and writes the sound catalogue
# game/data/globalSnd.dat. Outputs are committed; run again after changing
# tools/assets/gen_sound.cpp or the lines below.
#
#   tools/make-sounds.sh BUILD_DIR [OUT]
# OUT (default game/) is the folder written into; tools/check-generated.sh
# compares another folder's with game/.
case "${1:-}" in -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;; esac
set -eu

build=${1:?usage: tools/make-sounds.sh BUILD_DIR [OUT]}
root=$(cd "$(dirname "$0")/.." && pwd)
game=${2:-$root/game}
mkdir -p "$game/data"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for tool in oggenc espeak-ng sox; do
  command -v $tool >/dev/null || { echo "make-sounds: $tool is missing" >&2; exit 1; }
done

"$build/tools/vantorra-assets" --out "$work" sound >/dev/null

# oggenc with a fixed stream serial, so the same input gives the same file.
encode() { oggenc -Q -q 3 -s 4242 -o "$2" "$1"; }

rm -rf "$game/sfx/effects" "$game/sfx/music" "$game/sfx/comments" "$game/sfx/inne"
mkdir -p "$game/sfx/effects" "$game/sfx/music" "$game/sfx/comments" "$game/sfx/inne"

cat_file=$work/globalSnd.dat
# Only entries 1 to 9 are ever loaded, and a level draws its music from
# entries 1 to 7 by place. Nine tracks then serve every request the game
# makes: five level tracks, then the tables' and the menu's music, which a
# level may draw as well, then the win's and the loss's, which it never does.
music_order="level-1 level-2 level-3 level-4 level-5 tabs main-menu-1 match-win match-lost"
effect_order="click-1 click-2 kick0 kick1 kick2 kick3 kick4 match-cards deck restore
  bad0 bad1 bad2 bad3 bad4 bad5 good0 good1 good2 perfect start-1 start-2 gwizdek-begin
  gwizdek0 gwizdek1 spec-card-use spec-card-over spec-card-find card-random window-show window-hide"

# One list of the catalogue: count key, group name, folder, one more key line or "",
# then the ids; each file is encoded on the way.
list() {
  count=$1 group=$2 folder=$3 extra=$4
  shift 4
  printf '\t%s = %d\n' "$count" $#
  i=0
  for id in "$@"; do
    i=$((i + 1))
    encode "$work/sfx-src/$folder/$id.wav" "$game/sfx/$folder/$id.ogg"
    printf '\t%s%d {\n\t\tid = "%s"\n' "$group" $i "$id"
    [ -z "$extra" ] || printf '\t\t%s\n' "$extra"
    printf '\t\turl = "sfx/%s/%s.ogg"\n\t}\n' "$folder" "$id"
  done
}
{
  echo "globalSnd {"
  # shellcheck disable=SC2086
  list musics music music "loop = 1" $music_order
  # shellcheck disable=SC2086
  list sounds snd effects "" $effect_order
} >"$cat_file"
encode "$work/sfx-src/inne/intr.wav" "$game/sfx/inne/intr.ogg"

# The commentary: category, number and line. Bad 1, 5 and 7 follow a goal
# of the opponent; the other bad lines follow a bonus that saved a move.
lines() {
  cat <<'EOF'
INTRO 1 Good evening, and welcome to the stadium for tonight's match.
INTRO 2 The teams are out, the crowd is on its feet. What a night for football!
INTRO 3 Welcome along. Both sides look ready, and the pitch is perfect.
INTRO 4 A full house here tonight, and the anthems are over. Let's play!
INTRO 5 Hello again, everybody. A big match lies ahead of us.
BEGIN 1 And we're under way!
BEGIN 2 The referee blows, and off we go.
BEGIN 3 Here we go again.
BEGIN 4 Kick off! The ball is rolling.
BEGIN 5 Back into the action.
BEGIN 6 Play resumes.
GOAL 1 Goal! What a finish!
GOAL 2 It's in! The crowd goes wild!
GOAL 3 Goal! The keeper had no chance!
GOAL 4 Into the back of the net!
GOAL 5 A brilliant goal! Just look at that!
GOOD 1 Lovely passing!
GOOD 2 Great defending there.
GOOD 3 What a move!
GOOD 4 Superb play.
GOOD 5 Beautiful football.
GOOD 6 That is pure class.
BAD 1 Oh no, they've scored.
BAD 2 That was close.
BAD 3 Under pressure now.
BAD 4 Hanging on by a thread.
BAD 5 A goal against. That one hurts.
BAD 6 Lucky to get away with that.
BAD 7 They find the net. The keeper is beaten.
NEUTRAL 1 Patient play in midfield.
NEUTRAL 2 They take their time on the ball.
NEUTRAL 3 Back to the keeper.
NEUTRAL 4 Nothing much happening at the moment.
NEUTRAL 5 Still looking for a way through.
EOF
}

# Two commentators: a deeper main voice ("") and a brighter second one
# ("orvan-"), each with its own accent, pitch and pace.
speak() { # prefix voice pitch speed
  lines | while read -r typ num text; do
    word=$(echo "$typ" | tr 'A-Z' 'a-z')
    name="$1$word-$num"
    espeak-ng -v "$2" -p "$3" -s "$4" -w "$work/raw.wav" "$text"
    # Trim the silence around the words, keep the level even, mono 22 kHz
    # (no dither, so the files come out the same every time).
    sox -D "$work/raw.wav" -r 22050 -c 1 "$work/cut.wav" silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse \
      gain -3 highpass 90 gain -n -2
    encode "$work/cut.wav" "$game/sfx/comments/$name.ogg"
    printf '%s %s %s\n' "$name" "$typ" "sfx/comments/$name.ogg"
  done
}
{
  speak "" en-gb-x-rp+m3 38 160
  speak "orvan-" en-us+m7 62 172
} >"$work/comments.txt"

{
  printf '\tcomments = %d\n' "$(wc -l <"$work/comments.txt")"
  i=0
  while read -r name typ url; do
    i=$((i + 1))
    printf '\tcom%d {\n\t\tid = "%s"\n\t\turl = "%s"\n\t\ttyp = "%s"\n\t}\n' $i "$name" "$url" "$typ"
  done <"$work/comments.txt"
  echo "}"
} >>"$cat_file"

cp "$cat_file" "$game/data/globalSnd.dat"
du -sh "$game/sfx" | sed 's/^/make-sounds: /'
