#!/usr/bin/env bash
# Copies the free DejaVu fonts (Debian's fonts-dejavu-core and
# fonts-dejavu-extra) under the names the game loads, with their licence;
# the display font is our own change of one of them, made by
# tools/display-font.py (Debian's python3-fonttools).
# The copies are committed; run this again only to refresh them.
#   tools/copy-fonts.sh [OUT]
# OUT (default game/) is the folder written into; tools/check-generated.sh
# compares another folder's with game/.
case "${1:-}" in -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;; esac
set -euo pipefail
game=$(realpath -m "${1:-$(dirname "$0")/../game}")
cd "$(dirname "$0")/.."
src=/usr/share/fonts/truetype/dejavu
out=$game/gfx/fonts
for f in DejaVuSansCondensed-Bold.ttf DejaVuSans-Bold.ttf DejaVuSans.ttf; do
  [ -f "$src/$f" ] || { echo "missing $src/$f: apt-get install fonts-dejavu-core fonts-dejavu-extra" >&2; exit 1; }
done
/usr/bin/python3 -c 'import fontTools' 2>/dev/null || { echo "missing python3-fonttools: apt-get install python3-fonttools" >&2; exit 1; }
mkdir -p "$out"
# The display font: its letters start at the corner a text is drawn from.
/usr/bin/python3 tools/display-font.py "$src/DejaVuSansCondensed-Bold.ttf" "$out/bluehigh.ttf"
# The panel and clock font: its counts stand tilted at 12 px, where the
# monospaced face's thin-topped 5 blurred into an S; the wide bold face keeps
# the 5's flat top, and its digits share one width, so the clock stays still.
cp "$src/DejaVuSans-Bold.ttf" "$out/terminal.ttf"
cp "$src/DejaVuSans.ttf" "$out/font.ttf"                    # the text font
mkdir -p "$game/gfx/gui/profileManager"
cp "$src/DejaVuSansCondensed-Bold.ttf" "$game/gfx/gui/profileManager/font.ttf"  # the player rows
mkdir -p "$game/gfx/gui/eventPanel"
cp "$src/DejaVuSansCondensed-Bold.ttf" "$game/gfx/gui/eventPanel/font.ttf"  # the event cards' texts
for dir in winScreen check; do  # the level summary's rows and the out-of-moves message
  mkdir -p "$game/gfx/gui/$dir"
  cp "$src/DejaVuSansCondensed-Bold.ttf" "$game/gfx/gui/$dir/font.ttf"
done
cp /usr/share/doc/fonts-dejavu-core/copyright "$out/LICENSE-DejaVu.txt"
echo "fonts copied to $out"
