#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gui/dim.h"
#include "platform/imagefont.h"

// Marked stretches of widget scripts, and text drawing with the platform's
// current image font, colour, alpha and scale.
//
// Marker modes: 0 markers count everywhere; 1 markers between double quotes
// do not count; any other mode finds no markers. Double quotes are never
// copied. A misplaced marker is reported and skipped.

// The stretches between the opening and the closing marker, in order.
std::vector<std::string> wyciagnijZnaczniki(const std::string& text, const std::string& open,
                                            const std::string& close, int mode);
// The text outside the marked stretches.
std::string usunZnaczniki(const std::string& text, const std::string& open,
                          const std::string& close, int mode);

// One run of text placed by a drawer.
struct TTextPiece {
  std::string text;
  float x = 0;
  float y = 0;
};

// Where drawSpecText puts each run of its paragraph, and the paragraph's
// height, measured with the current font (after making `font` current when
// one is given). Drawing is nothing more than drawing these pieces.
std::vector<TTextPiece> layoutSpecText(const std::string& text, int x, int y, float width,
                                       const std::string& align, const plat::ImageFontPtr& font,
                                       int spacing, int* height);

// A word-wrapped paragraph in LEFT, RIGHT, CENTER or JUSTIFY (any other name
// is LEFT), its box starting at (x, y) and `width` wide; returns its height,
// the line height times the lines drawn. A font given becomes current and
// stays so. A word wider than the box stands alone on its own line. `unused`
// has no effect.
int drawSpecText(const std::string& text, int x, int y, float width, const std::string& align,
                 float unused = -1, const plat::ImageFontPtr& font = nullptr, int spacing = 1);
// Draws ".." and the longest end of the text that fits in `width`; returns
// what it drew ("" when nothing fits).
std::string drawCutText(const std::string& text, int x, int y, int width);
// The text as it stands when it is at most `width` pixels wide in the current
// font, else its longest beginning that fits with "…" after it ("…" alone
// when no letter fits). Never cuts inside a letter.
std::string cutToWidth(const std::string& text, int width);
// The text with a one-pixel outline (black and white when no colours are
// given); x is the point the alignment names. The text colour stays set.
int drawOutLinedText(const std::string& text, int x, int y, const std::optional<TRGB>& outline,
                     const std::optional<TRGB>& colour, const std::string& align);

// Records a font in `_actFont`.
int mySetImageFont(const plat::ImageFontPtr& font);
extern plat::ImageFontPtr _actFont;
