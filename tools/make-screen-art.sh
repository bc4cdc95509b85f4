#!/usr/bin/env bash
# Makes the pictures of the help pages, the credits, the pause menu, the
# level-lost overlay and the sample story from the game's own pictures and
# from frames of the card table played by the runner's automatic player.
# Needs ImageMagick and a built runner:
#   tools/make-screen-art.sh build-<name> [OUT]
# It reads the game's pictures from game/ and writes into OUT (default game/;
# tools/check-generated.sh compares another folder's with game/).
case "${1:-}" in -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;; esac
set -euo pipefail
build=$(realpath "${1:?usage: tools/make-screen-art.sh BUILD-DIR [OUT]}")
out=$(realpath -m "${2:-$(dirname "$0")/../game}")
cd "$(dirname "$0")/.."
runner="$build/tools/vantorra-headless"
[ -x "$runner" ] || { echo "no runner at $runner" >&2; exit 1; }
command -v convert >/dev/null || { echo "ImageMagick's convert is needed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The panels' titles: the face the display font is made from, with its own
# metrics (the game's copy is changed for the texts it places).
font=/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf
cream='#f7f1de'
edge='#c9b98a'

# Two frames of a level played by the automatic player (the run repeats
# exactly for a seed).
"$runner" --seed 1 --mode play game/data/levels/level-02.lvl --frames 800 \
  --capture-every 100 "$work/cap" -- quiet >/dev/null || true  # ends at the frame limit
table="$work/cap/frame-000600.png"
# Both pyramids stand, with no caption over them.
table3="$work/cap/frame-000800.png"

# A striped pitch under a dark vignette: the ground of the help pages.
pitch() {
  local out=$1 draw="" x
  for ((x = 0; x < 1024; x += 128)); do draw+="rectangle $x,0 $((x + 63)),768 "; done
  convert -size 1024x768 xc:'#2d7a33' -fill '#276d2d' -draw "$draw" \
    \( -size 1024x768 radial-gradient:'rgba(0,0,0,0)-rgba(0,0,0,0.6)' \) -composite \
    -fill 'rgba(0,0,0,0.35)' -draw 'rectangle 0,726 1024,768' "$out"
}

# Rounded cream boxes with a soft shadow, given as "x1,y1 x2,y2" pairs.
boxes() {
  local in=$1 out=$2
  shift 2
  local shadow="" body=""
  for b in "$@"; do
    read -r p q <<<"$b"
    IFS=, read -r x1 y1 <<<"$p"
    IFS=, read -r x2 y2 <<<"$q"
    shadow+="roundrectangle $((x1 + 3)),$((y1 + 5)) $((x2 + 3)),$((y2 + 5)) 12,12 "
    body+="roundrectangle $x1,$y1 $x2,$y2 12,12 "
  done
  convert "$in" \
    \( -size 1024x768 xc:none -fill 'rgba(0,0,0,0.55)' -draw "$shadow" -blur 0x6 \) -composite \
    \( -size 1024x768 xc:none -fill "$cream" -stroke "$edge" -strokewidth 2 -draw "$body" \) \
    -composite "$out"
}

# A crop of a picture, resized, with a cream frame and a shadow.
framed() {
  local in=$1 crop=$2 size=$3 out=$4
  convert "$in" -crop "$crop" +repage -resize "$size" -bordercolor "$cream" -border 5 \
    \( +clone -background black -shadow 60x5+3+4 \) +swap -background none -layers merge \
    +repage "$out"
}

place() {  # place IN PICTURE X Y OUT
  convert "$1" "$2" -geometry "+$3+$4" -composite "$5"
}

mkdir -p "$out/gfx/tutorial" "$out/gfx/gui/credits" "$out/gfx/gui/inGameMenu" \
  "$out/gfx/gui/loseScreen" "$out/gfx/story"

# The help pages' texts stand at fixed places (the help screen's code); each
# box leaves about 16 pixels around its text and clears the titles above it,
# and the pictures keep clear of the boxes and of the prompt strip at the foot.
# A block whose first line would stand under a title's foot begins with an
# empty line (its text file's first), so that its box starts below the title.

# One help page: the pitch, its text boxes, and crops of the table framed
# and placed on it.
#   help_page N BOX... -- CROP SIZE X Y [CROP SIZE X Y ...]
# (a box as "x1,y1 x2,y2"; a crop of the table as ImageMagick geometry, the
# size it is shrunk to, and where its frame's corner goes).
help_page() {
  local n=$1 page="$work/p$1.png" boxes=() i=0
  shift
  while [ "$1" != -- ]; do boxes+=("$1"); shift; done
  shift
  pitch "$page"
  boxes "$page" "$page" "${boxes[@]}"
  while [ $# -gt 0 ]; do
    framed "$table3" "$1" "$2" "$work/crop$i.png"
    place "$page" "$work/crop$i.png" "$3" "$4" "$page"
    shift 4
    i=$((i + 1))
  done
  convert "$page" -strip -quality 90 "$out/gfx/tutorial/tutorial-page-$n.jpg"
}

# ---- help, first page: pairs and sequences; the match
help_page 1 "212,114 1008,213" "66,221 500,574" "548,300 1008,688" -- \
  290x290+176+104 160x160 12 12 \
  1024x330+0+100 396x128 80 584

# ---- help, second page: the deck, wild cards, bonuses, the menu, the end
help_page 2 "310,116 1008,218" "88,240 516,518" "616,304 1012,520" "157,614 522,725" \
  "530,539 1008,709" -- \
  384x178+640+590 236x109 12 58 \
  264x86+0+682 124x40 8 642

# ---- credits: the stadium on the left, a page of cream paper on the right
convert game/gfx/gui/mainMenu/back.jpg -resize 1024x768! \
  \( -size 1024x768 xc:none -fill 'rgba(0,0,0,0.55)' -draw 'rectangle 549,0 1024,768' -blur 0x10 \) \
  -composite \
  \( -size 1024x768 xc:none -fill "$cream" -draw 'rectangle 556,0 1024,768' \
  -fill "$edge" -draw 'rectangle 556,0 559,768' -fill 'rgba(201,185,138,0.25)' \
  -draw 'rectangle 566,0 1024,4 rectangle 566,764 1024,768' \) -composite \
  -strip -quality 90 "$out/gfx/gui/credits/back.jpg"

# A dark green glass panel with a cream rim, a title and pill slots under
# the buttons (centres of the slots given as y values).
panel() {  # panel W H TITLE TITLE_Y OUT SLOT_W SLOT... (slot as x:y)
  local w=$1 h=$2 title=$3 ty=$4 out=$5 sw=$6
  shift 6
  local slots=""
  for s in "$@"; do
    IFS=: read -r cx cy <<<"$s"
    slots+="roundrectangle $((cx - sw / 2)),$((cy - 27)) $((cx + sw / 2)),$((cy + 27)) 26,26 "
  done
  local stripes="" x
  for ((x = 8; x < w; x += 48)); do stripes+="rectangle $x,8 $((x + 23)),$((h - 9)) "; done
  convert -size "${w}x${h}" gradient:'#2f8a3a-#123d1c' \
    -fill 'rgba(255,255,255,0.05)' -draw "$stripes" \
    \( -size "${w}x${h}" xc:none -fill white -draw "roundrectangle 6,6 $((w - 7)),$((h - 7)) 28,28" \) \
    -compose CopyOpacity -composite -compose Over \
    -fill none -stroke "$cream" -strokewidth 4 -draw "roundrectangle 8,8 $((w - 9)),$((h - 9)) 26,26" \
    -stroke 'rgba(255,255,255,0.25)' -strokewidth 2 \
    -draw "roundrectangle 15,15 $((w - 16)),$((h - 16)) 20,20" \
    ${slots:+-fill 'rgba(6,28,10,0.55)' -stroke 'rgba(247,241,222,0.75)' -strokewidth 2 -draw "$slots"} \
    -stroke none -font "$font" -pointsize 46 -gravity north \
    -fill '#0a1226' -annotate "+2+$((ty + 2))" "$title" -fill '#ffe27a' -annotate "+0+$ty" "$title" \
    "$work/panel.png"
  convert "$work/panel.png" \( +clone -background black -shadow 70x8+0+6 \) +swap \
    -background none -layers merge +repage -gravity center -extent "$((w + 24))x$((h + 24))" \
    -strip -define png:exclude-chunks=date,time "$out"
}

# The pause menu: 400 x 450 around (512, 384); buttons at y 262 ... 550.
panel 400 450 "PAUSE" 22 "$out/gfx/gui/inGameMenu/panel.png" 300 200:103 200:175 200:247 \
  200:319 200:391
# The level-lost overlay: 460 x 300 around (400, 300); buttons at (290, 392)
# and (510, 392).
panel 460 300 "LEVEL LOST" 26 "$work/lose.png" 204 120:242 340:242
convert "$work/lose.png" -font "$font" -pointsize 26 -gravity north -fill "$cream" \
  -annotate +0+112 "No move is left on the table." -annotate +0+146 "Try again, or leave the level." \
  -strip -define png:exclude-chunks=date,time "$out/gfx/gui/loseScreen/panel.png"

# ---- the sample story: three slides of 972 x 560
slide() {  # slide IN CROP OUT
  convert "$1" -crop "$2" +repage -resize 960x548! -bordercolor "$cream" -border 6 \
    -strip -quality 90 "$3"
}
slide game/gfx/gui/mainMenu/back.jpg 1024x590+0+60 "$out/gfx/story/intro-1.jpg"
# The second slide: the thirty-two teams in their eight groups, over the pitch.
pitch "$work/groups-pitch.png"
montage $(ls game/gfx/flags/*.png | grep -v _small | head -32) -tile 8x4 -geometry 100x66+10+16 \
  -bordercolor "$cream" -border 3 -background none "$work/groups.png"
convert "$work/groups-pitch.png" "$work/groups.png" -gravity center -composite \
  "$work/groups-slide.png"
slide "$work/groups-slide.png" 1024x590+0+89 "$out/gfx/story/intro-2.jpg"
slide "$table" 1024x590+0+90 "$out/gfx/story/intro-3.jpg"
echo "screen art written"
