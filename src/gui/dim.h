#pragma once

// The rectangle and the colour of the whole game: widgets, cards, levels,
// effects and the editor all place things with a TDim and tint them with a
// TRGB. Both are plain values.

// A rectangle or a plain position. The edges x1..y2 are derived by `update`
// and are not kept in step with x, y, w and h by themselves: whoever changes
// those calls `update` (or moves the rectangle as a whole).
struct TDim {
  float x = 0;
  float y = 0;
  float h = 0;
  float w = 0;
  float x1 = 0;
  float y1 = 0;
  float x2 = 0;
  float y2 = 0;

  void update() {
    x1 = x;
    y1 = y;
    x2 = x + w;
    y2 = y + h;
  }
};

// Width comes before height here, while TDim declares h before w.
TDim createDim(int x, int y, int w, int h);
// A position only: size and edges stay 0.
TDim createSimpleDim(int x, int y);

// A colour; components are not clamped.
struct TRGB {
  int r = 255;
  int g = 255;
  int b = 255;

  bool operator==(const TRGB&) const = default;
};

TRGB createRGB(int r, int g, int b);
