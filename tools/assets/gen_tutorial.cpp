// The context tutorial's pictures: the two tip panels (a small and a normal one), dark glass with
// a pitch-green sheen, a golden rim and a soft shadow, and the golden pointer arrow, pointing up.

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

// A tip panel of w x h pixels; the panel itself sits `margin` pixels inside, leaving room for the
// shadow below it.
plat::PixmapPtr panel(int w, int h) {
  auto p = std::make_shared<plat::Pixmap>(w, h);
  p->clear(0);
  const double margin = 8;
  const double fw = w - 2 * margin, fh = h - 2 * margin;
  const double radius = 18;
  const Rgb top{22, 58, 44}, bottom{8, 24, 22}, rim{236, 196, 92}, rimDark{150, 104, 30};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double px = x + 0.5 - margin, py = y + 0.5 - margin;
      const double d = roundedBox(px, py, fw, fh, radius);
      // The shadow: the same shape a few pixels lower, blurred by distance.
      const double ds = roundedBox(px, py - 4, fw, fh, radius);
      const double shadow = 0.45 * std::clamp(1 - (ds + 1) / 7.0, 0.0, 1.0);
      const double cover = std::clamp(0.5 - d, 0.0, 1.0);
      const double t = std::clamp(py / fh, 0.0, 1.0);
      Rgb c = mix(top, bottom, t);
      // Broad mown stripes, faint, as on a pitch seen through dark glass.
      const double stripe = 0.5 + 0.5 * std::sin((px + py * 0.35) / fw * 6.0 * 3.14159265);
      c = mix(c, Rgb{40, 92, 60}, 0.18 * stripe * (1 - t));
      // A soft light along the top edge.
      if (py < fh * 0.3) c = mix(c, Rgb{120, 170, 140}, 0.16 * (1 - py / (fh * 0.3)));
      // The golden rim: three pixels, light above, darker below.
      const double rimCover = std::clamp(d + 3.5, 0.0, 1.0);
      c = mix(c, mix(rim, rimDark, t), rimCover);
      // A thin inner line, a little inside the rim.
      const double inner = std::clamp(1 - std::abs(d + 7) / 0.8, 0.0, 1.0);
      c = mix(c, Rgb{236, 196, 92}, 0.35 * inner);
      const double bodyAlpha = 0.96 * cover + (1 - 0.96) * cover * rimCover;
      double alpha = bodyAlpha;
      if (shadow > alpha) {
        const double a = alpha + shadow * (1 - alpha);
        c = mix(Rgb{0, 0, 0}, c, alpha / a);
        alpha = a;
      }
      if (alpha > 0) p->writePixel(x, y, argb(c, alpha));
    }
  return p;
}

// Distance from (x, y) to the arrow's outline, negative inside: a head (triangle) on a shaft,
// pointing up, in a w x h box.
double arrowShape(double x, double y, double w, double h) {
  const double cx = w / 2;
  const double headH = h * 0.5;
  const double top = 3;
  // Head: the triangle from the tip (cx, top) to the base corners (cx +- w/2 + 3, top + headH).
  const double half = w / 2 - 3;
  const double dy = y - top;
  const double slope = half / headH;
  const double len = std::hypot(1.0, slope);
  const double side = (std::abs(x - cx) - dy * slope) / len;
  const double base = y - (top + headH);
  const double head = std::max(side, base);
  // Shaft: a rectangle below the head.
  const double shaftHalf = w * 0.17;
  const double shaft =
      std::max(std::abs(x - cx) - shaftHalf, std::max(top + headH - 1 - y, y - (h - 3)));
  return std::min(head, shaft);
}

plat::PixmapPtr arrow(int w, int h) {
  auto p = std::make_shared<plat::Pixmap>(w, h);
  p->clear(0);
  const int pad = 4;
  const double aw = w - 2 * pad, ah = h - 2 * pad;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double px = x + 0.5 - pad, py = y + 0.5 - pad;
      const double d = arrowShape(px, py, aw, ah);
      const double ds = arrowShape(px - 1.5, py - 2.5, aw, ah);
      const double shadow = 0.5 * std::clamp(1 - (ds + 0.5) / 3.0, 0.0, 1.0);
      const double cover = std::clamp(0.5 - d, 0.0, 1.0);
      // Lit from the left: a golden face, lighter on the left half, with a dark rim.
      const double t = std::clamp((px - aw / 2) / (aw / 2), -1.0, 1.0);
      Rgb c = mix(Rgb{255, 232, 128}, Rgb{226, 150, 26}, 0.5 + 0.5 * t);
      c = mix(c, Rgb{255, 250, 220}, 0.35 * std::clamp(1 - py / (ah * 0.3), 0.0, 1.0));
      c = mix(c, Rgb{112, 64, 10}, std::clamp(d + 2.2, 0.0, 1.0));
      double alpha = cover;
      if (shadow > alpha) {
        const double a = alpha + shadow * (1 - alpha);
        c = mix(Rgb{0, 0, 0}, c, alpha / a);
        alpha = a;
      }
      if (alpha > 0) p->writePixel(x, y, argb(c, alpha));
    }
  return p;
}

bool generate(const assets::Context& context) {
  return context.savePNG(*panel(380, 230), "gfx/gui/tutorial/back.png") &&
         context.savePNG(*panel(480, 290), "gfx/gui/tutorial/back-normal.png") &&
         context.savePNG(*arrow(48, 64), "gfx/gui/tutorial/arrow.png");
}

}  // namespace

VANTORRA_ASSET_GENERATOR(tutorial, "tutorial", "Tutorial tip panels and the pointer arrow",
                         generate);
