// The table backgrounds (1024 x 768 JPEG) and their catalogue. Background 3
// is also the penalty shoot-out's.

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "assets.h"
#include "cardart.h"
#include "platform/graphics.h"

namespace {

using namespace cardart;

void vignette(int rgb, int steps) {
  // Darkening rings from the edges inward.
  color(rgb);
  for (int i = 0; i < steps; ++i) {
    plat::setAlpha(0.05f);
    float m = static_cast<float>(i) * 6;
    fillRect(0, 0, 1024, 40 - m / 4 > 0 ? 40 - m / 4 : 1);
    fillRect(0, m, 1024, 6);
    fillRect(0, 768 - m - 6, 1024, 6);
    fillRect(m, 0, 6, 768);
    fillRect(1024 - m - 6, 0, 6, 768);
  }
  plat::setAlpha(1);
}

void pitchLines(float top, float bottom) {
  color(0xeef5ee);
  plat::setAlpha(0.75f);
  float w = 4;
  fillRect(40, top, 944, w);
  fillRect(40, bottom - w, 944, w);
  fillRect(40, top, w, bottom - top);
  fillRect(980, top, w, bottom - top);
  fillRect(510, top, w, bottom - top);
  float cy = (top + bottom) / 2;
  color(0xeef5ee);
  fillCircle(512, cy, 92);
  plat::setAlpha(1);
}

void stripes(int a, int b, float width) {
  for (int i = 0; i * width < 1024; ++i) {
    color(i % 2 ? a : b);
    fillRect(static_cast<float>(i) * width, 0, width, 768);
  }
}

void background1() {  // a mown pitch seen from above
  stripes(0x2f8f3e, 0x35a047, 64);
  pitchLines(60, 708);
  color(0x32984a);
  fillCircle(512, 384, 88);
  color(0xeef5ee);
  fillCircle(512, 384, 6);
  vignette(0x0b2e12, 14);
}

void background2() {  // green baize on a wooden rim
  color(0x4a2c12);
  fillRect(0, 0, 1024, 768);
  color(0x7a4f26);
  fillRoundRect(10, 10, 1004, 748, 44);
  // The wood's grain: long faint streaks along the rim.
  auto rng = std::mt19937(2);
  std::uniform_real_distribution<float> at(0, 768), len(120, 420), pos(0, 1024);
  for (int i = 0; i < 260; ++i) {
    color(i % 3 ? 0x5e3a19 : 0x946232);
    plat::setAlpha(0.35f);
    const float y = at(rng), x = pos(rng);
    fillRect(x, y, len(rng), 1.5f);
  }
  plat::setAlpha(1);
  color(0x3d240f);
  fillRoundRect(30, 30, 964, 708, 32);
  // The felt, with a shadow under the rim and a lighter middle.
  color(0x134d29);
  fillRoundRect(36, 36, 952, 696, 28);
  color(0x1b6336);
  fillRoundRect(44, 46, 936, 680, 24);
  for (int r = 0; r < 14; ++r) {
    color(0x23784a);
    plat::setAlpha(0.07f);
    plat::drawOval(90 + r * 24.0f, 70 + r * 18.0f, 844 - r * 48.0f, 628 - r * 36.0f);
  }
  plat::setAlpha(1);
}

// The penalty area, goal at the top, under the shoot-out's scoreboard: a
// dark band across the top holds its title, whose kick it is and the two
// sides' counters, and one across the foot its tip, so the texts stand on a
// calm ground clear of the pitch's lines.
void background3() {
  stripes(0x2c8a3c, 0x339a45, 80);
  color(0xf2f2f2);
  fillRect(312, 162, 400, 10);  // crossbar
  fillRect(312, 162, 10, 68);
  fillRect(702, 162, 10, 68);
  color(0xdddddd);
  plat::setAlpha(0.5f);
  for (int i = 0; i < 20; ++i) fillRect(322 + i * 20.0f, 172, 1, 56);
  for (int j = 0; j < 4; ++j) fillRect(322, 182 + j * 14.0f, 380, 1);
  plat::setAlpha(0.8f);
  color(0xeef5ee);
  fillRect(0, 228, 1024, 4);
  fillRect(162, 228, 4, 340);
  fillRect(858, 228, 4, 340);
  fillRect(162, 564, 700, 4);
  fillRect(342, 228, 4, 110);
  fillRect(678, 228, 4, 110);
  fillRect(342, 334, 340, 4);
  fillCircle(512, 460, 7);
  plat::setAlpha(1);
  vignette(0x0b2e12, 12);
  // The scoreboard band, darkest at the top, with a gold rule under it.
  for (int y = 0; y < 146; y += 2) {
    color(0x061a0c);
    plat::setAlpha(0.88f - 0.18f * static_cast<float>(y) / 146);
    fillRect(0, static_cast<float>(y), 1024, 2);
  }
  color(0xe2be68);
  plat::setAlpha(0.7f);
  fillRect(0, 146, 1024, 3);
  // The band of the tip at the foot.
  color(0x061a0c);
  plat::setAlpha(0.6f);
  fillRect(0, 672, 1024, 96);
  color(0xe2be68);
  plat::setAlpha(0.7f);
  fillRect(0, 669, 1024, 3);
  plat::setAlpha(1);
}

void background4() {  // a stadium at night under the floodlights
  // Night sky, lighter towards the stand's roof.
  for (int y = 0; y < 190; y += 2) {
    const float t = static_cast<float>(y) / 190;
    plat::setColor(static_cast<int>(6 + 22 * t), static_cast<int>(10 + 28 * t),
                   static_cast<int>(30 + 46 * t));
    fillRect(0, static_cast<float>(y), 1024, 2);
  }
  // The stand: a roof edge, then tiers of spectators, darker at the back.
  color(0x15181f);
  fillRect(0, 150, 1024, 18);
  color(0x2a2f3a);
  fillRect(0, 166, 1024, 4);
  color(0x1b1e26);
  fillRect(0, 170, 1024, 232);
  auto rng = std::mt19937(4);
  std::uniform_int_distribution<int> pick(0, 7), jitter(-2, 2);
  static const int shirts[8] = {0xc62828, 0xf9a825, 0x1565c0, 0xeeeeee,
                                0x6a1b9a, 0x2e7d32, 0xef6c00, 0x37474f};
  for (int row = 0; row < 19; ++row) {
    const float y = 176.0f + static_cast<float>(row) * 12;
    if (row % 4 == 3) {  // a gangway step
      color(0x3a404c);
      fillRect(0, y + 9, 1024, 2);
    }
    plat::setAlpha(0.3f + 0.35f * static_cast<float>(row) / 19);
    for (int i = 0; i < 114; ++i) {
      const float x = static_cast<float>(i * 9 + (row % 2) * 4 + jitter(rng));
      color(shirts[pick(rng)]);
      fillRoundRect(x, y + 4, 7, 7, 2);
      color(pick(rng) < 6 ? 0xd9a77c : 0x8d5a3b);
      fillCircle(x + 3.5f, y + 2.5f, 2.6f);
    }
  }
  plat::setAlpha(1);
  // Advertising boards along the touchline.
  static const int boards[4] = {0x0d47a1, 0xfafafa, 0xb71c1c, 0x263238};
  for (int i = 0; i < 8; ++i) {
    color(boards[i % 4]);
    fillRect(static_cast<float>(i * 128), 398, 128, 20);
    color(boards[(i + 1) % 4]);
    fillRoundRect(static_cast<float>(i * 128) + 30, 403, 68, 10, 5);
  }
  color(0x0b0d10);
  fillRect(0, 417, 1024, 3);
  // The pitch in perspective: mown bands growing towards the viewer.
  float y = 420, h = 22;
  for (int band = 0; y < 768; ++band) {
    color(band % 2 ? 0x2f8f3e : 0x37a047);
    fillRect(0, y, 1024, h + 1);
    y += h;
    h *= 1.18f;
  }
  color(0xeef5ee);
  plat::setAlpha(0.8f);
  fillRect(0, 428, 1024, 3);
  plat::setAlpha(1);
  // Two floodlight towers, their lamps and the glow they throw.
  for (float x : {96.0f, 928.0f}) {
    color(0x3b4150);
    fillRect(x - 3, 48, 6, 110);
    for (int glow = 0; glow < 24; ++glow) {
      color(0xfff6d0);
      plat::setAlpha(0.018f);
      fillCircle(x, 34, 24.0f + static_cast<float>(glow) * 5);
    }
    plat::setAlpha(1);
    color(0x2a2e38);
    fillRoundRect(x - 34, 14, 68, 38, 4);
    color(0xfffbe8);
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 5; ++k)
        fillCircle(x - 24 + static_cast<float>(k) * 12, 22 + static_cast<float>(r) * 11, 4);
  }
  vignette(0x05070a, 10);
}

// Fine grain over a finished picture: grass, felt and crowd look less flat.
void grain(plat::Pixmap& p, uint32_t seed, int amount) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> d(-amount, amount);
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) {
      const uint32_t v = p.readPixel(x, y);
      const int n = d(rng);
      auto ch = [&](int shift) {
        return static_cast<uint32_t>(std::clamp(static_cast<int>((v >> shift) & 255) + n, 0, 255));
      };
      p.writePixel(x, y, (v & 0xff000000u) | ch(16) << 16 | ch(8) << 8 | ch(0));
    }
}

// A soft light from above the middle: brighter centre, dimmer corners.
void light(plat::Pixmap& p, double strength) {
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) {
      const double dx = (x - 512) / 620.0, dy = (y - 330) / 520.0;
      const double f = 1 + strength * (0.35 - (dx * dx + dy * dy));
      const uint32_t v = p.readPixel(x, y);
      auto ch = [&](int shift) {
        return static_cast<uint32_t>(std::clamp(std::lround(((v >> shift) & 255) * f), 0L, 255L));
      };
      p.writePixel(x, y, (v & 0xff000000u) | ch(16) << 16 | ch(8) << 8 | ch(0));
    }
}

bool generate(const assets::Context& c) {
  bool ok = true;
  void (*const draws[4])() = {background1, background2, background3, background4};
  std::string catalogue = "backGrounds {\n\ti = 4\n";
  for (int i = 0; i < 4; ++i) {
    std::string rel = "gfx/backgrounds/background-" + std::to_string(i + 1) + ".jpg";
    auto pic = c.renderOpaque(1024, 768, 0x000000, draws[i]);
    if (pic) {
      light(*pic, i == 3 ? 0.25 : 0.45);
      grain(*pic, static_cast<uint32_t>(i + 1), i == 1 ? 7 : 5);
    }
    ok = ok && pic && c.saveJPEG(*pic, rel, 88);
    catalogue += "\tbg" + std::to_string(i + 1) + " {\n\t\tid = " + std::to_string(i + 1) +
                 "\n\t\turl = \"" + rel + "\"\n\t}\n";
  }
  catalogue += "}\n";
  return ok && c.saveText(catalogue, "data/backgrounds.dat");
}

}  // namespace

VANTORRA_ASSET_GENERATOR(backgrounds, "backgrounds", "table backgrounds and their catalogue",
                         generate);
