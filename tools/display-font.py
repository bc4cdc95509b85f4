#!/usr/bin/python3
"""Makes the game's display font (gfx/fonts/bluehigh.ttf) from DejaVu Sans
Condensed Bold: the same outlines, drawn 8.6 % smaller within the em, with
the ascent cut to the top of the tallest letters (b, d, h, l, parentheses).

The screens place this font's texts by their top-left corner at fixed
places, and the face's own ascent left a fifth of the size empty above the
letters: the pairs count on the table's bottom panel ran below the screen
and the shoot-out's title ran into the line under it. Here the letters
start at the corner they are drawn from, and the line height keeps its
share of the size, so wrapped texts keep their spacing.

    tools/display-font.py SOURCE.ttf OUT.ttf

Run by tools/copy-fonts.sh; needs Debian's python3-fonttools. The output is
the same byte for byte at every run (the file's time stamp is kept).
"""
import sys

# The em grows from the source's 2048 units: every outline, advance and
# kerning value keeps its units, so the letters come out 2048/2240 of the size.
UNITS_PER_EM = 2240
# The top of the tallest letters of the game's texts, in font units.
ASCENT = 1556


def main(source, out):
    # Imported here, so that --help answers where python3-fonttools is not installed.
    from fontTools.ttLib import TTFont

    font = TTFont(source, recalcTimestamp=False)
    hhea, os2 = font["hhea"], font["OS/2"]
    line = (hhea.ascent - hhea.descent) * UNITS_PER_EM / font["head"].unitsPerEm
    descent = round(line - ASCENT)
    font["head"].unitsPerEm = UNITS_PER_EM
    hhea.ascent, hhea.descent = ASCENT, -descent
    os2.sTypoAscender, os2.sTypoDescender = ASCENT, -descent
    os2.usWinAscent, os2.usWinDescent = ASCENT, descent
    # A changed face goes by a name of its own (the licence of its Bitstream
    # Vera outlines asks for that); its copyright and licence lines stay.
    names = {1: "Vantorra Display", 3: "Vantorra Display Bold", 4: "Vantorra Display Bold",
             6: "VantorraDisplay-Bold", 16: "Vantorra Display", 17: "Bold"}
    for platform in ((1, 0, 0), (3, 1, 0x409)):
        for name_id, text in names.items():
            font["name"].setName(text, name_id, *platform)
    font.save(out)


if __name__ == "__main__":
    if len(sys.argv) == 2 and sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        sys.exit(0)
    if len(sys.argv) != 3:
        sys.exit("usage: tools/display-font.py SOURCE.ttf OUT.ttf")
    main(sys.argv[1], sys.argv[2])
