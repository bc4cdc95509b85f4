#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// Small colour and shape helpers the picture generators share.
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

// Signed distance from (x, y) to a rounded rectangle (negative inside).
inline double roundedBox(double x, double y, double w, double h, double radius) {
  const double qx = std::abs(x - w / 2) - (w / 2 - radius);
  const double qy = std::abs(y - h / 2) - (h / 2 - radius);
  const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
  return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

}  // namespace paint
