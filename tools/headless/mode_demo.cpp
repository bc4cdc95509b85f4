// The demo scene: what the platform draws and how scripted input reaches it.
// A gradient of rectangles, rotating tinted images made in code, text in the
// default font and a marker at the mouse; clicks and keys are printed.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "runner.h"

namespace {

// A card-like picture: a rounded light rectangle with a coloured border,
// transparent outside the corners.
plat::ImagePtr makeCard(int w, int h) {
  auto image = plat::createImage(w, h, 1, plat::FILTEREDIMAGE);
  auto pixels = plat::lockImage(image);
  const int radius = 8;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int cx = x < radius ? radius - x : (x >= w - radius ? x - (w - radius - 1) : 0);
      const int cy = y < radius ? radius - y : (y >= h - radius ? y - (h - radius - 1) : 0);
      const double d = std::sqrt(double(cx * cx + cy * cy));
      if (d > radius) continue;
      const bool border = x < 3 || y < 3 || x >= w - 3 || y >= h - 3 || d > radius - 3;
      pixels->writePixel(x, y, border ? 0xFF1C3F8Cu : 0xFFF4F1E6u);
    }
  plat::unlockImage(image);
  plat::midHandleImage(image);
  return image;
}

// A ball: a white disc with dark patches, soft at the edge.
plat::ImagePtr makeBall(int size) {
  auto image = plat::createImage(size, size, 1, plat::FILTEREDIMAGE);
  auto pixels = plat::lockImage(image);
  const double r = size / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double dx = x + 0.5 - r;
      const double dy = y + 0.5 - r;
      const double d = std::sqrt(dx * dx + dy * dy);
      const double a = std::clamp(r - d, 0.0, 1.0);
      if (a <= 0) continue;
      const bool patch = std::fmod(std::atan2(dy, dx) + 7.0, 1.25) < 0.45 && d > r * 0.35;
      const uint32_t rgb = patch || d < r * 0.2 ? 0x202020 : 0xF8F8F8;
      pixels->writePixel(x, y, (uint32_t(a * 255) << 24) | rgb);
    }
  plat::unlockImage(image);
  plat::midHandleImage(image);
  return image;
}

int runDemo(const runner::Options&) {
  if (!plat::graphics(1024, 768, 0, 60)) {
    std::printf("demo: the display did not open\n");
    return 1;
  }
  plat::setAppTitle("Vantorra headless demo");
  const auto card = makeCard(72, 100);
  const auto ball = makeBall(48);
  const auto example = plat::loadImage("gfx/examples/badge.png");

  int frame = 0;
  while (!runner::shouldStop()) {
    plat::setBlend(plat::Blend::Alpha);
    plat::setAlpha(1);
    plat::setRotation(0);
    plat::setScale(1, 1);
    plat::setClsColor(0, 0, 0);
    plat::cls();

    // The gradient: 48 bands from deep green to a lighter one.
    for (int band = 0; band < 48; ++band) {
      const int t = band * 255 / 47;
      plat::setColor(10 + t / 8, 60 + t / 3, 30 + t / 10);
      plat::drawRect(0, band * 16.0f, 1024, 16);
    }

    // Cards fanned around the centre, each tinted and turning.
    const int tints[][3] = {
        {255, 255, 255}, {255, 200, 200}, {200, 255, 200}, {200, 200, 255}, {255, 240, 160}};
    for (int i = 0; i < 5; ++i) {
      plat::setColor(tints[i][0], tints[i][1], tints[i][2]);
      plat::setRotation(frame * 1.5f + i * 30.0f);
      plat::drawImage(card, 312 + i * 100.0f, 384);
    }
    plat::setColor(255, 255, 255);
    plat::setRotation(frame * -4.0f);
    plat::setScale(1.5f, 1.5f);
    plat::drawImage(ball, 512, 600);
    plat::setScale(1, 1);
    plat::setRotation(0);
    if (example) plat::drawImage(example, 900, 40);

    plat::setColor(255, 255, 255);
    plat::drawText("Vantorra - headless demo", 20, 20);
    plat::drawText(
        "frame " + std::to_string(frame) + "   " + std::to_string(plat::millisecs()) + " ms", 20,
        44);
    const int mx = plat::mouseX();
    const int my = plat::mouseY();
    plat::drawText("mouse " + std::to_string(mx) + ", " + std::to_string(my), 20, 68);
    plat::setColor(255, 60, 60);
    plat::drawLine(mx - 8.0f, float(my), mx + 8.0f, float(my));
    plat::drawLine(float(mx), my - 8.0f, float(mx), my + 8.0f);

    plat::flip();
    ++frame;

    for (int button = 1; button <= 3; ++button)
      if (plat::mouseHit(button))
        plat::print("click " + std::to_string(button) + " at " + std::to_string(plat::mouseX()) +
                    ", " + std::to_string(plat::mouseY()));
    for (int c = plat::getChar(); c != 0; c = plat::getChar())
      plat::print("char " + std::to_string(c));
    if (plat::keyHit(plat::key::Escape)) break;
  }
  plat::print("demo: " + std::to_string(frame) + " frames, " + std::to_string(plat::millisecs()) +
              " ms");
  plat::endGraphics();
  return 0;
}

}  // namespace

VANTORRA_HEADLESS_MODE(demo, "demo", "the platform's demo scene (the default)", false, runDemo);
