#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "assets.h"
#include "cardart.h"
#include "platform/pixmap.h"

// Small colour, shape and picture helpers the picture generators share.
namespace paint {

struct Rgb {
  double r, g, b;
};

inline Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline uint32_t argb(Rgb c, double alpha) {
  const auto byte = [](double v) {
    return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L));
  };
  return (byte(alpha * 255) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

// 0 below e0, 1 beyond e1 and a smooth S-curve between; e1 may lie below e0
// for an edge that fades out as x grows.
inline double smoothstep(double e0, double e1, double x) {
  const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Lays colour `c` at coverage `a` over the pixel (source over), keeping what
// lies under it; a coverage above 1 counts as 1, pixels outside are skipped.
inline void blendPixel(plat::Pixmap& p, int x, int y, Rgb c, double a) {
  if (a <= 0 || x < 0 || y < 0 || x >= p.width() || y >= p.height()) return;
  a = std::min(a, 1.0);
  const uint32_t u = p.readPixel(x, y);
  const double ua = (u >> 24 & 255) / 255.0;
  const double oa = a + ua * (1 - a);
  const auto ch = [&](double mine, int shift) {
    const double under = (u >> shift & 255);
    return oa > 0 ? (mine * a + under * ua * (1 - a)) / oa : 0.0;
  };
  p.writePixel(x, y, argb(Rgb{ch(c.r, 16), ch(c.g, 8), ch(c.b, 0)}, oa));
}

// The same with the colour given as 0xRRGGBB.
inline void blendPixel(plat::Pixmap& p, int x, int y, uint32_t rgb, double a) {
  const auto channel = [rgb](int shift) { return static_cast<double>(rgb >> shift & 255); };
  blendPixel(p, x, y, Rgb{channel(16), channel(8), channel(0)}, a);
}

// A w x h picture drawn at `factor` times its size and shrunk, which smooths
// every edge; `draw` is given the factor to multiply its coordinates by.
// Null when the drawing cannot be made.
inline plat::PixmapPtr smooth(const assets::Context& c, int factor, int w, int h,
                              const std::function<void(float k)>& draw) {
  auto big = c.render(w * factor, h * factor, [&] { draw(static_cast<float>(factor)); });
  return big ? cardart::downsample(*big, factor) : nullptr;
}

// The same for a drawing in cardart's units: the unit is `factor` pixels while
// `draw` runs, and 1 again after.
inline plat::PixmapPtr smoothInUnits(const assets::Context& c, int factor, int w, int h,
                                     const std::function<void()>& draw) {
  return smooth(c, factor, w, h, [&](float k) {
    cardart::setUnit(k);
    draw();
    cardart::setUnit(1);
  });
}

// A large card face, 124 x 176: the rank and a pip in the top left corner, a
// big pip in the middle and, with `bothCorners`, the rank and pip again at
// the bottom right.
inline plat::PixmapPtr cardFace(const assets::Context& c, const std::string& rank, int suit,
                                bool bothCorners) {
  using namespace cardart;
  constexpr int kFactor = 3;
  const int w = 124, h = 176;
  auto corner = font(24 * kFactor, true);
  return smooth(c, kFactor, w, h, [&](float k) {
    color(0x3a3a44);
    fillRoundRect(0, 0, w * k, h * k, 12 * k);
    color(0xfdfbf4);
    fillRoundRect(2 * k, 2 * k, (w - 4) * k, (h - 4) * k, 11 * k);
    color(redSuit(suit) ? 0xc8262c : 0x1b1b22);
    centredText(corner, rank, 19 * k, 19 * k);
    pip(suit, 19 * k, 42 * k, 16 * k);
    pip(suit, w / 2.0f * k, (h / 2.0f + 4) * k, 58 * k);
    if (!bothCorners) return;
    centredText(corner, rank, (w - 19) * k, (h - 42) * k);
    pip(suit, (w - 19) * k, (h - 19) * k, 16 * k);
  });
}

// Signed distance from (x, y) to a rounded rectangle (negative inside).
inline double roundedBox(double x, double y, double w, double h, double radius) {
  const double qx = std::abs(x - w / 2) - (w / 2 - radius);
  const double qy = std::abs(y - h / 2) - (h / 2 - radius);
  const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
  return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

}  // namespace paint
