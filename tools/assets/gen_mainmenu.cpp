// The main menu's pictures and those of the dialogs over it: the night
// stadium background, the title logo with its ball, the fan of cards, the
// sliding button bar, the sparkle flash, the two floodlight beams; the pop-up
// box's buttons, the name entry's panel and the profile chooser's panel and
// buttons.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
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

constexpr double kPi = 3.14159265358979;
constexpr int K = 3;  // vector drawings are made at three times the size, then smoothed

const Rgb kGold{236, 190, 84};
const Rgb kGoldLight{255, 232, 150};
const Rgb kNavy{18, 34, 74};
const Rgb kNavyDark{8, 16, 38};

// ---------------------------------------------------------------- the ball

using Vec = std::array<double, 3>;

double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec norm(const Vec& a) {
  const double l = std::sqrt(dot(a, a));
  return {a[0] / l, a[1] / l, a[2] / l};
}
Vec sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec scaled(const Vec& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }

// The twelve pentagons of a football sit on the corners of an icosahedron;
// each pentagon's corners point at the five neighbouring corners.
struct Pentagon {
  Vec centre;
  std::vector<Vec> edgeNormals;  // in the tangent plane, towards each edge
};

std::vector<Pentagon> footballPentagons(double turn) {
  const double phi = (1 + std::sqrt(5.0)) / 2;
  std::vector<Vec> v;
  for (double a : {-1.0, 1.0})
    for (double b : {-phi, phi}) {
      v.push_back(norm({0, a, b}));
      v.push_back(norm({a, b, 0}));
      v.push_back(norm({b, 0, a}));
    }
  // A slight turn so that the ball does not face the viewer square on.
  const double ca = std::cos(turn), sa = std::sin(turn);
  for (auto& p : v) p = {p[0] * ca + p[2] * sa, p[1], -p[0] * sa + p[2] * ca};
  const double tilt = 0.35, ct = std::cos(tilt), st = std::sin(tilt);
  for (auto& p : v) p = {p[0], p[1] * ct - p[2] * st, p[1] * st + p[2] * ct};
  std::vector<Pentagon> out;
  for (const auto& c : v) {
    std::vector<Vec> around;
    for (const auto& o : v) {
      const double d = dot(c, o);
      if (d > 0.3 && d < 0.99) around.push_back(norm(sub(o, scaled(c, d))));
    }
    // Order the neighbours round the centre, then take the bisectors as edge normals.
    const Vec ref = around.front();
    const Vec side = norm({c[1] * ref[2] - c[2] * ref[1], c[2] * ref[0] - c[0] * ref[2],
                           c[0] * ref[1] - c[1] * ref[0]});
    std::sort(around.begin(), around.end(), [&](const Vec& a, const Vec& b) {
      return std::atan2(dot(a, side), dot(a, ref)) < std::atan2(dot(b, side), dot(b, ref));
    });
    Pentagon p{c, {}};
    for (size_t i = 0; i < around.size(); ++i)
      p.edgeNormals.push_back(norm({around[i][0] + around[(i + 1) % around.size()][0],
                                    around[i][1] + around[(i + 1) % around.size()][1],
                                    around[i][2] + around[(i + 1) % around.size()][2]}));
    out.push_back(p);
  }
  return out;
}

// A shaded football of radius r centred at (cx, cy), laid over the picture.
void drawBall(plat::Pixmap& p, double cx, double cy, double r, double turn) {
  const auto pentagons = footballPentagons(turn);
  const Vec lightDir = norm({-0.45, -0.55, 0.7});
  constexpr int S = 3;  // samples per side of a pixel
  for (int y = static_cast<int>(cy - r - 2); y <= static_cast<int>(cy + r + 2); ++y)
    for (int x = static_cast<int>(cx - r - 2); x <= static_cast<int>(cx + r + 2); ++x) {
      double cover = 0, cr = 0, cg = 0, cb = 0;
      for (int j = 0; j < S; ++j)
        for (int i = 0; i < S; ++i) {
          const double nx = (x + (i + 0.5) / S - cx) / r, ny = (y + (j + 0.5) / S - cy) / r;
          const double rr = nx * nx + ny * ny;
          if (rr > 1) continue;
          const Vec n{nx, ny, std::sqrt(1 - rr)};
          double ink = 0;  // 1 inside a pentagon, with a soft rim
          for (const auto& pg : pentagons) {
            const double d = dot(n, pg.centre);
            if (d < 0.8) continue;
            const Vec q = sub(n, scaled(pg.centre, d));
            double worst = -1;
            for (const auto& m : pg.edgeNormals) worst = std::max(worst, dot(q, m));
            ink = std::max(ink, smoothstep(0.315, 0.285, worst));
            // The seams between the white patches run out from each corner.
          }
          const double diffuse = std::max(0.0, dot(n, lightDir));
          const double shade = 0.35 + 0.65 * diffuse;
          const double spec =
              std::pow(std::max(0.0, dot(norm({lightDir[0], lightDir[1], lightDir[2] + 1}), n)),
                       40) *
              0.6;
          Rgb base = mix(Rgb{250, 250, 246}, Rgb{22, 24, 30}, ink);
          base = {base.r * shade, base.g * shade, base.b * shade};
          base = mix(base, Rgb{255, 255, 255}, spec);
          // A darker rim rounds the ball off.
          base = mix(base, Rgb{40, 44, 60}, smoothstep(0.8, 1.0, rr) * 0.45);
          cover += 1;
          cr += base.r;
          cg += base.g;
          cb += base.b;
        }
      if (cover > 0) blendPixel(p, x, y, Rgb{cr / cover, cg / cover, cb / cover}, cover / (S * S));
    }
}

// A soft shadow ellipse.
void shadow(plat::Pixmap& p, double cx, double cy, double rx, double ry, double strength) {
  for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry); ++y)
    for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx); ++x) {
      const double d = std::hypot((x - cx) / rx, (y - cy) / ry);
      blendPixel(p, x, y, Rgb{0, 0, 0}, strength * smoothstep(1.0, 0.2, d));
    }
}

// ---------------------------------------------------------------- background

bool background(const assets::Context& c) {
  const int W = 1024, H = 768;
  auto p = std::make_shared<plat::Pixmap>(W, H);
  auto rnd = c.random(1);
  const double horizon = 455;  // where the stands meet the pitch
  const std::array<double, 2> towers = {150, 874};
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      Rgb col;
      const double standTop = 300 + 50 * std::pow((x - 512.0) / 512.0, 2);
      if (y < standTop) {
        col = mix(Rgb{5, 9, 24}, Rgb{26, 42, 84}, std::pow(y / standTop, 1.4));
      } else if (y < horizon) {
        // The stands: dark tiers, lit a little from the pitch.
        const double t = (y - standTop) / (horizon - standTop);
        col = mix(Rgb{14, 20, 36}, Rgb{30, 36, 52}, t);
        if (static_cast<int>(y - standTop) % 18 < 2) col = mix(col, Rgb{60, 66, 84}, 0.5);
      } else {
        // The pitch in perspective: mowing stripes running to a point above the horizon.
        const double depth = (y - horizon) / (H - horizon);
        const double stripe = (x - 512.0) / (y - 250.0) * 6;
        const bool light = static_cast<int>(std::floor(stripe)) % 2 == 0;
        col = light ? Rgb{40, 128, 58} : Rgb{31, 108, 48};
        col = mix(Rgb{18, 54, 32}, col, 0.45 + 0.55 * depth);
      }
      // Floodlight haze.
      for (double tx : towers) {
        const double d = std::hypot(x - tx, (y - 120) * 1.2);
        col = mix(col, Rgb{255, 240, 200}, 0.55 * std::exp(-d / 150));
      }
      p->writePixel(x, y, argb(col, 1));
    }
  // The crowd: small specks of colour across the stands.
  stadium::crowd(
      *p, rnd, 16000, [](int x) { return 300 + 50 * std::pow((x - 512.0) / 512.0, 2); }, horizon, 8,
      0.35, 1, 0.3);
  // The roof edge of the stands.
  for (int x = 0; x < W; ++x) {
    const double standTop = 300 + 50 * std::pow((x - 512.0) / 512.0, 2);
    for (int k = 0; k < 4; ++k)
      blendPixel(*p, x, static_cast<int>(standTop) - 1 + k, Rgb{110, 120, 140}, k < 2 ? 0.8 : 0.3);
  }
  // Floodlight towers: a lattice mast and a bank of lamps.
  for (double tx : towers) {
    for (int y = 140; y < 330; ++y)
      for (int dx = -3; dx <= 3; ++dx)
        blendPixel(*p, static_cast<int>(tx) + dx, y, Rgb{40, 46, 60}, std::abs(dx) == 3 ? 0.5 : 1);
    for (int y = 150; y < 330; y += 12)
      for (int dx = -3; dx <= 3; ++dx)
        blendPixel(*p, static_cast<int>(tx) + dx, y + (dx + 3) * 2, Rgb{70, 78, 96}, 0.8);
    for (int y = 92; y < 148; ++y)
      for (int x = static_cast<int>(tx) - 48; x < static_cast<int>(tx) + 48; ++x)
        blendPixel(*p, x, y, Rgb{34, 38, 50}, 1);
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 6; ++col) {
        const double lx = tx - 40 + col * 16, ly = 102 + row * 17;
        for (int y = static_cast<int>(ly - 9); y <= static_cast<int>(ly + 9); ++y)
          for (int x = static_cast<int>(lx - 9); x <= static_cast<int>(lx + 9); ++x) {
            const double d = std::hypot(x - lx, y - ly);
            blendPixel(*p, x, y, Rgb{255, 252, 235}, smoothstep(7.5, 5.5, d));
          }
      }
  }
  // Pitch markings: the touch line, the halfway line and the centre circle.
  stadium::touchAndHalfwayLines(*p, horizon, 10, 120, 0.55);
  const Rgb chalk{235, 245, 235};
  for (int y = static_cast<int>(horizon) + 20; y < H; ++y)
    for (int x = 200; x < 824; ++x) {
      const double d = std::hypot((x - 512) / 300.0, (y - 640) / 100.0);
      blendPixel(*p, x, y, chalk, 0.55 * smoothstep(0.022, 0.0, std::abs(d - 1)));
    }
  // A vignette gathers the eye to the middle.
  stadium::vignette(*p, 620, 470, 0.75, 0.55);
  return c.saveJPEG(*p, "gfx/gui/mainMenu/back.jpg", 90);
}

// ---------------------------------------------------------------- logo

bool logo(const assets::Context& c) {
  const int W = 700, H = 200;
  auto title = font(84 * K, true);
  auto small = font(24 * K, true);
  auto text = smooth(c, K, W, H, [&](float k) {
    const std::string name = "VANTORRA";
    plat::setImageFont(title);
    const float tw = static_cast<float>(plat::textWidth(name)) / k;
    const float x = 190 + (W - 200 - tw) / 2, y = 30;
    // A dark outline, then the gold face with a lighter top half.
    color(0x0a1226);
    for (int dx = -4; dx <= 4; dx += 2)
      for (int dy = -4; dy <= 6; dy += 2) plat::drawText(name, (x + dx) * k, (y + dy) * k);
    color(0xe6b84e);
    plat::drawText(name, x * k, y * k);
    plat::setViewport(0, 0, W * K, static_cast<int>((y + 52) * k));
    color(0xffe08a);
    plat::drawText(name, x * k, y * k);
    plat::setViewport(0, 0, W * K, H * K);
    color(0x0a1226);
    centredText(small, "FOOTBALL  PATIENCE", (x + tw / 2 + 1) * k, 158 * k);
    color(0xf2f4ff);
    centredText(small, "FOOTBALL  PATIENCE", (x + tw / 2) * k, 156 * k);
  });
  if (!text) return false;
  shadow(*text, 98, 178, 70, 14, 0.5);
  drawBall(*text, 94, 100, 80, 0.5);
  return c.savePNG(*text, "gfx/gui/mainMenu/logo.png");
}

// ---------------------------------------------------------------- cards

bool cards(const assets::Context& c) {
  const int W = 470, H = 350;
  struct Face {
    const char* rank;
    int suit;
  };
  const Face faces[] = {{"10", 4}, {"J", 3}, {"Q", 1}, {"K", 2}, {"A", 1}};
  std::vector<plat::ImagePtr> images;
  for (const auto& f : faces) {
    auto face = paint::cardFace(c, f.rank, f.suit, true);
    if (!face) return false;
    images.push_back(plat::loadImage(face));
  }
  auto big = c.render(W * 2, H * 2, [&] {
    for (int pass = 0; pass < 2; ++pass)
      for (size_t i = 0; i < images.size(); ++i) {
        const float angle = -36.0f + 18.0f * static_cast<float>(i);
        const float rad = angle * static_cast<float>(kPi) / 180;
        // Every card turns about a point below the fan.
        const float px = 220 + 200 * std::sin(rad), py = 330 - 200 * std::cos(rad) + 28;
        plat::setImageHandle(images[i], 62, 88);
        plat::setRotation(angle);
        plat::setScale(2, 2);
        if (pass == 0) {
          plat::setColor(0, 0, 0);
          plat::setAlpha(0.35f);
          plat::drawImage(images[i], (px + 6) * 2, (py + 8) * 2);
        } else {
          plat::setColor(255, 255, 255);
          plat::setAlpha(1);
          plat::drawImage(images[i], px * 2, py * 2);
        }
      }
    plat::setRotation(0);
  });
  if (!big) return false;
  auto p = downsample(*big, 2);
  shadow(*p, 400, 310, 62, 14, 0.55);
  drawBall(*p, 396, 264, 54, 1.3);
  return c.savePNG(*p, "gfx/gui/mainMenu/cards.png");
}

// ---------------------------------------------------------------- bar, flash, lights

bool bar(const assets::Context& c) {
  const int W = 340, H = 74;
  auto p = std::make_shared<plat::Pixmap>(W, H);
  p->clear(0);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // Rounded on the left; the right end runs off the screen.
      const double d = paint::roundedBox(x + 0.5, y + 0.5, W + 60.0, H, H / 2.0);
      const double cover = std::clamp(0.5 - d, 0.0, 1.0);
      if (cover <= 0) continue;
      const double t = (y + 0.5) / H;
      Rgb col = mix(Rgb{34, 62, 128}, kNavyDark, t);
      if (t < 0.45) col = mix(col, Rgb{120, 150, 220}, 0.25 * (1 - t / 0.45));
      col = mix(col, kGold, smoothstep(-5.0, -2.5, d));
      col = mix(col, kGoldLight, smoothstep(-1.8, -0.6, d) * 0.6);
      p->writePixel(x, y, argb(col, cover));
    }
  return c.savePNG(*p, "gfx/gui/mainMenu/pasek.png");
}

bool flash(const assets::Context& c) {
  const int W = 170, H = 192;
  const double cx = 85, cy = 96;
  auto p = std::make_shared<plat::Pixmap>(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double r = std::hypot(dx, dy);
      double v = std::exp(-r / 9.0);  // the core
      v += std::exp(-std::abs(dy) / 1.6) * std::pow(std::max(0.0, 1 - std::abs(dx) / 84), 2.2);
      v += std::exp(-std::abs(dx) / 1.6) * std::pow(std::max(0.0, 1 - std::abs(dy) / 94), 2.2);
      const double a1 = std::abs(dx - dy) / std::sqrt(2.0), a2 = std::abs(dx + dy) / std::sqrt(2.0);
      v += 0.45 * std::exp(-a1 / 1.4) * std::pow(std::max(0.0, 1 - r / 50), 2);
      v += 0.45 * std::exp(-a2 / 1.4) * std::pow(std::max(0.0, 1 - r / 50), 2);
      v += 0.25 * std::exp(-r / 26.0);  // the halo
      const Rgb col = mix(Rgb{255, 226, 150}, Rgb{255, 255, 255}, std::min(1.0, v));
      p->writePixel(x, y, argb(col, std::min(1.0, v)));
    }
  return c.savePNG(*p, "gfx/gui/mainMenu/flash.png");
}

// A floodlight's beams falling from its lamps at (sx, 120), 253 pixels wide.
plat::PixmapPtr beams(double sx, bool mirrored) {
  const int W = 253, H = 768;
  auto p = std::make_shared<plat::Pixmap>(W, H);
  const double sy = 120;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const double px = mirrored ? W - 1 - x : x;
      const double dx = px + 0.5 - sx, dy = y + 0.5 - sy;
      const double r = std::hypot(dx, dy);
      double v = 0.9 * std::exp(-r / 40.0);
      if (dy > 0) {
        // Three beams fanning out downwards, each soft at its sides.
        for (double dir : {-0.28, 0.05, 0.38}) {
          const double off = std::atan2(dx, dy) - dir;
          v += 0.32 * std::exp(-off * off / 0.006) * std::exp(-r / 700.0);
        }
      }
      // Nothing reaches the picture's edges, so the image never shows as a box.
      v *= smoothstep(0, 30, W - 1 - px) * smoothstep(0, 12, px) * smoothstep(H, H - 120, y);
      p->writePixel(x, y, argb(Rgb{255, 246, 215}, std::clamp(v, 0.0, 1.0)));
    }
  return p;
}

bool lights(const assets::Context& c) {
  return c.savePNG(*beams(150, false), "gfx/gui/mainMenu/light-left.png") &&
         c.savePNG(*beams(150, true), "gfx/gui/mainMenu/light-right.png");
}

// ---------------------------------------------------------------- dialog pieces

// A four-cell button strip (normal, under the pointer, pressed, disabled): a gold-rimmed
// plate in the face colour with `symbol` drawn in white.
plat::PixmapPtr plateStrip(const assets::Context& c, int w, int h, int face,
                           const std::function<void(float cx, float cy, float k)>& symbol) {
  auto strip = std::make_shared<plat::Pixmap>(4 * w, h);
  strip->clear(0);
  for (int i = 0; i < 4; ++i) {
    const Rgb base{static_cast<double>(face >> 16 & 255), static_cast<double>(face >> 8 & 255),
                   static_cast<double>(face & 255)};
    const Rgb body = i == 1   ? mix(base, Rgb{255, 255, 255}, 0.22)
                     : i == 2 ? mix(base, Rgb{0, 0, 0}, 0.3)
                     : i == 3 ? mix(base, Rgb{128, 128, 128}, 0.75)
                              : base;
    const auto hex = [](Rgb v) {
      return static_cast<int>(v.r) << 16 | static_cast<int>(v.g) << 8 | static_cast<int>(v.b);
    };
    auto cell = smooth(c, K, w, h, [&](float k) {
      const float sink = i == 2 ? 1.5f : 0;
      const float r = std::min(w, h) * 0.45f;
      color(0x0a1226);
      fillRoundRect(1 * k, 2 * k, (w - 2) * k, (h - 3) * k, r * k);
      color(i == 3 ? 0x9a9a9a : 0xe6b84e);
      fillRoundRect(1 * k, (1 + sink) * k, (w - 2) * k, (h - 4) * k, r * k);
      color(hex(mix(body, Rgb{0, 0, 0}, 0.25)));
      fillRoundRect(4 * k, (4 + sink) * k, (w - 8) * k, (h - 10) * k, (r - 3) * k);
      color(hex(body));
      fillRoundRect(5 * k, (5 + sink) * k, (w - 10) * k, (h - 12) * 0.55f * k, (r - 4) * k);
      color(i == 3 ? 0xdddddd : 0xffffff);
      symbol(w / 2.0f * k, ((h - 3) / 2.0f + sink) * k, k);
    });
    if (!cell) return nullptr;
    paste(*strip, *cell, i * w, 0);
  }
  return strip;
}

void tick(float cx, float cy, float k) {
  thickLine(cx - 12 * k, cy + 1 * k, cx - 4 * k, cy + 10 * k, 6 * k);
  thickLine(cx - 4 * k, cy + 10 * k, cx + 13 * k, cy - 10 * k, 6 * k);
}

void crossOf(float cx, float cy, float k, float size, float width) {
  thickLine(cx - size * k, cy - size * k, cx + size * k, cy + size * k, width * k);
  thickLine(cx - size * k, cy + size * k, cx + size * k, cy - size * k, width * k);
}

void cross(float cx, float cy, float k) { crossOf(cx, cy, k, 10, 6); }
void smallCross(float cx, float cy, float k) { crossOf(cx, cy, k, 6, 4); }

void arrow(float cx, float cy, float k, bool up) {
  const float s = up ? -k : k;
  fillPolygon({{cx, cy + 11 * s}, {cx - 13 * k, cy - 5 * s}, {cx + 13 * k, cy - 5 * s}});
}

bool popUpButtons(const assets::Context& c) {
  auto yes = plateStrip(c, 66, 60, 0x2f8a3e, tick);
  auto no = plateStrip(c, 66, 60, 0xb0342e, cross);
  auto close = plateStrip(c, 38, 36, 0xb0342e, smallCross);
  return yes && no && close && c.savePNG(*yes, "gfx/gui/popUp/yes.png") &&
         c.savePNG(*no, "gfx/gui/popUp/no.png") && c.savePNG(*close, "gfx/gui/enterText/close.png");
}

// A dark blue board, a little see-through, with a gold rim and a soft shadow.
plat::PixmapPtr board(int w, int h, double radius, bool withShadow = true) {
  auto p = std::make_shared<plat::Pixmap>(w, h);
  p->clear(0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double inner = withShadow ? 8.0 : 0.0;
      const double d = paint::roundedBox(x + 0.5, y + 0.5, w - inner, h - inner, radius);
      const double ds = paint::roundedBox(x + 0.5 - 6, y + 0.5 - 8, w - 8.0, h - 8.0, radius);
      const double cover = std::clamp(0.5 - d, 0.0, 1.0);
      if (withShadow) blendPixel(*p, x, y, Rgb{0, 0, 0}, 0.45 * smoothstep(6, -4, ds));
      if (cover <= 0) continue;
      const double t = (y + 0.5) / h;
      Rgb col = mix(kNavy, kNavyDark, t);
      col = mix(col, kGold, smoothstep(-6.0, -3.5, d));
      col = mix(col, kGoldLight, smoothstep(-2.2, -0.8, d) * 0.5);
      blendPixel(*p, x, y, col, cover * (d < -6 ? 0.93 : 1.0));
    }
  return p;
}

// A sunken field inside a board.
void inset(plat::Pixmap& p, double x0, double y0, double w, double h) {
  for (int y = static_cast<int>(y0) - 1; y <= static_cast<int>(y0 + h) + 1; ++y)
    for (int x = static_cast<int>(x0) - 1; x <= static_cast<int>(x0 + w) + 1; ++x) {
      const double d = paint::roundedBox(x + 0.5 - x0, y + 0.5 - y0, w, h, 10);
      const double cover = std::clamp(0.5 - d, 0.0, 1.0);
      const double inner = (y + 0.5 - y0) / h;
      blendPixel(p, x, y, mix(Rgb{3, 7, 18}, Rgb{10, 20, 44}, inner), cover * 0.9);
      blendPixel(p, x, y, Rgb{90, 110, 160}, cover * smoothstep(-1.6, -0.2, d) * 0.7);
    }
}

// The pop-up box's window in nine pieces cut from one small board: four
// corners, four edges one pixel long (stretched by the window) and the middle.
bool popUpTheme(const assets::Context& c) {
  const int E = 24, S = 2 * E + 1;
  auto b = board(S, S, 18, false);
  struct Piece {
    const char* key;
    int x, y, w, h;
  };
  const Piece pieces[] = {{"leftUp", 0, 0, E, E},
                          {"Up", E, 0, 1, E},
                          {"rightUp", E + 1, 0, E, E},
                          {"right", E + 1, E, E, 1},
                          {"rightdown", E + 1, E + 1, E, E},
                          {"down", E, E + 1, 1, E},
                          {"leftdown", 0, E + 1, E, E},
                          {"left", 0, E, E, 1},
                          {"srodek", E, E, 1, 1}};
  std::string theme = "TEMAT {\n\tOKNO {\n";
  bool ok = true;
  for (const auto& piece : pieces) {
    const std::string file = std::string("window-") + piece.key + ".png";
    ok = ok && c.savePNG(*cut(*b, piece.x, piece.y, piece.w, piece.h), "gfx/gui/popUp/" + file);
    theme += std::string("\t\t") + piece.key + " = \"" + file + "\"\n";
  }
  theme += "\t}\n}\n";
  return ok && c.saveText(theme, "gfx/gui/popUp/theme.txt");
}

// The name entry's panel. Its field holds a name of fifteen of the font's widest letters with
// the caret after it, centred on the board (the text is centred on the panel's middle); the
// layout sets the board's middle there.
bool enterTextPanel(const assets::Context& c) {
  auto p = board(532, 250, 22);
  inset(*p, 40, 92, 444, 62);
  return c.savePNG(*p, "gfx/gui/enterText/panel.png");
}

// The players panel, drawn at (250, 200) over the main menu: its list holds
// ten rows (y 285 + 39 per row), and the panel ends at y 700, above the
// menu's links at the foot of the screen, so its buttons stand beside the list.
bool profilePieces(const assets::Context& c) {
  auto p = board(608, 500, 26);
  inset(*p, 18, 70, 424, 404);
  auto title = font(34, true);
  auto titled = c.render(608, 500, [&] {
    plat::setBlend(plat::Blend::Alpha);
    plat::drawImage(plat::loadImage(p), 0, 0);
    color(0x0a1226);
    centredText(title, "PLAYERS", 302, 38);
    color(0xffd764);
    centredText(title, "PLAYERS", 300, 36);
  });
  if (!titled) return false;
  bool ok = c.savePNG(*titled, "gfx/gui/profileManager/panel.png");
  auto f = font(19 * K, true);
  const auto caption = [&](const char* text) {
    return [&f, text](float cx, float cy, float) { centredText(f, text, cx, cy); };
  };
  struct Button {
    const char* file;
    const char* text;
    int face;
  };
  const Button buttons[] = {{"new", "NEW", 0x2f6fb0},
                            {"rename", "RENAME", 0x2f6fb0},
                            {"delete", "DELETE", 0xb0342e},
                            {"ok", "OK", 0x2f8a3e},
                            {"cancel", "CANCEL", 0x6a6a76}};
  for (const auto& b : buttons) {
    auto strip = plateStrip(c, 140, 48, b.face, caption(b.text));
    ok = ok && strip && c.savePNG(*strip, std::string("gfx/gui/profileManager/") + b.file + ".png");
  }
  auto up =
      plateStrip(c, 52, 48, 0x2f6fb0, [](float cx, float cy, float k) { arrow(cx, cy, k, true); });
  auto down =
      plateStrip(c, 52, 48, 0x2f6fb0, [](float cx, float cy, float k) { arrow(cx, cy, k, false); });
  return ok && up && down && c.savePNG(*up, "gfx/gui/profileManager/up.png") &&
         c.savePNG(*down, "gfx/gui/profileManager/down.png");
}

// The team choice's page button, in the profile chooser's arrow plates: it turns to the other
// page of teams, so its arrow points on.
bool teamChoiceNext(const assets::Context& c) {
  auto next = plateStrip(c, 52, 48, 0x2f6fb0, [](float cx, float cy, float k) {
    fillPolygon({{cx + 11 * k, cy}, {cx - 5 * k, cy - 13 * k}, {cx - 5 * k, cy + 13 * k}});
  });
  return next && c.savePNG(*next, "gfx/gui/wyborKraju/next.png");
}

bool generate(const assets::Context& c) {
  return background(c) && logo(c) && cards(c) && bar(c) && flash(c) && lights(c) &&
         popUpButtons(c) && popUpTheme(c) && enterTextPanel(c) && profilePieces(c) &&
         teamChoiceNext(c);
}

}  // namespace

VANTORRA_ASSET_GENERATOR(
    mainmenu, "mainmenu",
    "main menu scene, pop-up, name entry, profile chooser and team choice buttons", generate);
