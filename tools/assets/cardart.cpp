/*
 * Turns shapes given in drawing units into calls on the platform renderer, and reworks finished
 * pixmaps. Positions and sizes are multiplied by one shared scale just before the renderer is
 * called, so composite shapes such as pips and rounded rectangles pass unscaled values down to the
 * primitives. Shapes use whatever colour and alpha are current and set neither. Shrinking, cutting
 * and pasting work on raw pixels and ignore the scale.
 */
#include "cardart.h"

#include <algorithm>
#include <cmath>

#include "platform/files.h"
#include "platform/graphics.h"

namespace cardart {

namespace {
// Keeps its value between drawings, so code that changes it must put 1 back before others draw in
// plain pixels.
float unit_ = 1;
}

void setUnit(float pixels) { unit_ = pixels; }
float unit() { return unit_; }

void color(int rgb) { plat::setColor(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255); }

void fillRect(float x, float y, float w, float h) {
  plat::drawRect(x * unit_, y * unit_, w * unit_, h * unit_);
}

void fillPolygon(const std::vector<Point>& points) {
  if (points.size() < 3) return;
  std::vector<Point> pts(points);
  // Scaled up front so the scan below runs in real pixels; that is why it calls plat::drawRect and
  // not fillRect, which would scale again.
  for (auto& p : pts) p = {p.first * unit_, p.second * unit_};
  float top = pts[0].second, bottom = pts[0].second;
  for (const auto& p : pts) {
    top = std::min(top, p.second);
    bottom = std::max(bottom, p.second);
  }
  // Scanlines through pixel centres; even-odd rule.
  for (int y = static_cast<int>(std::floor(top)); y <= static_cast<int>(std::ceil(bottom)); ++y) {
    float yc = static_cast<float>(y) + 0.5f;
    std::vector<float> xs;
    for (size_t i = 0; i < pts.size(); ++i) {
      const Point& a = pts[i];
      const Point& b = pts[(i + 1) % pts.size()];
      // The half-open test counts a corner lying exactly on the scanline once where the outline
      // passes through it, keeping the crossings even. Level edges never pass it, so the division
      // below cannot be by zero.
      if ((a.second <= yc && b.second > yc) || (b.second <= yc && a.second > yc)) {
        float t = (yc - a.second) / (b.second - a.second);
        xs.push_back(a.first + t * (b.first - a.first));
      }
    }
    std::sort(xs.begin(), xs.end());
    // Each pair of crossings bounds one inside span: 3.4 and 7.6 round to 3 and 8, a run of five
    // pixels.
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      float x0 = std::round(xs[i]), x1 = std::round(xs[i + 1]);
      if (x1 > x0) plat::drawRect(x0, static_cast<float>(y), x1 - x0, 1);
    }
  }
}

void fillCircle(float cx, float cy, float r) {
  plat::drawOval((cx - r) * unit_, (cy - r) * unit_, 2 * r * unit_, 2 * r * unit_);
}

void fillRoundRect(float x, float y, float w, float h, float r) {
  // Caps the corners at half the shorter side, so the strips below never get a negative size.
  r = std::min(r, std::min(w, h) / 2);
  fillRect(x + r, y, w - 2 * r, h);
  fillRect(x, y + r, r, h - 2 * r);
  fillRect(x + w - r, y + r, r, h - 2 * r);
  fillCircle(x + r, y + r, r);
  fillCircle(x + w - r, y + r, r);
  fillCircle(x + r, y + h - r, r);
  fillCircle(x + w - r, y + h - r, r);
}

void thickLine(float x1, float y1, float x2, float y2, float width) {
  float dx = x2 - x1, dy = y2 - y1;
  float len = std::sqrt(dx * dx + dy * dy);
  // Without a length there is no direction to take the normal from, and the next line would divide
  // by zero.
  if (len <= 0) return;
  float nx = -dy / len * width / 2, ny = dx / len * width / 2;
  fillPolygon({{x1 + nx, y1 + ny}, {x2 + nx, y2 + ny}, {x2 - nx, y2 - ny}, {x1 - nx, y1 - ny}});
}

bool redSuit(int suit) { return suit == 2 || suit == 3; }

namespace {
// Two circles make the lobes and a triangle the point. At s = 100 the lobes reach 45 above the
// centre and the point 48 below; d = -1 mirrors this vertically.
void heart(float cx, float cy, float s, bool upsideDown) {
  float d = upsideDown ? -1.0f : 1.0f;
  float r = s * 0.27f;
  fillCircle(cx - s * 0.24f, cy - d * s * 0.18f, r);
  fillCircle(cx + s * 0.24f, cy - d * s * 0.18f, r);
  fillPolygon({{cx - s * 0.49f, cy - d * s * 0.10f},
               {cx + s * 0.49f, cy - d * s * 0.10f},
               {cx, cy + d * s * 0.48f}});
}
}  // namespace

void pip(int suit, float cx, float cy, float s) {
  switch (suit) {
    case 1:  // spade: an upturned heart on a stem
      // Smaller and raised to leave room for the stem: at s = 100 the point is about 49 above the
      // centre and the stem's foot 48 below.
      heart(cx, cy - s * 0.06f, s * 0.9f, true);
      fillPolygon({{cx, cy}, {cx + s * 0.17f, cy + s * 0.48f}, {cx - s * 0.17f, cy + s * 0.48f}});
      break;
    case 2:
      heart(cx, cy, s, false);
      break;
    case 3:
      fillPolygon(
          {{cx, cy - s * 0.5f}, {cx + s * 0.36f, cy}, {cx, cy + s * 0.5f}, {cx - s * 0.36f, cy}});
      break;
    default: {  // club: three leaves on a stem
      float r = s * 0.21f;
      fillCircle(cx, cy - s * 0.24f, r);
      fillCircle(cx - s * 0.24f, cy + s * 0.06f, r);
      fillCircle(cx + s * 0.24f, cy + s * 0.06f, r);
      // Fills the gap between the three leaves.
      fillCircle(cx, cy, r * 0.6f);
      fillPolygon({{cx, cy - s * 0.02f},
                   {cx + s * 0.16f, cy + s * 0.48f},
                   {cx - s * 0.16f, cy + s * 0.48f}});
      break;
    }
  }
}

// The first file that loads wins. The last resort ignores `condensed`, and its result is returned
// unchecked, so callers must test for null.
plat::ImageFontPtr font(int size, bool condensed) {
  const char* name = condensed ? "DejaVuSansCondensed-Bold.ttf" : "DejaVuSans-Bold.ttf";
  for (std::string dir : {"/usr/share/fonts/truetype/dejavu/", "gfx/fonts/"}) {
    auto f = plat::loadImageFont(dir + name, size, true);
    if (f) return f;
  }
  return plat::loadImageFont("gfx/fonts/bluehigh.ttf", size, true);
}

void centredText(const plat::ImageFontPtr& f, const std::string& text, float cx, float cy) {
  plat::setImageFont(f);
  float w = static_cast<float>(plat::textWidth(text));
  float h = static_cast<float>(plat::fontHeight(f));
  // Only the centre is scaled, since the measured text is already in pixels: cx = 50 at unit 4
  // with a width of 30 starts at 185.
  plat::drawText(text, std::round(cx * unit_ - w / 2), std::round(cy * unit_ - h / 2));
}

plat::PixmapPtr downsample(const plat::Pixmap& big, int k) {
  // Leftover columns and rows are dropped: 103 pixels at k = 4 give 25 columns.
  int w = big.width() / k, h = big.height() / k;
  auto out = std::make_shared<plat::Pixmap>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double a = 0, r = 0, g = 0, b = 0;
      for (int j = 0; j < k; ++j)
        for (int i = 0; i < k; ++i) {
          uint32_t p = big.readPixel(x * k + i, y * k + j);
          double pa = (p >> 24 & 255) / 255.0;
          a += pa;
          r += pa * (p >> 16 & 255);
          g += pa * (p >> 8 & 255);
          b += pa * (p & 255);
        }
      uint32_t argb = 0;
      if (a > 0) {
        auto c = [&](double v) {
          // Dividing by the summed alpha, not the pixel count, keeps clear pixels from darkening
          // edges: one opaque red and three clear pixels give full red at alpha 64.
          return static_cast<uint32_t>(std::clamp(v / a + 0.5, 0.0, 255.0));
        };
        uint32_t alpha = static_cast<uint32_t>(std::clamp(a / (k * k) * 255.0 + 0.5, 0.0, 255.0));
        argb = alpha << 24 | c(r) << 16 | c(g) << 8 | c(b);
      }
      out->writePixel(x, y, argb);
    }
  return out;
}

plat::PixmapPtr cut(const plat::Pixmap& picture, int x, int y, int w, int h) {
  return picture.window(x, y, w, h);
}

void paste(plat::Pixmap& into, const plat::Pixmap& part, int x, int y) {
  for (int j = 0; j < part.height(); ++j)
    for (int i = 0; i < part.width(); ++i) into.writePixel(x + i, y + j, part.readPixel(i, j));
}

}  // namespace cardart
