// An example of a generator: a picture with alpha drawn by the renderer, a
// JPEG background and a short sound. Its files show the pattern; the headless
// runner's demo shows the badge.

#include <cmath>
#include <cstdint>
#include <vector>

#include "assets.h"
#include "platform/graphics.h"

namespace {

bool generate(const assets::Context& context) {
  // A round badge: a ring, a rotated square and a soft glow.
  const auto badge = context.render(96, 96, [] {
    plat::setColor(255, 210, 60);
    plat::drawOval(4, 4, 88, 88);
    plat::setColor(20, 60, 140);
    plat::drawOval(12, 12, 72, 72);
    plat::setColor(255, 255, 255);
    plat::setHandle(16, 16);
    plat::setRotation(45);
    plat::drawRect(48, 48, 32, 32);
    plat::setRotation(0);
    plat::setHandle(0, 0);
    plat::setAlpha(0.35f);
    plat::drawOval(0, 0, 96, 96);
  });

  // A pitch: stripes of two greens and white lines.
  const auto pitch = context.renderOpaque(256, 192, 0x2E7D32, [] {
    for (int i = 0; i < 8; i += 2) {
      plat::setColor(56, 142, 60);
      plat::drawRect(i * 32.0f, 0, 32, 192);
    }
    plat::setColor(240, 240, 240);
    plat::drawLine(128, 8, 128, 184);
    plat::drawLine(8, 8, 248, 8);
    plat::drawLine(8, 184, 248, 184);
    plat::drawLine(8, 8, 8, 184);
    plat::drawLine(248, 8, 248, 184);
    plat::drawPlot(128, 96);
  });

  // A short two-tone whistle with a little deterministic noise.
  auto rng = context.random();
  std::uniform_int_distribution<int> noise(-600, 600);
  const int rate = 22050;
  std::vector<int16_t> samples(rate / 4);
  for (size_t i = 0; i < samples.size(); ++i) {
    const double t = double(i) / rate;
    const double f = i < samples.size() / 2 ? 2200 : 2600;
    const double envelope = std::min(1.0, std::min(t, 0.25 - t) * 40);
    samples[i] = static_cast<int16_t>(envelope * 9000 * std::sin(2 * M_PI * f * t) + noise(rng));
  }

  return badge && pitch && context.savePNG(*badge, "gfx/examples/badge.png") &&
         context.saveJPEG(*pitch, "gfx/examples/pitch.jpg", 85) &&
         context.saveWAV(samples, 1, rate, "sfx/examples/whistle.wav");
}

}  // namespace

VANTORRA_ASSET_GENERATOR(example, "example", "an example picture, background and sound", generate);
