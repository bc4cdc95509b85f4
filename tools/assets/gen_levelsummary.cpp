// The two panels drawn over the card table at a level's end: the level
// summary's board (a header for its title, a pitch band behind the two
// scores, the rules between the figure rows and the plate for "OK"), and the
// out-of-moves dialog's board (a header, the message field, the slots of its
// two choices and the plate of its end button). The titles, figures and
// captions are drawn by the game over them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "assets.h"
#include "paint.h"
#include "platform/pixmap.h"

namespace {

using paint::mix;
using paint::Rgb;
using paint::roundedBox;

// A picture in straight colour and coverage, painted layer over layer.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h) {}

  int width() const { return w_; }
  int height() const { return h_; }

  // Source-over of colour c at coverage a.
  void put(int x, int y, Rgb c, double a) {
    if (a <= 0 || x < 0 || y < 0 || x >= w_ || y >= h_) return;
    Px& p = px_[static_cast<size_t>(y) * w_ + x];
    const double out = a + p.a * (1 - a);
    if (out <= 0) return;
    const double k = p.a * (1 - a) / out;
    p.c = {c.r * a / out + p.c.r * k, c.g * a / out + p.c.g * k, c.b * a / out + p.c.b * k};
    p.a = out;
  }

  // A rounded box at (x, y), filled by `colour` (called with the box's own
  // coordinates and the signed distance to its edge), soft over `soft` pixels.
  template <class Fill>
  void box(double x, double y, double w, double h, double r, double soft, Fill colour,
           double alpha = 1) {
    for (int py = 0; py < h_; ++py)
      for (int px = 0; px < w_; ++px) {
        const double lx = px + 0.5 - x, ly = py + 0.5 - y;
        const double d = roundedBox(lx, ly, w, h, r);
        const double cover = std::clamp(soft > 0 ? (0.5 - d) / soft : 0.5 - d, 0.0, 1.0);
        if (cover > 0) put(px, py, colour(lx, ly, d), cover * alpha);
      }
  }

  // A line of width `width` along the segment, anti-aliased.
  void line(double x1, double y1, double x2, double y2, double width, Rgb c, double alpha) {
    const double dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
    for (int py = 0; py < h_; ++py)
      for (int px = 0; px < w_; ++px) {
        const double qx = px + 0.5 - x1, qy = py + 0.5 - y1;
        const double t = len2 > 0 ? std::clamp((qx * dx + qy * dy) / len2, 0.0, 1.0) : 0;
        const double d = std::hypot(qx - t * dx, qy - t * dy) - width / 2;
        put(px, py, c, std::clamp(0.5 - d, 0.0, 1.0) * alpha);
      }
  }

  // A ring of radius r and width `width` around (cx, cy).
  void ring(double cx, double cy, double r, double width, Rgb c, double alpha) {
    for (int py = 0; py < h_; ++py)
      for (int px = 0; px < w_; ++px) {
        const double d = std::abs(std::hypot(px + 0.5 - cx, py + 0.5 - cy) - r) - width / 2;
        put(px, py, c, std::clamp(0.5 - d, 0.0, 1.0) * alpha);
      }
  }

  plat::PixmapPtr pixmap() const {
    auto p = std::make_shared<plat::Pixmap>(w_, h_);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const Px& q = px_[static_cast<size_t>(y) * w_ + x];
        p->writePixel(x, y, paint::argb(q.c, q.a));
      }
    return p;
  }

 private:
  struct Px {
    Rgb c{0, 0, 0};
    double a = 0;
  };
  int w_, h_;
  std::vector<Px> px_;
};

const Rgb kGold{226, 190, 104};
const Rgb kGoldDark{120, 86, 30};
const Rgb kChalk{236, 244, 230};

// The board: a soft shadow, dark green with mown stripes, a gold rim.
void board(Canvas& c, double x, double y, double w, double h) {
  c.box(
      x + 4, y + 8, w, h, 26, 12,
      [](double, double, double) {
        return Rgb{0, 0, 0};
      },
      0.45);
  c.box(x, y, w, h, 24, 1, [&](double lx, double ly, double d) {
    const double t = ly / h;
    Rgb col = mix(Rgb{30, 92, 46}, Rgb{10, 44, 22}, t);
    // Mown stripes, faint, as on a pitch seen from the stand.
    if (static_cast<int>(lx / 40) % 2 == 0) col = mix(col, Rgb{60, 130, 70}, 0.12);
    // The rim: gold with a dark inner edge.
    col = mix(col, kGoldDark, std::clamp(d + 7.0, 0.0, 1.0));
    col = mix(col, kGold, std::clamp(d + 5.0, 0.0, 1.0));
    // A little light along the top edge.
    if (ly < 40) col = mix(col, Rgb{255, 255, 255}, 0.06 * (1 - ly / 40));
    return col;
  });
}

// A header band under the title with a gold rule beneath it.
void header(Canvas& c, double x, double y, double w, double h) {
  c.box(
      x, y, w, h, 14, 1,
      [](double, double, double) {
        return Rgb{6, 28, 14};
      },
      0.55);
  c.line(x + 18, y + h + 4, x + w - 18, y + h + 4, 2, kGold, 0.85);
}

// A button plate: a raised rounded bar.
void plate(Canvas& c, double cx, double cy, double w, double h, Rgb top, Rgb bottom) {
  const double x = cx - w / 2, y = cy - h / 2;
  c.box(
      x + 1, y + 3, w, h, h / 2, 3,
      [](double, double, double) {
        return Rgb{0, 0, 0};
      },
      0.4);
  c.box(x, y, w, h, h / 2, 1, [&](double, double ly, double d) {
    Rgb col = mix(top, bottom, ly / h);
    col = mix(col, kGold, std::clamp(d + 2.5, 0.0, 1.0) * 0.9);
    if (ly < h * 0.45) col = mix(col, Rgb{255, 255, 255}, 0.10);
    return col;
  });
}

// The summary's board, 464 x 484: the board itself is 440 x 460, centred.
constexpr double kSummaryMargin = 12, kSummaryW = 440, kSummaryH = 460;

Canvas summaryCanvas() {
  return Canvas(static_cast<int>(kSummaryW + 2 * kSummaryMargin),
                static_cast<int>(kSummaryH + 2 * kSummaryMargin));
}

plat::PixmapPtr summaryPanel() {
  const double m = kSummaryMargin, w = kSummaryW, h = kSummaryH;
  Canvas c = summaryCanvas();
  board(c, m, m, w, h);
  header(c, m + 14, m + 12, w - 28, 58);
  // The pitch band behind the two score rows: halfway line and centre circle.
  const double bandTop = m + 78, bandH = 76, cx = m + w / 2;
  c.box(
      m + 24, bandTop, w - 48, bandH, 10, 1,
      [](double, double, double) {
        return Rgb{44, 120, 60};
      },
      0.55);
  c.line(cx, bandTop + 4, cx, bandTop + bandH - 4, 2, kChalk, 0.22);
  c.ring(cx, bandTop + bandH / 2, 30, 2, kChalk, 0.22);
  // Faint chalk rules between the five figure rows and under the last (the
  // board's top lies at screen y 142, the rows at 323 + 42 per row): one a
  // few pixels above each row, one under the last.
  for (int row = 0; row <= 5; ++row) {
    const double y = m + 162 + 42 * row + 0.5;
    c.line(m + 40, y, m + 400, y, 1, kChalk, 0.18);
  }
  // The plate under "OK".
  plate(c, cx, m + 409, 150, 46, Rgb{58, 150, 72}, Rgb{20, 84, 36});
  return c.pixmap();
}

// A sunken slot for a choice's caption: it reads as an empty place when the
// dialog leaves that choice out.
void slot(Canvas& c, double cx, double cy, double w, double h) {
  const double x = cx - w / 2, y = cy - h / 2;
  c.box(
      x, y, w, h, h / 2, 1,
      [&](double, double ly, double d) {
        Rgb col = mix(Rgb{3, 18, 8}, Rgb{16, 58, 30}, ly / h);
        // Shade under the top edge, as in a groove, and a chalk rim.
        col = mix(col, Rgb{0, 0, 0}, 0.35 * std::clamp(1 - ly / 6, 0.0, 1.0));
        col = mix(col, kChalk, std::clamp(d + 2.0, 0.0, 1.0) * 0.5);
        return col;
      },
      0.85);
}

// The dialog's board: 460 x 340 with 36 more clear pixels at its left than at
// its right, so that
// drawn centred on the screen's middle the board centres on x 530, where the
// dialog centres its message and its buttons.
plat::PixmapPtr checkPanel() {
  const double left = 46, w = 460, h = 340, m = 10;
  Canvas c(static_cast<int>(left + w + m), static_cast<int>(h + 2 * m));
  const double x = left, y = m, cx = left + w / 2;
  board(c, x, y, w, h);
  header(c, x + 14, y + 10, w - 28, 40);
  // The message field.
  c.box(
      x + 24, y + 52, w - 48, 80, 10, 1,
      [](double, double, double) {
        return Rgb{4, 22, 10};
      },
      0.35);
  // The board's top is at 214 on screen: the slots of the two choices
  // ("shuffle" at y 378, "retry" at 428), then the plate under "end" (y 492),
  // the one way out that is always offered.
  slot(c, cx, y + 164, 320, 40);
  slot(c, cx, y + 214, 320, 40);
  c.line(x + 60, y + 246, x + w - 60, y + 246, 1, kChalk, 0.2);
  plate(c, cx, y + 278, 320, 40, Rgb{178, 60, 44}, Rgb{100, 24, 18});
  return c.pixmap();
}

bool generate(const assets::Context& context) {
  bool ok = context.savePNG(*summaryPanel(), "gfx/gui/winScreen/panel.png");
  ok = context.savePNG(*checkPanel(), "gfx/gui/check/panel.png") && ok;
  return ok;
}

}  // namespace

VANTORRA_ASSET_GENERATOR(levelsummary, "level-summary",
                         "the level summary's and the out-of-moves dialog's panels", generate);
