// The quest screens' pictures: the resume dialog's panel, the team choice
// panel and its pick frame, and the tournament tables (stadium background,
// group tabs, the standings panel and the knockout bracket).

#include <algorithm>
#include <cmath>
#include <string>

#include "assets.h"
#include "cardart.h"
#include "paint.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/pixmap.h"
#include "screens/bracketlayout.h"

namespace {

using paint::argb;
using paint::blendPixel;
using paint::mix;
using paint::Rgb;
using paint::smoothstep;

const Rgb kGold{236, 190, 84};
const Rgb kGoldDark{150, 104, 30};
const Rgb kNavy{18, 34, 74};
const Rgb kNavyDark{8, 16, 38};
const Rgb kPaper{250, 246, 232};
const Rgb kPaperDark{226, 218, 194};

// A rounded box of paper (light) or navy (dark) with a gold rim and, when
// asked, a soft shadow to the lower right. The box fills w - margin by
// h - margin from the top-left corner.
void box(plat::Pixmap& p, int x0, int y0, int w, int h, double radius, bool light, bool shadow) {
  for (int y = y0 - 2; y < y0 + h + 12; ++y)
    for (int x = x0 - 2; x < x0 + w + 12; ++x) {
      const double d = paint::roundedBox(x + 0.5 - x0, y + 0.5 - y0, w, h, radius);
      if (shadow) {
        const double ds = paint::roundedBox(x + 0.5 - x0 - 5, y + 0.5 - y0 - 7, w, h, radius);
        blendPixel(p, x, y, Rgb{0, 0, 0}, 0.4 * smoothstep(6, -5, ds) * (d > -1 ? 1 : 0));
      }
      const double cover = std::clamp(0.5 - d, 0.0, 1.0);
      if (cover <= 0) continue;
      const double t = (y + 0.5 - y0) / h;
      Rgb col = light ? mix(kPaper, kPaperDark, t) : mix(kNavy, kNavyDark, t);
      col = mix(col, kGold, smoothstep(-5.0, -3.0, d));
      col = mix(col, kGoldDark, smoothstep(-1.6, -0.4, d) * 0.6);
      blendPixel(p, x, y, col, cover);
    }
}

// A sunken field inside a box.
void field(plat::Pixmap& p, int x0, int y0, int w, int h, bool light) {
  for (int y = y0 - 1; y <= y0 + h + 1; ++y)
    for (int x = x0 - 1; x <= x0 + w + 1; ++x) {
      const double d = paint::roundedBox(x + 0.5 - x0, y + 0.5 - y0, w, h, 10);
      const double cover = std::clamp(0.5 - d, 0.0, 1.0);
      const double t = (y + 0.5 - y0) / h;
      const Rgb inner = light ? mix(Rgb{255, 253, 245}, Rgb{240, 234, 214}, t)
                              : mix(Rgb{3, 7, 18}, Rgb{10, 20, 44}, t);
      blendPixel(p, x, y, inner, cover * 0.92);
      blendPixel(p, x, y, light ? Rgb{190, 176, 140} : Rgb{90, 110, 160},
                 cover * smoothstep(-1.6, -0.2, d) * 0.8);
    }
}

// Text drawn over a picture through the platform's renderer.
plat::PixmapPtr withText(const assets::Context& c, const plat::Pixmap& base,
                         const std::function<void()>& draw) {
  auto image = plat::loadImage(std::make_shared<plat::Pixmap>(base));
  return c.render(base.width(), base.height(), [&] {
    plat::setBlend(plat::Blend::Alpha);
    plat::drawImage(image, 0, 0);
    draw();
  });
}

void shadowedTitle(const std::string& text, float cx, float cy, int size, int rgb) {
  auto f = cardart::font(size, true);
  cardart::color(0x0a1226);
  cardart::centredText(f, text, cx + 2, cy + 2);
  cardart::color(rgb);
  cardart::centredText(f, text, cx, cy);
}

// ---------------------------------------------------------------- resume dialog

bool resumePanel(const assets::Context& c) {
  plat::Pixmap p(480, 280);
  p.clear(0);
  box(p, 0, 0, 468, 266, 22, false, true);
  field(p, 28, 70, 412, 62, false);
  auto titled = withText(c, p, [] { shadowedTitle("WORLD CUP", 234, 40, 34, 0xffd764); });
  return titled && c.savePNG(*titled, "gfx/gui/resume/panel.png");
}

// ---------------------------------------------------------------- team choice

bool teamChoice(const assets::Context& c) {
  plat::Pixmap p(496, 476);
  p.clear(0);
  box(p, 0, 0, 484, 462, 26, true, true);
  field(p, 44, 98, 396, 262, true);
  // The panel's handle is its centre: (512, 384) on the screen, so screen y
  // 557 (the top of the team's name) is 557 - 384 + 238 = 411 here; the field
  // leaves room above and below the 24-pixel name, centred like it on x 400.
  field(p, 24, 400, 232, 44, true);
  bool ok = c.savePNG(p, "gfx/gui/wyborKraju/back.png");

  plat::Pixmap ring(60, 44);
  ring.clear(0);
  for (int y = 0; y < ring.height(); ++y)
    for (int x = 0; x < ring.width(); ++x) {
      const double d = paint::roundedBox(x + 0.5 - 3, y + 0.5 - 3, 54, 38, 8);
      const double glow = smoothstep(4, 0, std::abs(d + 2.5)) * 0.55;
      blendPixel(ring, x, y, kGold, glow);
      const double band = std::clamp(2.2 - std::abs(d + 2.5), 0.0, 1.0);
      blendPixel(ring, x, y, mix(Rgb{255, 232, 150}, kGoldDark, (y + 0.5) / ring.height()), band);
    }
  return ok && c.savePNG(ring, "gfx/gui/wyborKraju/obwodka.png");
}

// ---------------------------------------------------------------- tables

// A football pitch seen from the stand: mown stripes, the white lines, a
// darker rim at the edges.
bool tablesBackground(const assets::Context& c) {
  plat::Pixmap p(1024, 768);
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      const bool stripe = ((x + 40) / 86) % 2 == 0;
      Rgb col = stripe ? Rgb{46, 128, 58} : Rgb{40, 116, 52};
      const double dx = (x - 512.0) / 600.0, dy = (y - 400.0) / 480.0;
      col = mix(col, Rgb{6, 30, 14}, std::clamp((dx * dx + dy * dy) * 0.55, 0.0, 0.7));
      p.writePixel(x, y, argb(col, 1));
    }
  const auto line = [&](double d, double a) { return std::clamp(2.0 - std::abs(d), 0.0, 1.0) * a; };
  const Rgb chalk{236, 244, 236};
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      const double fx = x + 0.5, fy = y + 0.5;
      double a = 0;
      a = std::max(a, line(fx - 512, 0.35));                              // halfway
      a = std::max(a, line(std::hypot(fx - 512, fy - 384) - 130, 0.35));  // centre circle
      a = std::max(a, line(paint::roundedBox(fx - 24, fy - 24, 976, 720, 1), 0.35));  // touchlines
      blendPixel(p, x, y, chalk, a);
    }
  return c.saveJPEG(p, "gfx/gui/tabele/back.jpg", 90);
}

// A group's tab, drawn at y 56 with its label at y 71: it reaches down under
// the panel's top edge (y 106), which leaves room below the label.
plat::PixmapPtr tab(bool picked) {
  auto p = std::make_shared<plat::Pixmap>(106, 54);
  p->clear(0);
  for (int y = 0; y < p->height(); ++y)
    for (int x = 0; x < p->width(); ++x) {
      // Rounded at the top only: the box runs on below the picture.
      const double d = paint::roundedBox(x + 0.5, y + 0.5, 106, 68, 10);
      const double cover = std::clamp(0.5 - d, 0.0, 1.0);
      if (cover <= 0) continue;
      const double t = (y + 0.5) / p->height();
      Rgb col = picked ? mix(Rgb{255, 252, 240}, kPaper, t)
                       : mix(Rgb{214, 206, 184}, Rgb{190, 180, 156}, t);
      col = mix(col, picked ? kGold : Rgb{150, 140, 116}, smoothstep(-3.0, -1.0, d));
      blendPixel(*p, x, y, col, cover);
    }
  return p;
}

bool tablesPanel(const assets::Context& c) {
  plat::Pixmap p(890, 500);
  p.clear(0);
  // The box starts 14 pixels down (screen y 106), below the tabs' labels.
  box(p, 0, 14, 890, 476, 18, true, false);
  // The standings: a band for the headers, then four rows (screen y 165 +
  // 33 per row, the panel at y 92).
  field(p, 30, 26, 830, 180, true);
  for (int r = 0; r < 4; ++r)
    if (r % 2 == 1)
      for (int y = 70 + 33 * r; y < 70 + 33 * r + 30; ++y)
        for (int x = 36; x < 854; ++x) blendPixel(p, x, y, Rgb{214, 204, 176}, 0.35);
  for (int x = 36; x < 854; ++x) blendPixel(p, x, 66, kGoldDark, 0.6);
  // The fixtures.
  field(p, 200, 258, 466, 212, true);
  return c.savePNG(p, "gfx/gui/tabele/tab_back.png");
}

// The bracket: a plate for each team's place of every round (the names and
// flags are drawn over them; the last 16 pair up on one plate), the round
// names over their columns and the cup between the two places of the final.
bool bracket(const assets::Context& c) {
  using namespace bracketlayout;
  const int W = 900, H = 600, ox = kX, oy = kY;  // the picture's place on the screen
  const char* const names[] = {"LAST 16", "QUARTER-FINALS", "SEMI-FINALS", "FINAL"};
  plat::Pixmap p(W, H);
  p.clear(0);
  box(p, 0, 0, W - 10, H - 10, 20, true, true);
  const auto plate = [&](int sx, int sy, int w, int h) {
    const int x0 = sx - kPlateLeft - ox, y0 = sy - 1 - oy;
    for (int y = y0 - 1; y <= y0 + h + 1; ++y)
      for (int x = x0 - 1; x <= x0 + w + 1; ++x) {
        const double d = paint::roundedBox(x + 0.5 - x0, y + 0.5 - y0, w, h, 7);
        const double cover = std::clamp(0.5 - d, 0.0, 1.0);
        blendPixel(p, x, y, mix(Rgb{255, 254, 248}, Rgb{236, 228, 206}, (y - y0) / double(h)),
                   cover);
        blendPixel(p, x, y, Rgb{176, 150, 96}, cover * smoothstep(-1.5, -0.3, d));
      }
  };
  // The last 16 play eight matches; each round after half as many.
  int matches = 8;
  for (const auto& R : kRounds) {
    for (int k = 0; k < matches; ++k) {
      const int y = R.firstY + R.step * k;
      if (R.offsetB < kSharedBelow) {
        plate(R.x, y, R.plateWidth, R.offsetB + kPlateH);
        for (int x = R.x - 40 - ox; x < R.x - 54 + R.plateWidth - ox; ++x)
          blendPixel(p, x, y + R.offsetB + 1 - oy, Rgb{206, 190, 150}, 0.8);
      } else {
        plate(R.x, y, R.plateWidth, kPlateH);
        plate(R.x, y + R.offsetB, R.plateWidth, kPlateH);
      }
    }
    matches /= 2;
  }
  auto drawn = withText(c, p, [&] {
    auto f = cardart::font(18, true);
    for (size_t i = 0; i < kRounds.size(); ++i) {
      const auto& R = kRounds[i];
      cardart::color(0x6a4a14);
      cardart::centredText(f, names[i],
                           static_cast<float>(R.x - kPlateLeft + R.plateWidth / 2 - ox), 62);
    }
    // The cup, between the two places of the final.
    const float cx = 790 - ox, cy = 372 - oy;
    cardart::color(0x8a6418);
    cardart::fillRoundRect(cx - 34, cy + 52, 68, 16, 4);
    cardart::fillRect(cx - 8, cy + 22, 16, 32);
    cardart::color(0xe6b84e);
    cardart::fillCircle(cx, cy - 6, 34);
    cardart::fillRect(cx - 34, cy - 46, 68, 40);
    cardart::fillRoundRect(cx - 30, cy + 48, 60, 12, 4);
    cardart::fillRect(cx - 6, cy + 20, 12, 30);
    cardart::color(0xffe496);
    cardart::fillRoundRect(cx - 24, cy - 40, 10, 52, 5);
    cardart::thickLine(cx - 34, cy - 36, cx - 50, cy - 10, 6);
    cardart::thickLine(cx - 50, cy - 10, cx - 30, cy + 10, 6);
    cardart::thickLine(cx + 34, cy - 36, cx + 50, cy - 10, 6);
    cardart::thickLine(cx + 50, cy - 10, cx + 30, cy + 10, 6);
  });
  return drawn && c.savePNG(*drawn, "gfx/gui/tabele/tab_wc.png");
}

bool generate(const assets::Context& c) {
  auto picked = tab(true);
  auto normal = tab(false);
  return resumePanel(c) && teamChoice(c) && tablesBackground(c) &&
         c.savePNG(*picked, "gfx/gui/tabele/tab_picked.png") &&
         c.savePNG(*normal, "gfx/gui/tabele/tab_normal.png") && tablesPanel(c) && bracket(c);
}

}  // namespace

VANTORRA_ASSET_GENERATOR(questscreens, "questscreens",
                         "resume dialog, team choice and tournament tables pictures", generate);
