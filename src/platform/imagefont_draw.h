#pragma once

#include <string>

namespace plat {

// Draws UTF-8 text in the current image font with its top-left corner at
// (x, y), under the whole current drawing state (the global handle, scale,
// rotation, origin, colour, alpha and blend). drawText forwards here; the
// image font code implements it with plat::drawTexels (renderer.h).
void drawGlyphRun(const std::string& utf8, float x, float y);
// The bounds of the pixels drawGlyphRun would set, relative to the text's
// top-left corner before rotation and scale; false for a text without ink.
bool glyphRunInk(const std::string& utf8, int& left, int& top, int& right, int& bottom);

}  // namespace plat
