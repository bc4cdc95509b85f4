// The visual effects' pictures: the particle sprites and their catalogue,
// the caption pictures (goal, grades, passes), the score caption's digits,
// plus sign and labels, and the confetti pieces.
//
// Particles are white with soft alpha: the game tints them (green score
// trails, random-coloured sparks, red points lost). Captions and confetti
// carry their own colours and are drawn untinted. Lettering is drawn with the
// shipped display font and given a gradient fill, a dark outline and a soft
// shadow here, so the game only places finished pictures.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "assets.h"
#include "cardart.h"
#include "paint.h"
#include "platform/graphics.h"
#include "platform/imagefont.h"
#include "platform/pixmap.h"

namespace {

using paint::argb;
using paint::mix;
using paint::Rgb;

constexpr double kPi = 3.14159265358979323846;

// ---- a plane of coverage values ----

struct Plane {
  int w = 0, h = 0;
  std::vector<double> v;
  Plane() = default;
  Plane(int width, int height) : w(width), h(height), v(static_cast<size_t>(width) * height, 0) {}
  double at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return v[static_cast<size_t>(y) * w + x];
  }
  double& ref(int x, int y) { return v[static_cast<size_t>(y) * w + x]; }
};

// The outline: every pixel takes the strongest coverage within `radius`,
// fading over the last pixel so the edge stays soft.
Plane dilate(const Plane& in, double radius) {
  Plane out(in.w, in.h);
  const int r = static_cast<int>(std::ceil(radius)) + 1;
  for (int y = 0; y < in.h; ++y)
    for (int x = 0; x < in.w; ++x) {
      double best = 0;
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          const double weight = std::clamp(radius + 0.5 - std::hypot(dx, dy), 0.0, 1.0);
          if (weight > 0) best = std::max(best, in.at(x + dx, y + dy) * weight);
        }
      out.ref(x, y) = best;
    }
  return out;
}

// Two passes of a box blur in each direction: close to a Gaussian.
Plane blur(const Plane& in, int radius) {
  Plane cur = in;
  for (int pass = 0; pass < 2; ++pass) {
    Plane tmp(cur.w, cur.h);
    for (int y = 0; y < cur.h; ++y)
      for (int x = 0; x < cur.w; ++x) {
        double sum = 0;
        for (int k = -radius; k <= radius; ++k) sum += cur.at(x + k, y);
        tmp.ref(x, y) = sum / (2 * radius + 1);
      }
    for (int y = 0; y < cur.h; ++y)
      for (int x = 0; x < cur.w; ++x) {
        double sum = 0;
        for (int k = -radius; k <= radius; ++k) sum += tmp.at(x, y + k);
        cur.ref(x, y) = sum / (2 * radius + 1);
      }
  }
  return cur;
}

// Colour and coverage of one pixel while layers are put over each other.
struct Paint {
  Rgb c{0, 0, 0};
  double a = 0;
};

Paint over(Paint top, Paint under) {
  const double a = top.a + under.a * (1 - top.a);
  if (a <= 0) return {};
  const double k = under.a * (1 - top.a);
  return {{(top.c.r * top.a + under.c.r * k) / a, (top.c.g * top.a + under.c.g * k) / a,
           (top.c.b * top.a + under.c.b * k) / a},
          a};
}

// ---- lettering ----

struct Style {
  Rgb top, bottom;  // the fill's gradient over the letters' height
  Rgb outline;
  double outlineWidth;
  int shadowBlur;
  int shadowOffset;
  double shadowAlpha;
  double gloss;  // how much lighter the upper half of the letters is
};

const Style kGold{{255, 246, 150}, {250, 150, 20}, {70, 30, 0}, 3.2, 3, 4, 0.55, 0.35};
const Style kCool{{255, 255, 255}, {140, 205, 255}, {10, 35, 85}, 3.2, 3, 4, 0.55, 0.3};
const Style kRed{{255, 190, 160}, {215, 30, 25}, {60, 0, 0}, 3.2, 3, 4, 0.55, 0.3};
const Style kGreen{{235, 255, 200}, {80, 200, 60}, {5, 55, 15}, 3.2, 3, 4, 0.55, 0.3};

struct Ink {
  Plane mask;
  int top = 0, bottom = 0, left = 0, right = 0;  // the letters' box, inclusive
};

// The text's coverage, drawn by the platform's font renderer.
Ink inkOf(const assets::Context& context, const plat::ImageFontPtr& font, const std::string& text) {
  const int margin = 8;
  const int w = plat::fontTextWidth(font, text) + 2 * margin;
  const int h = plat::fontHeight(font) + 2 * margin;
  auto picture = context.render(w, h, [&] {
    plat::setImageFont(font);
    plat::setColor(255, 255, 255);
    plat::drawText(text, margin, margin);
  });
  Ink ink;
  ink.mask = Plane(w, h);
  ink.top = h;
  ink.left = w;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double a = ((picture->readPixel(x, y) >> 24) & 0xff) / 255.0;
      ink.mask.ref(x, y) = a;
      if (a > 0.02) {
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
      }
    }
  return ink;
}

// Lays the letters into a picture of height `height` (their box centred when
// `baseline` is negative, else their lowest row on that row) with room for
// the outline and shadow on every side, and paints them in the style.
plat::PixmapPtr letter(const Ink& ink, const Style& st, int height = -1, int baseline = -1) {
  // The shadow falls to the lower right: more room there than up and left.
  const int edge = static_cast<int>(std::ceil(st.outlineWidth)) + 1;
  const int lead = edge + std::max(0, 2 * st.shadowBlur - st.shadowOffset);
  const int trail = edge + 2 * st.shadowBlur + st.shadowOffset;
  const int inkW = ink.right - ink.left + 1, inkH = ink.bottom - ink.top + 1;
  const int w = inkW + lead + trail;
  const int h = height > 0 ? height : inkH + lead + trail;
  const int ox = lead - ink.left;
  const int oy = baseline >= 0 ? baseline - ink.bottom : lead - ink.top;
  Plane mask(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) mask.ref(x, y) = ink.mask.at(x - ox, y - oy);
  const Plane rim = dilate(mask, st.outlineWidth);
  const Plane shade = blur(rim, st.shadowBlur);
  const double top = ink.top + oy, span = std::max(1, inkH);
  auto out = std::make_shared<plat::Pixmap>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double t = std::clamp((y - top) / span, 0.0, 1.0);
      Rgb fill = mix(st.top, st.bottom, t);
      if (t < 0.45) fill = mix(fill, Rgb{255, 255, 255}, st.gloss * (1 - t / 0.45));
      Paint p{{0, 0, 0}, shade.at(x - st.shadowOffset, y - st.shadowOffset) * st.shadowAlpha};
      p = over({st.outline, rim.at(x, y)}, p);
      p = over({fill, mask.at(x, y)}, p);
      out->writePixel(x, y, argb(p.c, p.a));
    }
  return out;
}

// ---- particle sprites (white, tinted by the game) ----
// Even sizes: a centred handle then falls on a whole pixel, and a sprite at a
// whole-pixel position is drawn without filtering.

using Shape = double (*)(double dx, double dy, double r);  // coverage at an offset

plat::PixmapPtr sprite(int size, Shape shape) {
  auto p = std::make_shared<plat::Pixmap>(size, size);
  const double c = size / 2.0, r = size / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Four samples per pixel for smooth edges.
      double a = 0;
      for (int s = 0; s < 4; ++s) {
        const double dx = x + 0.25 + 0.5 * (s % 2) - c, dy = y + 0.25 + 0.5 * (s / 2) - c;
        a += std::clamp(shape(dx, dy, r), 0.0, 1.0);
      }
      p->writePixel(x, y, argb({255, 255, 255}, a / 4));
    }
  return p;
}

double glow(double dx, double dy, double r) {
  const double d = std::hypot(dx, dy) / r;
  return std::pow(std::max(0.0, 1 - d), 2.2);
}

// A twinkle: a bright core and four thin spikes.
double twinkle(double dx, double dy, double r) {
  const double d = std::hypot(dx, dy) / r;
  const double core = std::pow(std::max(0.0, 1 - d * 2.2), 1.5);
  const double ax = std::abs(dx) / r, ay = std::abs(dy) / r;
  const double spikeH = std::max(0.0, 1 - ax) * std::max(0.0, 1 - ay * 9);
  const double spikeV = std::max(0.0, 1 - ay) * std::max(0.0, 1 - ax * 9);
  return core + spikeH + spikeV;
}

// A hot spark: a small hard core inside a short glow.
double hotSpark(double dx, double dy, double r) {
  const double d = std::hypot(dx, dy) / r;
  return std::clamp((0.45 - d) * 8, 0.0, 1.0) + 0.6 * std::pow(std::max(0.0, 1 - d), 2);
}

// An eight-pointed star.
double star8(double dx, double dy, double r) {
  const double d = std::hypot(dx, dy) / r;
  const double ang = std::atan2(dy, dx);
  const double edge = 0.45 + 0.5 * std::pow(std::abs(std::cos(4 * ang)), 6);
  return std::clamp((edge - d) * 6, 0.0, 1.0) * (1 - 0.4 * d);
}

// A soft round drop, brighter in the middle.
double drop(double dx, double dy, double r) {
  const double d = std::hypot(dx, dy) / r;
  return std::clamp((0.92 - d) * 6, 0.0, 1.0) * (0.55 + 0.45 * (1 - d));
}

double ring(double dx, double dy, double r) {
  const double d = std::hypot(dx, dy) / r;
  return std::clamp(1 - std::abs(d - 0.7) * 7, 0.0, 1.0);
}

double dot(double dx, double dy, double r) {
  return std::clamp((0.8 - std::hypot(dx, dy) / r) * 4, 0.0, 1.0);
}

// The kick: a flash with twelve rays.
double burst(double dx, double dy, double r) {
  const double d = std::hypot(dx, dy) / r;
  const double ang = std::atan2(dy, dx);
  const double rays = std::pow(std::abs(std::cos(6 * ang)), 12) * std::max(0.0, 1 - d);
  const double flash = std::pow(std::max(0.0, 1 - d * 1.8), 1.5);
  return flash + rays;
}

// A little football: a white ball, a black pentagon in the middle and five
// halves around the rim, shaded toward the lower right.
plat::PixmapPtr football(int size) {
  auto p = std::make_shared<plat::Pixmap>(size, size);
  const double c = size / 2.0, r = size / 2.0 - 0.5;
  auto pentagon = [](double x, double y, double cx, double cy, double radius, double turn) {
    const double ang = std::atan2(y - cy, x - cx) - turn;
    const double seg = 2 * kPi / 5;
    const double a = std::fmod(std::fmod(ang, seg) + seg, seg) - seg / 2;
    const double reach = radius * std::cos(kPi / 5) / std::cos(a);
    return std::hypot(x - cx, y - cy) < reach;
  };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double cover = 0, dark = 0, light = 0;
      for (int s = 0; s < 16; ++s) {
        const double px = x + (s % 4 + 0.5) / 4 - c, py = y + (s / 4 + 0.5) / 4 - c;
        if (std::hypot(px, py) > r) continue;
        cover += 1;
        bool black = pentagon(px, py, 0, 0, r * 0.36, -kPi / 2);
        for (int k = 0; k < 5 && !black; ++k) {
          const double a = -kPi / 2 + kPi / 5 + k * 2 * kPi / 5;
          black = pentagon(px, py, std::cos(a) * r * 0.98, std::sin(a) * r * 0.98, r * 0.34,
                           a + kPi / 5);
        }
        if (black) dark += 1;
        light += 1 - std::clamp(std::hypot(px + r * 0.35, py + r * 0.35) / (r * 2.2), 0.0, 0.6);
      }
      if (cover == 0) continue;
      const double shade = light / cover;
      const Rgb white = mix(Rgb{150, 150, 160}, Rgb{255, 255, 255}, shade);
      const Rgb col = mix(white, Rgb{25, 25, 30}, dark / cover);
      p->writePixel(x, y, argb(col, cover / 16));
    }
  return p;
}

// ---- confetti pieces ----

// A flat piece: a rounded rectangle in `base`, lighter along one edge as if
// the light caught it; `soft` blurs it into a piece seen out of focus.
plat::PixmapPtr piece(int w, int h, double radius, Rgb base, int soft) {
  const int pad = soft * 2 + 1;
  Plane cover(w + 2 * pad, h + 2 * pad);
  for (int y = 0; y < cover.h; ++y)
    for (int x = 0; x < cover.w; ++x) {
      const double d = paint::roundedBox(x + 0.5 - pad, y + 0.5 - pad, w, h, radius);
      cover.ref(x, y) = std::clamp(0.5 - d, 0.0, 1.0);
    }
  if (soft > 0) cover = blur(cover, soft);
  auto p = std::make_shared<plat::Pixmap>(cover.w, cover.h);
  for (int y = 0; y < cover.h; ++y)
    for (int x = 0; x < cover.w; ++x) {
      const double t = static_cast<double>(x + y) / (cover.w + cover.h);
      const Rgb c = mix(mix(base, Rgb{255, 255, 255}, 0.35), mix(base, Rgb{0, 0, 0}, 0.25), t);
      p->writePixel(x, y, argb(c, cover.at(x, y)));
    }
  return p;
}

// A five-pointed star of gold foil.
plat::PixmapPtr foilStar(int size) {
  auto p = std::make_shared<plat::Pixmap>(size, size);
  const double c = size / 2.0, r = size / 2.0 - 1;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double cover = 0;
      for (int s = 0; s < 16; ++s) {
        const double px = x + (s % 4 + 0.5) / 4 - c, py = y + (s / 4 + 0.5) / 4 - c;
        const double ang = std::atan2(py, px) + kPi / 2;
        const double seg = 2 * kPi / 5;
        const double a = std::abs(std::fmod(std::fmod(ang, seg) + seg, seg) - seg / 2) / (seg / 2);
        const double reach = r * (0.42 + 0.58 * (1 - a));
        if (std::hypot(px, py) < reach) cover += 1;
      }
      const double t = static_cast<double>(y) / size;
      const Rgb col = mix(Rgb{255, 236, 130}, Rgb{215, 150, 20}, t);
      p->writePixel(x, y, argb(col, cover / 16));
    }
  return p;
}

// ---- the generator ----

bool particles(const assets::Context& context) {
  struct Sprite {
    int size;
    Shape shape;
  } sprites[] = {{14, glow}, {16, twinkle}, {10, hotSpark}, {14, star8},
                 {20, drop}, {20, ring},    {8, dot},       {48, burst}};
  std::string catalogue = "particles {\n\ti = 8\n";
  for (int i = 0; i <= 8; ++i) {
    const std::string path = "gfx/particles/p" + std::to_string(i) + ".png";
    auto p = i < 8 ? sprite(sprites[i].size, sprites[i].shape) : football(14);
    if (!context.savePNG(*p, path)) return false;
    catalogue += "\tp" + std::to_string(i) + " = \"" + path + "\"\n";
  }
  catalogue += "}\n";
  return context.saveText(catalogue, "data/particles.dat");
}

bool captions(const assets::Context& context, const plat::ImageFontPtr& big,
              const plat::ImageFontPtr& mid) {
  struct Caption {
    const char* file;
    const char* text;
    const Style* style;
    bool large;
  } list[] = {
      {"gfx/effects/neu-1.png", "ATTACK!", &kCool, true},
      {"gfx/effects/neu-2.png", "WELL PLAYED", &kCool, true},
      {"gfx/effects/neu-3.png", "NOT BAD", &kCool, true},
      {"gfx/effects/win-1.png", "GREAT!", &kGold, true},
      {"gfx/effects/win-2.png", "SUPER!", &kGold, true},
      {"gfx/effects/win-3.png", "FANTASTIC!", &kGold, true},
      {"gfx/effects/goal.png", "GOAL!", &kGold, false},
      {"gfx/effects/opponent-goal.png", "THEY SCORE", &kRed, false},
      {"gfx/effects/match-begin.png", "KICK-OFF!", &kCool, false},
      {"gfx/effects/long-pass.png", "LONG PASS!", &kGold, false},
      {"gfx/effects/win-4.png", "BRILLIANT!", &kGold, true},
      {"gfx/effects/bad-1.png", "OH NO!", &kRed, true},
      {"gfx/effects/bad-2.png", "OUCH!", &kRed, true},
      {"gfx/effects/bad-3.png", "WAKE UP!", &kRed, true},
      {"gfx/effects/bad-4.png", "TRY HARDER", &kRed, true},
      {"gfx/captions/txt/perfect.png", "PERFECT!", &kGold, false},
  };
  for (const auto& c : list) {
    const Style st = *c.style;
    if (!context.savePNG(*letter(inkOf(context, c.large ? big : mid, c.text), st), c.file))
      return false;
  }
  return true;
}

// The score caption's row: plus, digits and label are drawn side by side from
// their top left corners, so they share one height and one baseline.
bool scoreRow(const assets::Context& context, const plat::ImageFontPtr& digits,
              const plat::ImageFontPtr& labels) {
  Style digitStyle = kGold;
  digitStyle.outlineWidth = 2.6;
  digitStyle.shadowBlur = 1;
  digitStyle.shadowOffset = 2;
  const Ink zero = inkOf(context, digits, "0");
  // Room above the digits for the plus, which is drawn lower than they are.
  const int lead = 12, trail = 4 + 2 * digitStyle.shadowBlur + digitStyle.shadowOffset;
  const int digitH = zero.bottom - zero.top + 1;
  const int height = digitH + lead + trail;
  const int baseline = lead + digitH - 1;
  for (int d = 0; d <= 9; ++d) {
    const std::string path = "gfx/captions/cyfry/" + std::to_string(d) + ".png";
    if (!context.savePNG(
            *letter(inkOf(context, digits, std::to_string(d)), digitStyle, height, baseline), path))
      return false;
  }
  // The plus is drawn 10 px below the digits' top, so its picture carries
  // it 10 px higher: it then sits on the digits' middle.
  const Ink plusInk = inkOf(context, digits, "+");
  const int plusMid = (plusInk.top + plusInk.bottom) / 2;
  const int digitMid = baseline - digitH / 2;
  const int plusBase = digitMid - 10 + (plusInk.bottom - plusMid);
  if (!context.savePNG(*letter(plusInk, digitStyle, height, plusBase), "gfx/captions/txt/plus.png"))
    return false;
  struct Label {
    const char* file;
    const char* text;
    Style style;
  } list[] = {{"color-match", "COLOR MATCH", kCool},
              {"perfect-match", "PERFECT MATCH", kGold},
              {"points", "POINTS", kCool},
              {"sequence", "SEQUENCE", kGreen},
              {"special-match", "SPECIAL MATCH", kRed}};
  for (auto& l : list) {
    l.style.outlineWidth = 2.2;
    l.style.shadowBlur = 2;
    l.style.shadowOffset = 2;
    if (!context.savePNG(*letter(inkOf(context, labels, l.text), l.style, height, baseline),
                         std::string("gfx/captions/txt/") + l.file + ".png"))
      return false;
  }
  return true;
}

bool konfetti(const assets::Context& context) {
  return context.savePNG(*piece(10, 16, 2, {225, 40, 50}, 0), "gfx/konfetti/img-1.png") &&
         context.savePNG(*piece(12, 12, 2, {255, 205, 40}, 0), "gfx/konfetti/img-2.png") &&
         context.savePNG(*piece(6, 20, 3, {40, 110, 235}, 0), "gfx/konfetti/img-3.png") &&
         context.savePNG(*piece(14, 20, 3, {60, 200, 90}, 3), "gfx/konfetti/img-blur-1.png") &&
         context.savePNG(*piece(16, 16, 3, {235, 90, 200}, 3), "gfx/konfetti/img-blur-2.png") &&
         context.savePNG(*foilStar(18), "gfx/konfetti/img-4.png");
}

bool generate(const assets::Context& context) {
  // The captions' letters are drawn in the face the display font is made
  // from, with its own metrics.
  const auto big = cardart::font(84, true);
  const auto mid = cardart::font(66, true);
  const auto digits = cardart::font(42, true);
  const auto labels = cardart::font(26, true);
  if (!big || !mid || !digits || !labels) {
    std::fprintf(stderr, "cannot load DejaVu Sans Condensed Bold (fonts-dejavu-core)\n");
    return false;
  }
  return particles(context) && captions(context, big, mid) && scoreRow(context, digits, labels) &&
         konfetti(context);
}

}  // namespace

VANTORRA_ASSET_GENERATOR(effects, "effects",
                         "particle sprites and catalogue, captions, score digits, confetti",
                         generate);
