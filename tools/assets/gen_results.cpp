// The tournament result screens' pictures: a floodlit stadium backdrop in
// each screen's mood, the panel that holds the texts, the "OK" button strip,
// and for the cup-won screen a fan of cards and the golden trophy.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "assets.h"
#include "cardart.h"
#include "paint.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/pixmap.h"
#include "stadium.h"

namespace {

using namespace cardart;
using paint::argb;
using paint::blendPixel;
using paint::mix;
using paint::Rgb;
using paint::smooth;
using paint::smoothstep;

constexpr int K = 3;  // vector drawings are made at three times the size, then smoothed

int hex(Rgb v) {
  return static_cast<int>(v.r) << 16 | static_cast<int>(v.g) << 8 | static_cast<int>(v.b);
}

// The mood of one screen: the sky's colour, the light's colour and how bright the scene is.
struct Mood {
  const char* folder;
  Rgb sky;
  Rgb glow;
  double light;  // 0 dim to 1 bright
  uint32_t salt;
};

// ---------------------------------------------------------------- backdrop

// A stadium at night seen from the pitch: the sky in the mood's colour, a
// ring of stands full of fans, blurred floodlights, the pitch's stripes.
plat::PixmapPtr backdrop(const assets::Context& c, const Mood& m) {
  const int W = 1024, H = 768;
  auto p = std::make_shared<plat::Pixmap>(W, H);
  auto rnd = c.random(m.salt);
  std::uniform_real_distribution<double> u(0, 1);
  const double horizon = 520;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const double standTop = 250 + 70 * std::pow((x - 512.0) / 512.0, 2);
      Rgb col;
      if (y < standTop) {
        col = mix(mix(m.sky, Rgb{0, 0, 0}, 0.75), m.sky, std::pow(y / standTop, 1.6));
      } else if (y < horizon) {
        const double t = (y - standTop) / (horizon - standTop);
        col = mix(mix(m.sky, Rgb{10, 12, 20}, 0.75), mix(m.sky, Rgb{30, 34, 44}, 0.6), t);
        if (static_cast<int>(y - standTop) % 22 < 2) col = mix(col, Rgb{80, 86, 100}, 0.35);
      } else {
        const double depth = (y - horizon) / (H - horizon);
        const double stripe = (x - 512.0) / (y - 360.0) * 5;
        const bool lightStripe = static_cast<int>(std::floor(stripe + 100)) % 2 == 0;
        col = lightStripe ? Rgb{44, 130, 60} : Rgb{34, 110, 50};
        col = mix(Rgb{14, 44, 26}, col, (0.35 + 0.65 * depth) * (0.6 + 0.4 * m.light));
      }
      // The light falls from above the middle of the stands.
      const double d = std::hypot((x - 512.0) / 700, (y - 180.0) / 420);
      col = mix(col, m.glow, 0.35 * m.light * std::exp(-d * d * 3));
      p->writePixel(x, y, argb(col, 1));
    }
  // The crowd: specks of shirt colours across the stands.
  stadium::crowd(
      *p, rnd, 22000, [](int x) { return 250 + 70 * std::pow((x - 512.0) / 512.0, 2); }, horizon,
      10, 0.25, 0.6 + 0.4 * m.light, 0.25);
  // Floodlight lamps, out of focus: soft discs along the stand roof.
  for (int n = 0; n < 14; ++n) {
    const double lx = 40 + n * 72 + u(rnd) * 20;
    const double ly = 236 + 70 * std::pow((lx - 512.0) / 512.0, 2) - 26 - u(rnd) * 10;
    const double r = 5 + u(rnd) * 4;
    for (int y = static_cast<int>(ly - 8 * r); y <= static_cast<int>(ly + 8 * r); ++y)
      for (int x = static_cast<int>(lx - 8 * r); x <= static_cast<int>(lx + 8 * r); ++x) {
        const double dd = std::hypot(x - lx, y - ly);
        blendPixel(*p, x, y, mix(m.glow, Rgb{255, 255, 255}, 0.6),
                   0.9 * smoothstep(r + 1, r - 1, dd) + 0.4 * std::exp(-dd / (2.2 * r)));
      }
  }
  // Chalk: the touch line and the halfway line.
  stadium::touchAndHalfwayLines(*p, horizon, 8, 110, 0.45);
  // A vignette draws the eye to the middle, where the panel opens.
  stadium::vignette(*p, 600, 460, 0.6, 0.65);
  return p;
}

// ---------------------------------------------------------------- panel

// The board behind the texts: a soft shadow, a gold rim, a face in the mood's
// colour darkening downwards, and a thin rule under the title.
plat::PixmapPtr board(const Mood& m) {
  const int W = 500, H = 360;
  const double margin = 12, radius = 26;
  const Rgb face = mix(m.sky, Rgb{6, 10, 24}, 0.45);
  auto p = std::make_shared<plat::Pixmap>(W, H);
  p->clear(0);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const double px = x + 0.5 - margin, py = y + 0.5 - margin;
      const double fw = W - 2 * margin, fh = H - 2 * margin;
      // The shadow falls a little below the board.
      const double ds = paint::roundedBox(px, py - 4, fw, fh, radius);
      blendPixel(*p, x, y, Rgb{0, 0, 0}, 0.55 * smoothstep(10, -4, ds));
      const double d = paint::roundedBox(px, py, fw, fh, radius);
      const double cover = std::clamp(0.5 - d, 0.0, 1.0);
      if (cover <= 0) continue;
      const double t = std::clamp(py / fh, 0.0, 1.0);
      Rgb c = mix(mix(face, Rgb{255, 255, 255}, 0.1), mix(face, Rgb{0, 0, 0}, 0.25), t);
      // The rim: gold, lighter along its upper edge, with a dark line inside it.
      const Rgb rimGold = mix(Rgb{255, 226, 130}, Rgb{196, 140, 44}, t);
      c = mix(c, Rgb{10, 14, 28}, std::clamp(d + 7.5, 0.0, 1.0) * 0.7);
      c = mix(c, rimGold, std::clamp(d + 6, 0.0, 1.0));
      c = mix(c, Rgb{120, 84, 24}, std::clamp(d + 1.2, 0.0, 1.0));
      // The rule under the title, fading at its ends.
      const double rule = std::clamp(1.5 - std::abs(y - 96.5) * 1.2, 0.0, 1.0) *
                          std::sin(std::clamp((x - 80.0) / (W - 160.0), 0.0, 1.0) * 3.14159);
      c = mix(c, Rgb{230, 184, 78}, 0.9 * rule);
      blendPixel(*p, x, y, c, cover);
    }
  return p;
}

// ---------------------------------------------------------------- button

plat::PixmapPtr okStrip(const assets::Context& c) {
  const int w = 150, h = 52;
  auto f = font(22 * K, true);
  auto strip = std::make_shared<plat::Pixmap>(4 * w, h);
  strip->clear(0);
  const Rgb base{47, 138, 62};
  for (int i = 0; i < 4; ++i) {
    const Rgb body = i == 1   ? mix(base, Rgb{255, 255, 255}, 0.22)
                     : i == 2 ? mix(base, Rgb{0, 0, 0}, 0.3)
                     : i == 3 ? mix(base, Rgb{128, 128, 128}, 0.75)
                              : base;
    auto cell = smooth(c, K, w, h, [&](float k) {
      const float sink = i == 2 ? 1.5f : 0;
      const float r = h * 0.45f;
      color(0x0a1226);
      fillRoundRect(1 * k, 2 * k, (w - 2) * k, (h - 3) * k, r * k);
      color(i == 3 ? 0x9a9a9a : 0xe6b84e);
      fillRoundRect(1 * k, (1 + sink) * k, (w - 2) * k, (h - 4) * k, r * k);
      color(hex(mix(body, Rgb{0, 0, 0}, 0.25)));
      fillRoundRect(4 * k, (4 + sink) * k, (w - 8) * k, (h - 10) * k, (r - 3) * k);
      color(hex(body));
      fillRoundRect(5 * k, (5 + sink) * k, (w - 10) * k, (h - 12) * 0.55f * k, (r - 4) * k);
      color(0x0a1226);
      centredText(f, "OK", w / 2.0f * k + 2, ((h - 3) / 2.0f + sink) * k + 2);
      color(i == 3 ? 0xdddddd : 0xffffff);
      centredText(f, "OK", w / 2.0f * k, ((h - 3) / 2.0f + sink) * k);
    });
    if (!cell) return nullptr;
    paste(*strip, *cell, i * w, 0);
  }
  return strip;
}

// ---------------------------------------------------------------- cards

// Four aces fanned out from a point below them, as a winning hand is shown,
// leaning left so that the panel in the middle of the screen hides little.
plat::PixmapPtr cardsFan(const assets::Context& c) {
  const int W = 420, H = 330;
  std::vector<plat::ImagePtr> faces;
  for (int suit : {1, 2, 3, 4}) {
    auto face = paint::cardFace(c, "A", suit, false);
    if (!face) return nullptr;
    faces.push_back(plat::loadImage(face));
  }
  return c.render(W, H, [&] {
    for (size_t i = 0; i < faces.size(); ++i) {
      const float turn = -32.0f + 13.0f * static_cast<float>(i);
      plat::setImageHandle(faces[i], 62, 250);
      // A soft shadow a little to the right of each card.
      plat::setRotation(turn);
      plat::setColor(0, 0, 0);
      plat::setAlpha(0.3f);
      plat::drawImage(faces[i], 184, 324);
      plat::setColor(255, 255, 255);
      plat::setAlpha(1);
      plat::drawImage(faces[i], 180, 320);
    }
    plat::setRotation(0);
  });
}

// ---------------------------------------------------------------- trophy

// Half the width of the trophy's metal at height y (0 where there is none),
// and for the handles the same test done apart.
double trophyHalfWidth(double y) {
  if (y >= 20 && y < 128) {  // the bowl, wide at the rim and rounding into the stem
    const double t = (y - 20) / 108;
    return 20 + 78 * std::sqrt(std::max(0.0, 1 - t * t * t));
  }
  if (y >= 128 && y < 166) {  // the stem with a knot in the middle
    const double knot = std::exp(-std::pow((y - 146) / 6, 2));
    return 13 + 9 * knot;
  }
  if (y >= 166 && y < 180) return 24 + (y - 166) * 2.4;  // the foot spreads
  if (y >= 180 && y < 186) return 58;
  return 0;
}

// Whether (x, y), from the trophy's axis, lies in one of the two handles.
double handleCover(double x, double y) {
  const double ax = std::abs(x);
  const double d = std::hypot((ax - 92) / 34, (y - 62) / 38);
  const double ring = std::abs(d - 1) * 30;  // distance to the ring's middle in pixels
  return ax > 90 ? smoothstep(5.5, 3.5, ring) : 0;
}

// Whether (x, y) lies inside a five-pointed star centred at the origin, one point up.
bool inStar(double x, double y, double outer, double inner) {
  std::array<std::pair<double, double>, 10> v;
  for (size_t i = 0; i < v.size(); ++i) {
    const double ang = -3.14159265 / 2 + static_cast<double>(i) * 3.14159265 / 5;
    const double r = i % 2 == 0 ? outer : inner;
    v[i] = {r * std::cos(ang), r * std::sin(ang)};
  }
  bool inside = false;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const auto [xi, yi] = v[i];
    const auto [xj, yj] = v[j];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

Rgb gold(double light) {
  const Rgb dark{104, 62, 12}, mid{214, 160, 48}, bright{255, 238, 160};
  return light < 0.6 ? mix(dark, mid, light / 0.6) : mix(mid, bright, (light - 0.6) / 0.4);
}

plat::PixmapPtr trophy() {
  const int W = 278, H = 214;
  const double cx = W / 2.0;
  auto p = std::make_shared<plat::Pixmap>(W, H);
  p->clear(0);
  // A warm glow behind the cup, faded out before the picture's edges.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const double d = std::hypot((x - cx) / 130, (y - 90.0) / 100);
      blendPixel(*p, x, y, Rgb{255, 226, 140}, 0.45 * smoothstep(1.0, 0.1, d));
    }
  constexpr int S = 4;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      double cover = 0, r = 0, g = 0, b = 0;
      for (int j = 0; j < S; ++j)
        for (int i = 0; i < S; ++i) {
          const double sx = x + (i + 0.5) / S - cx, sy = y + (j + 0.5) / S;
          Rgb col;
          double a = 0;
          // The plinth: dark polished wood with a gold plate.
          if (sy >= 186 && sy < 212 && std::abs(sx) < 66 - (sy - 186) * -0.25) {
            const double t = (sy - 186) / 26;
            col = mix(Rgb{92, 50, 26}, Rgb{40, 20, 10}, t);
            col = mix(col, Rgb{150, 96, 60}, 0.5 * smoothstep(-30, -60, sx) * (1 - t));
            if (std::abs(sx) < 30 && sy > 192 && sy < 206) col = gold(0.55 + 0.3 * (1 - t));
            a = 1;
          }
          // The rim is an ellipse seen from a little above; its far half rises over the bowl.
          const double rim = std::hypot(sx / 98, (sy - 20) / 9);
          const double hw = sy < 20 ? (rim < 1 ? 98 : 0) : trophyHalfWidth(sy);
          if (hw > 0 && std::abs(sx) < hw) {
            // Turned metal: light from the upper left, a bright streak, dark edges.
            const double uu = sx / hw;
            double light = 0.55 + 0.35 * std::cos((uu + 0.35) * 1.6);
            light += 0.45 * std::exp(-std::pow((uu + 0.45) / 0.08, 2));
            light -= 0.35 * smoothstep(0.75, 1.0, std::abs(uu));
            col = gold(std::clamp(light, 0.0, 1.0));
            // The bowl's opening: the inside, in shade on the lit side, seen over the rim.
            if (rim < 0.93) col = gold(0.2 + 0.3 * smoothstep(-98, 98, sx) + 0.15 * (1 - rim));
            if (std::abs(rim - 0.965) < 0.035) col = gold(0.95);
            // A ring where the bowl meets the stem, and a star on the bowl.
            if (std::abs(sy - 124) < 2.5) col = gold(0.9 - 0.4 * smoothstep(0.2, 1, std::abs(uu)));
            a = 1;
          }
          const double hc = handleCover(sx, sy);
          if (hc > a) {
            const double ang = std::atan2(sy - 62, std::abs(sx) - 92);
            col = gold(0.45 + 0.4 * std::cos(ang + 2.2));
            a = hc;
          }
          if (a > 0) {
            cover += a;
            r += col.r * a;
            g += col.g * a;
            b += col.b * a;
          }
        }
      if (cover > 0) blendPixel(*p, x, y, Rgb{r / cover, g / cover, b / cover}, cover / (S * S));
    }
  // A five-pointed star embossed on the bowl.
  const double sx0 = cx, sy0 = 70, outer = 20, inner = 8;
  for (int y = 40; y < 100; ++y)
    for (int x = static_cast<int>(cx - 30); x < static_cast<int>(cx + 30); ++x) {
      double hits = 0;
      for (int j = 0; j < S; ++j)
        for (int i = 0; i < S; ++i) {
          const double px = x + (i + 0.5) / S - sx0, py = y + (j + 0.5) / S - sy0;
          if (inStar(px, py, outer, inner)) hits += 1;
        }
      if (hits > 0) blendPixel(*p, x, y, Rgb{255, 246, 200}, 0.85 * hits / (S * S));
    }
  return p;
}

// ---------------------------------------------------------------- all of it

bool generate(const assets::Context& c) {
  const Mood moods[] = {
      {"loseGame", Rgb{92, 30, 34}, Rgb{200, 120, 110}, 0.35, 1},
      {"fazaPucharowa", Rgb{26, 70, 60}, Rgb{255, 226, 150}, 0.9, 2},
      {"pucharowaLose", Rgb{44, 52, 76}, Rgb{150, 170, 210}, 0.35, 3},
      {"matchEndInfo", Rgb{22, 42, 92}, Rgb{255, 240, 200}, 0.75, 4},
      {"winCup", Rgb{70, 44, 110}, Rgb{255, 220, 130}, 1.0, 5},
  };
  bool ok = true;
  for (const auto& m : moods) {
    const std::string folder = std::string("gfx/gui/") + m.folder + "/";
    auto back = backdrop(c, m);
    ok = ok && back && c.saveJPEG(*back, folder + "back.jpg", 90) &&
         c.savePNG(*board(m), folder + "panel.png");
  }
  auto button = okStrip(c);
  auto fan = cardsFan(c);
  return ok && button && fan && c.savePNG(*button, "gfx/gui/buttons/result-ok.png") &&
         c.savePNG(*fan, "gfx/gui/winCup/karty.png") &&
         c.savePNG(*trophy(), "gfx/gui/winCup/cup.png");
}

}  // namespace

VANTORRA_ASSET_GENERATOR(results, "results",
                         "tournament result screens: backdrops, panels, OK button, cards and cup",
                         generate);
