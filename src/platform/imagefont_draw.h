#pragma once

#include <string>

namespace plat {

// Draws UTF-8 text in the current image font with its top-left corner at
// (x, y), under the whole current drawing state (the global handle, scale,
// rotation, origin, colour, alpha and blend). drawText forwards here; the
// image font code implements it with plat::drawTexels (renderer.h).
void drawGlyphRun(const std::string& utf8, float x, float y);

}  // namespace plat
