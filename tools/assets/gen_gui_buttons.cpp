// The GUI's button pictures: a four-cell strip (normal, under the pointer,
// pressed, disabled) for the four-step buttons, a two-cell strip (normal,
// under the pointer) for the cross-fading buttons, and a round image for the
// buttons that grow under the pointer. Captions are not part of the pictures:
// text buttons draw their own.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assets.h"
#include "paint.h"
#include "platform/pixmap.h"

namespace {

using paint::argb;
using paint::mix;
using paint::Rgb;
using paint::roundedBox;

struct Look {
  Rgb top, bottom, border;
  double gloss;  // strength of the light band on the upper half
  double sink;   // pixels the face is pushed down (pressed)
  double glow;   // a soft light ring outside the border
};

// One button face, w x h, drawn into `p` at column x0.
void drawFace(plat::Pixmap& p, int x0, int w, int h, const Look& look) {
  const double radius = h * 0.3;
  const double margin = 4;  // room for the glow
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double px = x + 0.5 - margin;
      const double py = y + 0.5 - margin - look.sink;
      const double fw = w - 2 * margin;
      const double fh = h - 2 * margin - 2;
      const double d = roundedBox(px, py, fw, fh, radius);
      const double cover = std::clamp(0.5 - d, 0.0, 1.0);
      const double t = std::clamp(py / fh, 0.0, 1.0);
      Rgb c = mix(look.top, look.bottom, t);
      // A light band across the upper half of the face.
      if (t < 0.45) c = mix(c, Rgb{255, 255, 255}, look.gloss * (1 - t / 0.45));
      // The border: the outermost two pixels of the face.
      const double edge = std::clamp(d + 2.5, 0.0, 1.0);
      c = mix(c, look.border, edge);
      double alpha = cover;
      if (look.glow > 0 && d > 0) {
        const double g = look.glow * std::clamp(1 - d / margin, 0.0, 1.0);
        if (g > alpha) {
          alpha = g;
          c = Rgb{255, 250, 200};
        }
      }
      if (alpha > 0) p.writePixel(x0 + x, y, argb(c, alpha));
    }
}

const Look kNormal{{88, 178, 84}, {34, 110, 40}, {18, 58, 22}, 0.28, 0, 0};
const Look kOver{{132, 214, 112}, {52, 146, 58}, {230, 250, 200}, 0.35, 0, 0.55};
const Look kPressed{{30, 92, 34}, {64, 150, 66}, {12, 40, 14}, 0.08, 2, 0};
const Look kDisabled{{176, 176, 170}, {118, 118, 112}, {84, 84, 80}, 0.18, 0, 0};

// A round button: a golden disc with a white arrow pointing right.
plat::PixmapPtr roundButton(int size) {
  auto p = std::make_shared<plat::Pixmap>(size, size);
  p->clear(0);
  const double r = size / 2.0 - 2;
  const double c = size / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double dx = x + 0.5 - c, dy = y + 0.5 - c;
      const double d = std::hypot(dx, dy) - r;
      const double cover = std::clamp(0.5 - d, 0.0, 1.0);
      if (cover <= 0) continue;
      const double t = std::clamp((dy + r) / (2 * r), 0.0, 1.0);
      Rgb col = mix(Rgb{255, 214, 90}, Rgb{196, 120, 20}, t);
      col = mix(col, Rgb{110, 60, 10}, std::clamp(d + 3, 0.0, 1.0));
      // The arrow: a triangle with its tip to the right of the centre.
      const double ax = dx + r * 0.12, ay = std::abs(dy);
      const double inArrow = std::clamp(
          std::min({ax + r * 0.35 + 0.5, r * 0.45 - ax + 0.5, (r * 0.45 - ax) * 0.6 - ay + 0.5}),
          0.0, 1.0);
      col = mix(col, Rgb{255, 255, 255}, inArrow);
      p->writePixel(x, y, argb(col, cover));
    }
  return p;
}

bool generate(const assets::Context& context) {
  const int w = 200, h = 56;
  plat::Pixmap four(4 * w, h);
  four.clear(0);
  const Look looks[] = {kNormal, kOver, kPressed, kDisabled};
  for (int i = 0; i < 4; ++i) drawFace(four, i * w, w, h, looks[i]);

  plat::Pixmap two(2 * w, h);
  two.clear(0);
  drawFace(two, 0, w, h, kNormal);
  drawFace(two, w, w, h, kOver);

  return context.savePNG(four, "gfx/gui/buttons/button.png") &&
         context.savePNG(two, "gfx/gui/buttons/button-blend.png") &&
         context.savePNG(*roundButton(72), "gfx/gui/buttons/round.png");
}

}  // namespace

VANTORRA_ASSET_GENERATOR(gui_buttons, "gui_buttons",
                         "GUI button strips: four-step, cross-fade and round", generate);
