// Frame drawing cost of the software renderer on the headless backend: a
// 1024 x 768 background plus many turned, tinted, alpha-blended cards.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/backend.h"
#include "platform/frame_changes.h"
#include "platform/graphics.h"
#include "platform/renderer.h"

using namespace plat;

namespace {

PixmapPtr backgroundPixels() {
  auto px = std::make_shared<Pixmap>(1024, 768);
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x)
      px->writePixel(x, y,
                     0xFF000000u | (static_cast<uint32_t>(x / 4) << 16) |
                         (static_cast<uint32_t>(y / 3) << 8) | 0x40u);
  px->setHasAlpha(false);
  return px;
}

ImagePtr makeBackground() { return loadImage(backgroundPixels()); }

// A card face with rounded, transparent corners and a soft edge.
PixmapPtr cardPixels(int w, int h) {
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
  return px;
}

ImagePtr makeCard(int w, int h) {
  ImagePtr image = loadImage(cardPixels(w, h));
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

// A soft round glow: bright in the middle, fading to nothing at the rim.
ImagePtr makeGlow(int size) {
  auto px = std::make_shared<Pixmap>(size, size);
  const double r = size / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
      const auto a = static_cast<uint32_t>(std::clamp(1 - d, 0.0, 1.0) * 255);
      px->writePixel(x, y, a << 24 | a << 16 | (a * 9 / 10) << 8 | (a * 7 / 10));
    }
  ImagePtr image = loadImage(px);
  midHandleImage(image);
  return image;
}

// A menu's lights: 40 scaled, turned, fading glows drawn additively (a
// filtered, blended sample for every pixel they cover) over the background.
// Argument 0 draws them with the portable loop, 1 with the wide kernels
// where the processor has them.
void BM_MenuFlashes(benchmark::State& state) {
  openDisplay();
  render::allowWideKernels(state.range(0) != 0);
  const ImagePtr background = makeBackground();
  const ImagePtr glow = makeGlow(64);
  std::vector<Placed> flashes = scatter(40);
  for (auto _ : state) {
    drawImage(background, 0, 0);
    setBlend(Blend::Light);
    for (size_t i = 0; i < flashes.size(); ++i) {
      const Placed& f = flashes[i];
      setRotation(f.rotation);
      setScale(1.2f + static_cast<float>(i % 7) * 0.4f, 1.2f + static_cast<float>(i % 5) * 0.5f);
      setAlpha(static_cast<float>(f.r) / 255);
      drawImage(glow, f.x, f.y);
    }
    setBlend(Blend::Alpha);
    setRotation(0);
    setScale(1, 1);
    setAlpha(1);
    flip(0);
  }
  render::allowWideKernels(true);
  endGraphics();
}
BENCHMARK(BM_MenuFlashes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What the window backend does with each frame: find the rows and columns
// that changed since the last one and copy them. Here 40 small glows moved
// across the 1024x768 frame, as the main menu's flashes do every frame.
void BM_FrameChanges(benchmark::State& state) {
  constexpr int kW = 1024, kH = 768, kSpots = 40, kSpot = 24;
  std::vector<uint32_t> frames[2] = {std::vector<uint32_t>(kW * kH, 0xFF204060u),
                                     std::vector<uint32_t>(kW * kH, 0xFF204060u)};
  std::mt19937 rng(7);
  for (auto& frame : frames)
    for (int i = 0; i < kSpots; ++i) {
      const int x0 = static_cast<int>(rng() % (kW - kSpot)),
                y0 = static_cast<int>(rng() % (kH - kSpot));
      for (int y = y0; y < y0 + kSpot; ++y)
        for (int x = x0; x < x0 + kSpot; ++x) frame[y * kW + x] = 0xFFFFE0A0u;
    }
  std::vector<uint32_t> shown = frames[0];
  size_t n = 0;
  for (auto _ : state) {
    const auto rects = plat::copyChanges(frames[++n % 2].data(), kW, kH, shown.data(), kW, false);
    benchmark::DoNotOptimize(rects.data());
  }
}
BENCHMARK(BM_FrameChanges)->Unit(benchmark::kMicrosecond);

// A tip's two arrows bobbing over a table that stays: two small areas change
// every frame. /0 compares the whole frame; /1 is told the two areas, as a
// frame drawn again only where it changed tells the window.
void BM_ArrowFrameChanges(benchmark::State& state) {
  constexpr int kW = 1024, kH = 768;
  const std::vector<plat::FrameRect> arrows = {{190, 290, 70, 90}, {850, 290, 70, 90}};
  std::vector<uint32_t> frames[2] = {std::vector<uint32_t>(kW * kH, 0xFF204060u),
                                     std::vector<uint32_t>(kW * kH, 0xFF204060u)};
  for (int f = 0; f < 2; ++f)
    for (const plat::FrameRect& r : arrows)
      for (int y = r.y + 10 + f * 20; y < r.y + 60 + f * 20; ++y)
        for (int x = r.x + 20; x < r.x + 50; ++x) frames[f][y * kW + x] = 0xFFE0B040u;
  std::vector<uint32_t> shown = frames[0];
  const bool told = state.range(0) != 0;
  size_t n = 0;
  for (auto _ : state) {
    const auto rects = plat::copyChanges(frames[++n % 2].data(), kW, kH, shown.data(), kW, false,
                                         16, told ? &arrows : nullptr);
    benchmark::DoNotOptimize(rects.data());
  }
}
BENCHMARK(BM_ArrowFrameChanges)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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

// The reference load drawn by SDL's own software renderer into a surface of
// the same size, for comparison: the same pixels, places, turns and tints,
// with SDL's default (nearest) sampling; with linear sampling SDL takes more
// than twice as long. Run it beside BM_TwoHundredCards, in one run, and
// compare the two.
SDL_Texture* textureOf(SDL_Renderer* renderer, const Pixmap& px, bool alpha) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(px.argb()), px.width(), px.height(), 32, px.width() * 4,
      alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  return texture;
}

void BM_TwoHundredCardsSDL(benchmark::State& state) {
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = screen ? SDL_CreateSoftwareRenderer(screen) : nullptr;
  const PixmapPtr cardPx = cardPixels(80, 110);
  SDL_Texture* background = renderer ? textureOf(renderer, *backgroundPixels(), false) : nullptr;
  SDL_Texture* card = renderer ? textureOf(renderer, *cardPx, true) : nullptr;
  if (!background || !card) {
    state.SkipWithError(SDL_GetError());
  } else {
    SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(card, SDL_BLENDMODE_BLEND);
    const std::vector<Placed> cards = scatter(200);
    for (auto _ : state) {
      SDL_RenderCopy(renderer, background, nullptr, nullptr);
      for (const Placed& c : cards) {
        SDL_SetTextureColorMod(card, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                               static_cast<Uint8>(c.b));
        const SDL_FRect at{c.x - 40, c.y - 55, 80, 110};
        SDL_RenderCopyExF(renderer, card, nullptr, &at, c.rotation, nullptr, SDL_FLIP_NONE);
      }
      SDL_RenderPresent(renderer);
    }
  }
  if (card) SDL_DestroyTexture(card);
  if (background) SDL_DestroyTexture(background);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (screen) SDL_FreeSurface(screen);
}
BENCHMARK(BM_TwoHundredCardsSDL)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
