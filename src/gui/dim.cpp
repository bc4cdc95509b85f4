/*
 * Converts whole numbers into float rectangles and plain colours; createDim alone also derives the
 * edges, by calling update last.
 */
#include "gui/dim.h"

TDim createDim(int x, int y, int w, int h) {
  TDim d;
  d.x = static_cast<float>(x);
  d.y = static_cast<float>(y);
  d.w = static_cast<float>(w);
  d.h = static_cast<float>(h);
  d.update();
  return d;
}

TDim createSimpleDim(int x, int y) {
  TDim d;
  d.x = static_cast<float>(x);
  d.y = static_cast<float>(y);
  return d;
}

TRGB createRGB(int r, int g, int b) { return TRGB{r, g, b}; }
