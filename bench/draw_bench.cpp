// Frame drawing cost of the software renderer on the headless backend: a
// 1024 x 768 background plus many turned, tinted, alpha-blended cards.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"

using namespace plat;

namespace {

ImagePtr makeBackground() {
  auto px = std::make_shared<Pixmap>(1024, 768);
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x)
      px->writePixel(x, y,
                     0xFF000000u | (static_cast<uint32_t>(x / 4) << 16) |
                         (static_cast<uint32_t>(y / 3) << 8) | 0x40u);
  px->setHasAlpha(false);
  return loadImage(px);
}

// A card face with rounded, transparent corners and a soft edge.
ImagePtr makeCard(int w, int h) {
  auto px = std::make_shared<Pixmap>(w, h);
  const double r = 8;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double cx = std::clamp(x + 0.5, r, w - r), cy = std::clamp(y + 0.5, r, h - r);
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      const double a = std::clamp(r - d + 0.5, 0.0, 1.0);
      const uint32_t shade = 180 + static_cast<uint32_t>((x * 3 + y) % 70);
      px->writePixel(x, y,
                     (static_cast<uint32_t>(a * 255) << 24) | (shade << 16) | (shade << 8) | 240u);
    }
  ImagePtr image = loadImage(px);
  midHandleImage(image);
  return image;
}

struct Placed {
  float x, y, rotation;
  int r, g, b;
};

std::vector<Placed> scatter(int count) {
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> px(60, 964), py(60, 708), rot(-180, 180);
  std::uniform_int_distribution<int> tint(150, 255);
  std::vector<Placed> out;
  for (int i = 0; i < count; ++i)
    out.push_back({px(rng), py(rng), rot(rng), tint(rng), tint(rng), 255});
  return out;
}

void openDisplay() {
  startup(BackendKind::Headless);
  graphics(1024, 768);
  setBlend(Blend::Alpha);
  setAlpha(1);
  setScale(1, 1);
}

void drawCards(const ImagePtr& card, const std::vector<Placed>& cards) {
  for (const Placed& c : cards) {
    setRotation(c.rotation);
    setColor(c.r, c.g, c.b);
    drawImage(card, c.x, c.y);
  }
  setRotation(0);
  setColor(255, 255, 255);
}

void BM_Background(benchmark::State& state) {
  openDisplay();
  const ImagePtr background = makeBackground();
  for (auto _ : state) {
    drawImage(background, 0, 0);
    flip(0);
  }
  endGraphics();
}
BENCHMARK(BM_Background)->Unit(benchmark::kMicrosecond);

// The reference load: 200 turned, tinted 80 x 110 cards over the background.
void BM_TwoHundredCards(benchmark::State& state) {
  openDisplay();
  const ImagePtr background = makeBackground();
  const ImagePtr card = makeCard(80, 110);
  const std::vector<Placed> cards = scatter(200);
  for (auto _ : state) {
    drawImage(background, 0, 0);
    drawCards(card, cards);
    flip(0);
  }
  endGraphics();
}
BENCHMARK(BM_TwoHundredCards)->Unit(benchmark::kMicrosecond);

// A busy card table: background, 100 turned 72 x 100 cards (with argument 1
// each with a shadow drawn at 30 % black first), and two HUD panels.
void BM_BusyTable(benchmark::State& state) {
  openDisplay();
  const ImagePtr background = makeBackground();
  const ImagePtr card = makeCard(72, 100);
  const std::vector<Placed> cards = scatter(100);
  const bool shadows = state.range(0) != 0;
  for (auto _ : state) {
    drawImage(background, 0, 0);
    for (const Placed& c : cards) {
      setRotation(c.rotation);
      if (shadows) {
        setColor(0, 0, 0);
        setAlpha(0.3f);
        drawImage(card, c.x + 2, c.y + 2);
      }
      setColor(255, 255, 255);
      setAlpha(1);
      drawImage(card, c.x, c.y);
    }
    setRotation(0);
    setColor(20, 40, 90);
    setAlpha(0.7f);
    drawRect(0, 0, 1024, 60);
    drawRect(0, 708, 1024, 60);
    setAlpha(1);
    setColor(255, 255, 255);
    flip(0);
  }
  endGraphics();
}
BENCHMARK(BM_BusyTable)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The reference load presented through the window backend (run it under a
// display, e.g. xvfb-run): drawing plus uploading and showing the frame.
void BM_TwoHundredCardsWindow(benchmark::State& state) {
  startup(BackendKind::Window);
  if (!graphics(1024, 768)) {
    state.SkipWithError("no display for a window");
    startup(BackendKind::Headless);
    return;
  }
  setBlend(Blend::Alpha);
  const ImagePtr background = makeBackground();
  const ImagePtr card = makeCard(80, 110);
  const std::vector<Placed> cards = scatter(200);
  for (auto _ : state) {
    drawImage(background, 0, 0);
    drawCards(card, cards);
    flip(0);
  }
  endGraphics();
  startup(BackendKind::Headless);
}
BENCHMARK(BM_TwoHundredCardsWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
