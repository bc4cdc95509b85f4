#pragma once

#include <cstdint>
#include <vector>

#include "platform/blend.h"
#include "platform/image.h"
#include "platform/pixmap.h"

// The software rasterizer behind graphics.h. Everything is drawn into the
// display's framebuffer (physical pixels, 0xAARRGGBB, always opaque).
//
// Other platform code (the image fonts) draws through `drawTexels`,
// which applies the whole current drawing state exactly as drawImage does.
namespace plat {

// What the renderer keeps per image cell: the pixels premultiplied by their
// alpha, so filtering and blending need no division.
struct Image::Cache {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> texels;  // premultiplied 0xAARRGGBB, width * height
  bool opaque = false;           // every texel has alpha 255
  // Set once for the cache of an image cell, never reused: two caches with
  // the same stamp hold the same texels. 0 for a cache made for one draw.
  uint64_t stamp = 0;

  static Cache fromPixmap(const Pixmap& pixmap, int x, int y, int w, int h);
  // A stamp no cache has had yet.
  static uint64_t newStamp();
};

// Draws premultiplied texels (a glyph) with the current colour, alpha,
// blend, scale, rotation, origin, viewport and virtual resolution. They are
// placed as one piece of a larger picture drawn at (x, y): their top-left
// corner lies at (dx, dy) of that picture, and the picture's handle is the
// global one (setHandle), just as for rectangles and text. The colour tints
// them (white texels take the colour); scaled or rotated, they are filtered.
// Texels with a stamp are kept and compared as a picture's are (a glyph's
// stay the same for the font's life).
void drawTexels(const std::shared_ptr<const Image::Cache>& texels, float x, float y, float dx,
                float dy);

namespace render {

// An affine map: x' = a*u + b*v + tx, y' = c*u + d*v + ty.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  void apply(double u, double v, double& x, double& y) const {
    x = a * u + b * v + tx;
    y = c * u + d * v + ty;
  }
  double det() const { return a * d - b * c; }
  // False when the map squashes everything onto a line or point.
  bool invert(Affine& out) const;
  Affine then(const Affine& next) const;  // next(this(p))
  // Integer translation only: source texels land on whole pixels unchanged.
  bool pixelAligned() const;
};

// How drawn pixels meet the framebuffer.
struct Paint {
  int r = 255, g = 255, b = 255;  // tint / fill colour, 0..255
  float alpha = 1;                // already clamped to 0..1
  Blend blend = Blend::Alpha;
};

// A clip rectangle in framebuffer pixels, half open: [x0, x1) x [y0, y1).
struct Clip {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// The texels [u0, u1) x [v0, v1) of `tex` (clamped to the texture) placed by
// `toScreen` (texel coordinates -> framebuffer pixels). Each pixel whose centre
// maps inside the region is drawn; `filtered` samples bilinearly unless the
// placement is pixel-aligned.
void drawTexture(Pixmap& target, const Clip& clip, const Image::Cache& tex, double u0, double v0,
                 double u1, double v1, const Affine& toScreen, const Paint& paint, bool filtered);
// The rectangle [0, w) x [0, h) of local space placed by `toScreen`.
void fillQuad(Pixmap& target, const Clip& clip, double w, double h, const Affine& toScreen,
              const Paint& paint);
// The ellipse inscribed in [0, w) x [0, h) of local space.
void fillOval(Pixmap& target, const Clip& clip, double w, double h, const Affine& toScreen,
              const Paint& paint);
// A one-pixel line between two framebuffer points.
void drawLine(Pixmap& target, const Clip& clip, double x0, double y0, double x1, double y1,
              bool drawLastPixel, const Paint& paint);
void plot(Pixmap& target, const Clip& clip, int x, int y, const Paint& paint);
void clear(Pixmap& target, const Clip& clip, uint32_t argb);

// The eight-pixels-at-once kernels are used where the processor has them;
// tests switch them off to check the portable paths against the same cases.
void allowWideKernels(bool allow);
bool wideKernelsAllowed();

// The display's framebuffer, null while no display is open.
Pixmap* framebuffer();
// The current viewport in framebuffer pixels, already cut to the framebuffer.
Clip currentClip();
Paint currentPaint();
// Where drawing at (x, y) with handle (hx, hy) puts a local point, under the
// current origin, scale and rotation: in virtual coordinates, or in
// framebuffer pixels when `physical` is set.
Affine placement(float x, float y, float hx, float hy, bool physical);

}  // namespace render

// The drawing state drawTexels reads, taken once for a run of texels drawn
// at the same (x, y) (a text's glyphs): drawing each through the run draws
// exactly what drawTexels draws, without reading the state again per glyph.
struct TexelRun {
  render::Affine place;
  render::Paint paint;
  render::Clip clip;
  bool drawn = false;  // false: nothing to draw into
};
TexelRun texelRun(float x, float y);
void drawTexels(const TexelRun& run, const std::shared_ptr<const Image::Cache>& texels, float dx,
                float dy);

}  // namespace plat
