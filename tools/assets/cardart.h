#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/imagefont.h"
#include "platform/pixmap.h"

// Drawing helpers shared by the card, flag and background generators. They
// draw with the platform's renderer into the current display (inside
// Context::render); pictures are drawn at a multiple of their size and
// shrunk with `downsample`, which smooths every edge.
namespace cardart {

using Point = std::pair<float, float>;

// The size of one drawing unit in pixels (1 unless a generator draws a
// picture at a multiple of its size); the shapes below scale their positions
// and sizes by it. `centredText` places its text by it; the font's size is
// the caller's.
void setUnit(float pixels);
float unit();

void color(int rgb);  // 0xRRGGBB
void fillPolygon(const std::vector<Point>& points);
void fillCircle(float cx, float cy, float r);
void fillRoundRect(float x, float y, float w, float h, float r);
void fillRect(float x, float y, float w, float h);
// A thick line between two points.
void thickLine(float x1, float y1, float x2, float y2, float width);

// Suit pips (1 spade, 2 heart, 3 diamond, 4 club) centred at (cx, cy), s high.
void pip(int suit, float cx, float cy, float s);
bool redSuit(int suit);

// A bold face from the machine's fonts (the data folder's copy when there).
plat::ImageFontPtr font(int size, bool condensed = false);
// Text centred on (cx, cy) in the current colour.
void centredText(const plat::ImageFontPtr& f, const std::string& text, float cx, float cy);

// The picture shrunk by a whole factor, averaging colour by coverage.
plat::PixmapPtr downsample(const plat::Pixmap& big, int factor);
// The cell (x, y, w, h) of a picture.
plat::PixmapPtr cut(const plat::Pixmap& picture, int x, int y, int w, int h);
// Pastes `part` into `into` at (x, y), replacing the pixels.
void paste(plat::Pixmap& into, const plat::Pixmap& part, int x, int y);

}  // namespace cardart
