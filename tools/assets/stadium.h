#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>

#include "paint.h"
#include "platform/pixmap.h"

// Pieces of the night stadium that the main menu's and the result screens'
// backdrops share; each backdrop gives its own sizes and strengths.
namespace stadium {

// Specks of shirt colours across the stands, `count` of them between the
// stands' top edge (`standTop` of a column) and `margin` px above the horizon,
// each with a darker speck under it. A speck's strength is
// (`base` + 0.3 * a random share) * `scale`; its shadow's is `shadow`.
inline void crowd(plat::Pixmap& p, std::mt19937& rnd, int count,
                  const std::function<double(int x)>& standTop, double horizon, double margin,
                  double base, double scale, double shadow) {
  using paint::Rgb;
  std::uniform_real_distribution<double> u(0, 1);
  const std::array<Rgb, 6> shirts = {Rgb{200, 60, 50},  Rgb{230, 220, 200}, Rgb{60, 90, 170},
                                     Rgb{230, 190, 60}, Rgb{90, 150, 80},   Rgb{150, 150, 160}};
  for (int n = 0; n < count; ++n) {
    const int x = static_cast<int>(u(rnd) * p.width());
    const double top = standTop(x);
    const int y = static_cast<int>(top + 6 + u(rnd) * (horizon - top - margin));
    const Rgb s = shirts[static_cast<size_t>(u(rnd) * shirts.size()) % shirts.size()];
    paint::blendPixel(p, x, y, s, (base + 0.3 * u(rnd)) * scale);
    paint::blendPixel(p, x, y + 1, paint::mix(s, Rgb{0, 0, 0}, 0.5), shadow);
  }
}

// The touch line `below` px under the horizon and the halfway line running
// from it to the bottom, widening by a pixel every `widening` px, in chalk at
// `strength`.
inline void touchAndHalfwayLines(plat::Pixmap& p, double horizon, int below, double widening,
                                 double strength) {
  const paint::Rgb chalk{235, 245, 235};
  for (int x = 0; x < p.width(); ++x)
    for (int k = 0; k < 3; ++k)
      paint::blendPixel(p, x, static_cast<int>(horizon) + below + k, chalk, strength);
  for (int y = static_cast<int>(horizon) + below; y < p.height(); ++y) {
    const double half = 1 + (y - horizon) / widening;
    for (int x = static_cast<int>(512 - half - 1); x <= static_cast<int>(512 + half + 1); ++x)
      paint::blendPixel(p, x, y, chalk,
                        strength * std::clamp(half + 0.5 - std::abs(x - 512.0), 0.0, 1.0));
  }
}

// Darkens the picture towards its edges, from `from` (in units of the
// ellipse rx x ry around the middle) to full `strength` at 1.3.
inline void vignette(plat::Pixmap& p, double rx, double ry, double from, double strength) {
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) {
      const double d = std::hypot((x - 512.0) / rx, (y - 384.0) / ry);
      paint::blendPixel(p, x, y, paint::Rgb{0, 0, 0}, strength * paint::smoothstep(from, 1.3, d));
    }
}

}  // namespace stadium
