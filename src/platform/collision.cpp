#include <algorithm>
#include <cmath>

#include "platform/graphics.h"
#include "platform/renderer.h"

// Pixel-accurate collision of placed image cells, in virtual coordinates so
// it works the same with any display, or none.
namespace plat {

namespace {

struct Shape {
  ImagePtr image;
  int frame = 0;
  render::Affine inverse;  // virtual point -> cell texel
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  const void* id = nullptr;
  unsigned layers = 0;
};

std::vector<Shape>& shapes() {
  static std::vector<Shape> all;
  return all;
}

// Where the cell lands, exactly as drawImage would put it; false when it
// covers nothing (no cell, or a zero scale).
bool place(const ImagePtr& image, float x, float y, int frame, Shape& out) {
  if (!image || !image->cache(frame)) return false;
  const render::Affine m =
      render::placement(x, y, image->handleX(), image->handleY(), /*physical=*/false);
  if (!m.invert(out.inverse)) return false;
  const double w = image->width(), h = image->height();
  double xs[4], ys[4];
  m.apply(0, 0, xs[0], ys[0]);
  m.apply(w, 0, xs[1], ys[1]);
  m.apply(0, h, xs[2], ys[2]);
  m.apply(w, h, xs[3], ys[3]);
  out.minX = *std::min_element(xs, xs + 4);
  out.maxX = *std::max_element(xs, xs + 4);
  out.minY = *std::min_element(ys, ys + 4);
  out.maxY = *std::max_element(ys, ys + 4);
  if (!std::isfinite(out.minX) || !std::isfinite(out.maxX) || !std::isfinite(out.minY) ||
      !std::isfinite(out.maxY))
    return false;
  out.image = image;
  out.frame = frame;
  return true;
}

bool solidAt(const Shape& s, const Image::Cache& cache, double x, double y) {
  double u, v;
  s.inverse.apply(x, y, u, v);
  if (!(u >= 0 && v >= 0 && u < cache.width && v < cache.height)) return false;
  const size_t i = static_cast<size_t>(v) * cache.width + static_cast<size_t>(u);
  return (cache.texels[i] >> 24) != 0;
}

// Narrows [lo, hi] to the whole x for which 0 <= base + k * x < limit.
void narrow(double base, double k, double limit, double& lo, double& hi) {
  if (std::fabs(k) < 1e-12) {
    if (!(base >= 0 && base < limit)) hi = lo - 1;
    return;
  }
  const double t0 = -base / k, t1 = (limit - base) / k;
  if (k > 0) {
    lo = std::max(lo, std::ceil(t0));
    hi = std::min(hi, std::ceil(t1) - 1);
  } else {
    hi = std::min(hi, std::floor(t0));
    lo = std::max(lo, std::floor(t1) + 1);
  }
}

// Every whole virtual point inside both placed cells is mapped into both;
// one point where both have alpha above zero is an overlap. Each row visits
// only the points that fall inside both cells.
bool overlaps(const Shape& a, const Shape& b) {
  const Image::Cache* ca = a.image->cache(a.frame);
  const Image::Cache* cb = b.image->cache(b.frame);
  if (!ca || !cb) return false;
  // Nothing the game places lies this far out; the bound keeps absurd
  // scales from running for ever.
  constexpr double kFar = 8192;
  const double x0 = std::ceil(std::max({a.minX, b.minX, -kFar}));
  const double x1 = std::floor(std::min({a.maxX, b.maxX, kFar}));
  const double y0 = std::ceil(std::max({a.minY, b.minY, -kFar}));
  const double y1 = std::floor(std::min({a.maxY, b.maxY, kFar}));
  for (double y = y0; y <= y1; ++y) {
    double lo = x0, hi = x1;
    for (const auto* s : {&a, &b}) {
      const Image::Cache& c = s == &a ? *ca : *cb;
      narrow(s->inverse.b * y + s->inverse.tx, s->inverse.a, c.width, lo, hi);
      narrow(s->inverse.d * y + s->inverse.ty, s->inverse.c, c.height, lo, hi);
    }
    for (double x = lo; x <= hi; ++x)
      if (solidAt(a, *ca, x, y) && solidAt(b, *cb, x, y)) return true;
  }
  return false;
}

}  // namespace

void resetCollisions(unsigned mask) {
  auto& all = shapes();
  if (mask == 0) {
    all.clear();
    return;
  }
  for (Shape& s : all) s.layers &= ~mask;
  all.erase(std::remove_if(all.begin(), all.end(), [](const Shape& s) { return s.layers == 0; }),
            all.end());
}

std::vector<const void*> collideImage(const ImagePtr& image, float x, float y, int frame,
                                      unsigned testMask, unsigned writeMask, const void* id,
                                      bool* hit) {
  std::vector<const void*> ids;
  if (hit) *hit = false;
  Shape shape;
  if (!place(image, x, y, frame, shape)) return ids;
  if (testMask != 0) {
    for (const Shape& other : shapes())
      if ((other.layers & testMask) && overlaps(shape, other)) ids.push_back(other.id);
  }
  if (writeMask != 0) {
    shape.id = id;
    shape.layers = writeMask;
    shapes().push_back(std::move(shape));
  }
  if (hit) *hit = !ids.empty();
  return ids;
}

}  // namespace plat
