// The table backgrounds (1024 x 768 JPEG) and their catalogue. Background 3
// is also the penalty shoot-out's.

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
  color(0x5d3a1a);
  fillRect(0, 0, 1024, 768);
  color(0x7a4f26);
  fillRoundRect(14, 14, 996, 740, 40);
  color(0x1d6b3a);
  fillRoundRect(34, 34, 956, 700, 30);
  color(0x22804a);
  for (int r = 0; r < 12; ++r) {
    plat::setAlpha(0.08f);
    plat::drawOval(112 + r * 24.0f, 84 + r * 18.0f, 800 - r * 48.0f, 600 - r * 36.0f);
  }
  plat::setAlpha(1);
}

void background3() {  // the penalty area, goal at the top
  stripes(0x2c8a3c, 0x339a45, 80);
  color(0xf2f2f2);
  fillRect(312, 40, 400, 10);  // crossbar
  fillRect(312, 40, 10, 70);
  fillRect(702, 40, 10, 70);
  color(0xdddddd);
  plat::setAlpha(0.5f);
  for (int i = 0; i < 20; ++i) fillRect(322 + i * 20.0f, 50, 1, 60);
  for (int j = 0; j < 4; ++j) fillRect(322, 60 + j * 15.0f, 380, 1);
  plat::setAlpha(0.8f);
  color(0xeef5ee);
  fillRect(0, 108, 1024, 4);
  fillRect(162, 108, 4, 360);
  fillRect(858, 108, 4, 360);
  fillRect(162, 464, 700, 4);
  fillRect(342, 108, 4, 130);
  fillRect(678, 108, 4, 130);
  fillRect(342, 234, 340, 4);
  fillCircle(512, 360, 7);
  plat::setAlpha(1);
  vignette(0x0b2e12, 12);
}

void background4() {  // a stadium at night
  for (int y = 0; y < 384; y += 8) {
    float t = static_cast<float>(y) / 384;
    plat::setColor(static_cast<int>(10 + 20 * t), static_cast<int>(18 + 30 * t),
                   static_cast<int>(50 + 40 * t));
    fillRect(0, static_cast<float>(y), 1024, 8);
  }
  color(0x2b2f3a);
  fillRect(0, 180, 1024, 220);
  auto rng = std::mt19937(4);
  std::uniform_int_distribution<int> pick(0, 5);
  static const int crowd[6] = {0xc62828, 0xf9a825, 0x1565c0, 0xeeeeee, 0x6a1b9a, 0x2e7d32};
  for (int row = 0; row < 18; ++row)
    for (int i = 0; i < 128; ++i) {
      color(crowd[pick(rng)]);
      plat::setAlpha(0.55f);
      fillRect(static_cast<float>(i * 8 + (row % 2) * 4), 186.0f + static_cast<float>(row) * 12, 5,
               7);
    }
  plat::setAlpha(1);
  for (int lamp = 0; lamp < 4; ++lamp) {
    float x = 120 + lamp * 260.0f;
    color(0xfff9c4);
    plat::setAlpha(0.15f);
    fillCircle(x, 70, 70);
    plat::setAlpha(1);
    fillRect(x - 30, 60, 60, 20);
  }
  plat::setViewport(0, 400, 1024, 368);
  stripes(0x2f8f3e, 0x35a047, 64);
  plat::setViewport(0, 0, 1024, 768);
}

bool generate(const assets::Context& c) {
  bool ok = true;
  void (*const draws[4])() = {background1, background2, background3, background4};
  std::string catalogue = "backGrounds {\n\ti = 4\n";
  for (int i = 0; i < 4; ++i) {
    std::string rel = "gfx/backgrounds/background-" + std::to_string(i + 1) + ".jpg";
    auto pic = c.renderOpaque(1024, 768, 0x000000, draws[i]);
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
