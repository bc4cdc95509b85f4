// Drawing through the software renderer on the headless backend: draw, then
// read the framebuffer back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/renderer.h"

using namespace plat;

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

void resetDrawState() {
  setColor(255, 255, 255);
  setClsColor(0, 0, 0);
  setAlpha(1);
  setBlend(Blend::Alpha);
  setScale(1, 1);
  setRotation(0);
  setOrigin(0, 0);
  setHandle(0, 0);
}

ImagePtr makeImage(int w, int h, const std::function<uint32_t(int, int)>& colour, int flags = -1) {
  auto pixmap = std::make_shared<Pixmap>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixmap->writePixel(x, y, colour(x, y));
  return loadImage(pixmap, flags);
}

ImagePtr solidImage(int w, int h, uint32_t argb, int flags = -1) {
  return makeImage(
      w, h, [argb](int, int) { return argb; }, flags);
}

uint32_t pixel(int x, int y) { return render::framebuffer()->readPixel(x, y); }

int channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

::testing::AssertionResult near(uint32_t actual, int r, int g, int b, int tolerance = 2) {
  const int ar = channel(actual, 16), ag = channel(actual, 8), ab = channel(actual, 0);
  if (std::abs(ar - r) <= tolerance && std::abs(ag - g) <= tolerance &&
      std::abs(ab - b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << ar << "," << ag << "," << ab << ") want (" << r
                                       << "," << g << "," << b << ")";
}

int countNot(uint32_t background, int w, int h) {
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) n += pixel(x, y) != background;
  return n;
}

class Draw : public ::testing::Test {
 protected:
  void SetUp() override {
    startup(BackendKind::Headless);
    ASSERT_TRUE(graphics(64, 48));
    resetDrawState();
    cls();
  }
  void TearDown() override { endGraphics(); }
};

// Every texel of a 4 x 2 image has its own colour, so where each one lands
// shows the whole transform.
uint32_t texelColour(int u, int v) {
  return 0xFF000000u | (static_cast<uint32_t>(40 + u * 60) << 16) |
         (static_cast<uint32_t>(30 + v * 150) << 8) | 7u;
}

struct PlacementCase {
  const char* name;
  float rotation, scaleX, scaleY;
  // The pixel texel (u, v) must land on: (x0 + xu*u + xv*v, y0 + yu*u + yv*v).
  int x0, xu, xv, y0, yu, yv;
};

}  // namespace

TEST_F(Draw, MidHandledImageTurnsAndMirrorsAboutItsHandle) {
  const PlacementCase cases[] = {
      {"unturned", 0, 1, 1, 8, 1, 0, 9, 0, 1},
      {"90 clockwise", 90, 1, 1, 10, 0, -1, 8, 1, 0},
      {"180", 180, 1, 1, 11, -1, 0, 10, 0, -1},
      {"270", 270, 1, 1, 9, 0, 1, 11, -1, 0},
      {"-90 is 270", -90, 1, 1, 9, 0, 1, 11, -1, 0},
      {"450 is 90", 450, 1, 1, 10, 0, -1, 8, 1, 0},
      {"mirrored x", 0, -1, 1, 11, -1, 0, 9, 0, 1},
      {"mirrored both", 0, -1, -1, 11, -1, 0, 10, 0, -1},
      {"mirrored and turned", 90, -1, 1, 10, 0, -1, 11, -1, 0},
  };
  const ImagePtr image = makeImage(4, 2, texelColour);
  midHandleImage(image);
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    cls();
    setRotation(c.rotation);
    setScale(c.scaleX, c.scaleY);
    drawImage(image, 10, 10);
    for (int v = 0; v < 2; ++v)
      for (int u = 0; u < 4; ++u)
        EXPECT_EQ(pixel(c.x0 + c.xu * u + c.xv * v, c.y0 + c.yu * u + c.yv * v), texelColour(u, v))
            << "texel " << u << "," << v;
    EXPECT_EQ(countNot(kBlack, 64, 48), 8);
  }
}

TEST_F(Draw, ScaleStretchesAndZeroScaleDrawsNothing) {
  const ImagePtr image = solidImage(4, 2, 0xFFFF0000u);
  setScale(2, 3);
  drawImage(image, 1, 1);
  EXPECT_EQ(countNot(kBlack, 64, 48), 8 * 6);
  EXPECT_EQ(pixel(8, 6), 0xFFFF0000u);
  EXPECT_EQ(pixel(9, 6), kBlack);

  for (auto [sx, sy] : {std::pair{0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}}) {
    cls();
    setScale(sx, sy);
    drawImage(image, 10, 10);
    drawRect(10, 10, 5, 5);
    EXPECT_EQ(countNot(kBlack, 64, 48), 0) << sx << "," << sy;
  }
}

struct BlendCase {
  const char* name;
  Blend blend;
  uint32_t texel;   // the image's pixel (0xAARRGGBB, straight alpha)
  int r, g, b;      // colour
  float alpha;      // global alpha
  uint32_t screen;  // what was there before
  int wr, wg, wb;   // expected result
};

// The wide (several pixels at once) kernels and the portable paths must
// agree: the pixel tests below run once with each.
class DrawBothWays : public Draw, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    Draw::SetUp();
    render::allowWideKernels(GetParam());
  }
  void TearDown() override {
    render::allowWideKernels(true);
    Draw::TearDown();
  }
};

INSTANTIATE_TEST_SUITE_P(Kernels, DrawBothWays, ::testing::Values(true, false),
                         [](const auto& p) { return p.param ? "Wide" : "Portable"; });

TEST_P(DrawBothWays, TintBlendAndAlpha) {
  const BlendCase cases[] = {
      {"alpha opaque", Blend::Alpha, 0xFFC86432, 255, 255, 255, 1, 0xFF0000C8, 200, 100, 50},
      {"alpha half global", Blend::Alpha, 0xFFC86432, 255, 255, 255, 0.5f, 0xFF0000C8, 100, 50,
       125},
      {"alpha half texel", Blend::Alpha, 0x80C86432, 255, 255, 255, 1, 0xFF0000C8, 100, 50, 125},
      {"alpha transparent texel", Blend::Alpha, 0x00C86432, 255, 255, 255, 1, 0xFF0000C8, 0, 0,
       200},
      {"alpha above one clamps", Blend::Alpha, 0xFFC86432, 255, 255, 255, 3, 0xFF0000C8, 200, 100,
       50},
      {"alpha below zero clamps", Blend::Alpha, 0xFFC86432, 255, 255, 255, -2, 0xFF0000C8, 0, 0,
       200},
      {"tint multiplies", Blend::Alpha, 0xFFFFFFFF, 255, 0, 128, 1, kBlack, 255, 0, 128},
      {"tint of a colour", Blend::Alpha, 0xFF80FF40, 128, 128, 255, 1, kBlack, 64, 128, 64},
      {"light adds", Blend::Light, 0xFFC83200, 255, 255, 255, 0.5f, 0xFF646464, 200, 125, 100},
      {"light saturates", Blend::Light, 0xFFC83200, 255, 255, 255, 1, 0xFF646464, 255, 150, 100},
      {"light of a tint", Blend::Light, 0xFFFFFFFF, 0, 128, 0, 1, 0xFF646464, 100, 228, 100},
      {"shade multiplies", Blend::Shade, 0xFF80FF00, 255, 255, 255, 1, 0xFFC8C8C8, 100, 200, 0},
      {"shade weighted by alpha", Blend::Shade, 0xFF80FF00, 255, 255, 255, 0.5f, 0xFFC8C8C8, 150,
       200, 100},
      {"solid ignores alpha", Blend::Solid, 0x40C86432, 255, 255, 255, 0.3f, 0xFF0000C8, 200, 100,
       50},
      {"mask copies above half", Blend::Mask, 0xC8C86432, 255, 255, 255, 1, 0xFF0000C8, 200, 100,
       50},
      {"mask skips below half", Blend::Mask, 0x64C86432, 255, 255, 255, 1, 0xFF0000C8, 0, 0, 200},
      {"mask counts the global alpha", Blend::Mask, 0xC8C86432, 255, 255, 255, 0.5f, 0xFF0000C8, 0,
       0, 200},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Straight, turned and scaled placements go through different loops.
    for (int placement = 0; placement < 3; ++placement) {
      SCOPED_TRACE(placement);
      resetDrawState();
      setClsColor(channel(c.screen, 16), channel(c.screen, 8), channel(c.screen, 0));
      cls();
      const ImagePtr image = solidImage(6, 6, c.texel, FILTEREDIMAGE);
      midHandleImage(image);
      setBlend(c.blend);
      setColor(c.r, c.g, c.b);
      setAlpha(c.alpha);
      if (placement == 1) setRotation(30);
      if (placement == 2) setScale(1.5f, 1.5f);
      drawImage(image, 20, 20);
      EXPECT_TRUE(near(pixel(20, 20), c.wr, c.wg, c.wb, 3));
      EXPECT_EQ(pixel(20, 20) >> 24, 0xFFu) << "the screen stays opaque";
    }
  }
  // Rectangles take the same colour, alpha and blend.
  resetDrawState();
  setClsColor(0, 0, 200);
  cls();
  setColor(200, 100, 50);
  setAlpha(0.5f);
  drawRect(2, 2, 4, 4);
  EXPECT_TRUE(near(pixel(3, 3), 100, 50, 125));
  EXPECT_TRUE(near(pixel(7, 7), 0, 0, 200, 0));
}

// Bilinear filtering of a linear ramp is the ramp itself, so every pixel of a
// turned, scaled, tinted, half-transparent drawing has a known value. This
// covers the wide (several pixels at once) paths as well as the edges.
TEST_P(DrawBothWays, FilteredDrawingInterpolatesBetweenTexels) {
  const ImagePtr ramp = makeImage(64, 64, [](int u, int v) {
    return 0xFF000080u | (static_cast<uint32_t>(u * 4) << 16) | (static_cast<uint32_t>(v * 4) << 8);
  });
  midHandleImage(ramp);
  const struct {
    float rotation, scale, alpha;
    int r, g, b;
  } cases[] = {
      {30, 1.3f, 0.5f, 255, 128, 255}, {-100, 0.8f, 1, 255, 255, 255}, {0, 1.5f, 1, 100, 200, 50},
      {0, 1, 0.25f, 255, 255, 255},  // pixel-aligned: whole rows at a time
      {0, 1, 1, 10, 250, 128},         {20, 1.2f, 0.3f, 0, 0, 0}};  // a shadow: black at 30 %
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rotation);
    resetDrawState();
    setClsColor(0, 0, 100);
    cls();
    setRotation(c.rotation);
    setScale(c.scale, c.scale);
    setAlpha(c.alpha);
    setColor(c.r, c.g, c.b);
    drawImage(ramp, 32, 24);
    const double rad = c.rotation * 3.14159265358979323846 / 180;
    int checked = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        const double dx = x + 0.5 - 32, dy = y + 0.5 - 24;
        const double u = (dx * std::cos(rad) + dy * std::sin(rad)) / c.scale + 32;
        const double v = (-dx * std::sin(rad) + dy * std::cos(rad)) / c.scale + 32;
        if (u < 1 || v < 1 || u > 63 || v > 63) continue;
        const double tr = 4 * (u - 0.5) * c.r / 255, tg = 4 * (v - 0.5) * c.g / 255,
                     tb = 128.0 * c.b / 255;
        const int wr = static_cast<int>(std::lround(tr * c.alpha));
        const int wg = static_cast<int>(std::lround(tg * c.alpha));
        const int wb = static_cast<int>(std::lround(tb * c.alpha + 100 * (1 - c.alpha)));
        ASSERT_TRUE(near(pixel(x, y), wr, wg, wb, 3)) << "pixel " << x << "," << y;
        ++checked;
      }
    EXPECT_GT(checked, 1000);
  }
}

// A turned picture changes exactly the pixels whose centres it covers, also
// where the screen's edges cut it: the wide kernels draw eight pixels at a
// time, and the ones past a row's end must keep what was there.
TEST_P(DrawBothWays, TurnedPicturesChangeOnlyThePixelsTheyCover) {
  const int w = 21, h = 13;
  const ImagePtr image = solidImage(w, h, 0xFFF0C080u);
  midHandleImage(image);
  const uint32_t background = 0xFF1020C8u;
  const struct {
    float x, y;
  } places[] = {{32, 24}, {2, 24}, {62, 24}, {32, 1}, {32, 47}, {0, 0}, {64, 48}, {63, 3}};
  const struct {
    int r, g, b;
  } tints[] = {{255, 255, 255}, {200, 90, 255}, {0, 0, 0}};  // plain, tinted, a shadow
  for (const float rotation : {17.0f, -63.0f, 145.0f})
    for (const auto& at : places)
      for (const auto& tint : tints) {
        SCOPED_TRACE(testing::Message() << "turned " << rotation << " at " << at.x << "," << at.y
                                        << " tint " << tint.r << "," << tint.g << "," << tint.b);
        resetDrawState();
        setClsColor(channel(background, 16), channel(background, 8), channel(background, 0));
        cls();
        setRotation(rotation);
        setColor(tint.r, tint.g, tint.b);
        drawImage(image, at.x, at.y);
        const double rad = rotation * 3.14159265358979323846 / 180;
        for (int y = 0; y < 48; ++y)
          for (int x = 0; x < 64; ++x) {
            const double dx = x + 0.5 - at.x, dy = y + 0.5 - at.y;
            const double u = dx * std::cos(rad) + dy * std::sin(rad) + w / 2.0;
            const double v = -dx * std::sin(rad) + dy * std::cos(rad) + h / 2.0;
            const double e = 1e-3;  // centres this close to the outline may go either way
            if (u > e && v > e && u < w - e && v < h - e) {
              ASSERT_TRUE(near(pixel(x, y), 0xF0 * tint.r / 255, 0xC0 * tint.g / 255,
                               0x80 * tint.b / 255, 2))
                  << "pixel " << x << "," << y << " is covered";
            } else if (u < -e || v < -e || u > w + e || v > h + e) {
              ASSERT_EQ(pixel(x, y), background) << "pixel " << x << "," << y << " is not covered";
            }
          }
      }
}

// Straight additive drawing (the sparks of the effects) adds the tinted
// texels along whole rows and saturates.
TEST_P(DrawBothWays, LightAddsTintedRowsAndSaturates) {
  const ImagePtr ramp = makeImage(64, 64, [](int u, int v) {
    return 0xFF000080u | (static_cast<uint32_t>(u * 4) << 16) | (static_cast<uint32_t>(v * 4) << 8);
  });
  midHandleImage(ramp);
  const struct {
    float alpha;
    int r, g, b;
  } cases[] = {{1, 255, 255, 255}, {0.5f, 255, 255, 255}, {1, 0, 128, 255}, {0.7f, 200, 40, 90}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r + c.alpha);
    resetDrawState();
    setClsColor(30, 60, 100);
    cls();
    setBlend(Blend::Light);
    setAlpha(c.alpha);
    setColor(c.r, c.g, c.b);
    drawImage(ramp, 32, 24);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        const int u = x, v = y + 8;
        const auto add = [&](double texel, int tint, int under) {
          return std::min(255, static_cast<int>(std::lround(texel * tint / 255 * c.alpha)) + under);
        };
        ASSERT_TRUE(
            near(pixel(x, y), add(4 * u, c.r, 30), add(4 * v, c.g, 60), add(128, c.b, 100), 2))
            << "pixel " << x << "," << y;
      }
  }
}

TEST_F(Draw, ViewportClipsDrawingAndCls) {
  setClsColor(10, 20, 30);
  setViewport(4, 5, 6, 7);
  setOrigin(3, 3);  // the viewport is not moved by the origin
  cls();
  setColor(0, 255, 0);
  drawRect(-10, -10, 100, 100);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool inside = x >= 4 && x < 10 && y >= 5 && y < 12;
      EXPECT_EQ(pixel(x, y), inside ? 0xFF00FF00u : kBlack) << x << "," << y;
    }
  int x, y, w, h;
  getViewport(x, y, w, h);
  EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({4, 5, 6, 7}));
}

TEST_F(Draw, VirtualResolutionMapsOntoThePhysicalScreen) {
  ASSERT_TRUE(graphics(800, 600));
  EXPECT_EQ(virtualResolutionWidth(), 800);  // opening resets it to the physical size
  setVirtualResolution(1024, 768);
  setViewport(0, 0, 1024, 768);
  resetDrawState();
  cls();
  setColor(255, 0, 0);
  drawRect(512, 384, 128, 96);  // physical (400, 300) .. (500, 375)
  EXPECT_EQ(pixel(400, 300), 0xFFFF0000u);
  EXPECT_EQ(pixel(499, 374), 0xFFFF0000u);
  EXPECT_EQ(pixel(399, 300), kBlack);
  EXPECT_EQ(pixel(500, 374), kBlack);
  EXPECT_EQ(pixel(499, 375), kBlack);

  // The origin is in virtual units too, and so is the viewport.
  cls();
  setColor(255, 255, 255);
  setOrigin(128, 0);
  setViewport(0, 0, 256, 768);
  const ImagePtr image = solidImage(256, 256, 0xFF00FF00u);
  drawImage(image, 0, 0);  // would cover physical x 100 .. 300, clipped at 200
  EXPECT_EQ(pixel(150, 100), 0xFF00FF00u);
  EXPECT_EQ(pixel(199, 100), 0xFF00FF00u);
  EXPECT_EQ(pixel(200, 100), kBlack);
  EXPECT_EQ(pixel(99, 100), kBlack);
}

TEST_F(Draw, SubRectanglesStretchedRectanglesAndHandles) {
  // Four 2 x 2 quadrants: red, green / blue, white.
  const ImagePtr image = makeImage(4, 4, [](int x, int y) {
    if (y < 2) return x < 2 ? 0xFFFF0000u : 0xFF00FF00u;
    return x < 2 ? 0xFF0000FFu : 0xFFFFFFFFu;
  });
  // The blue quadrant stretched over 6 x 4, its handle in destination units.
  drawSubImageRect(image, 20, 20, 6, 4, 0, 2, 2, 2, 3, 2);
  EXPECT_EQ(countNot(kBlack, 64, 48), 24);
  EXPECT_EQ(pixel(17, 18), 0xFF0000FFu);
  EXPECT_EQ(pixel(22, 21), 0xFF0000FFu);
  EXPECT_EQ(pixel(23, 21), kBlack);

  // The whole image stretched to 8 x 8: each quadrant becomes 4 x 4.
  cls();
  drawImageRect(image, 0, 0, 8, 8);
  EXPECT_EQ(countNot(kBlack, 64, 48), 64);
  EXPECT_EQ(pixel(1, 1), 0xFFFF0000u);
  EXPECT_EQ(pixel(6, 1), 0xFF00FF00u);
  EXPECT_EQ(pixel(1, 6), 0xFF0000FFu);
  EXPECT_EQ(pixel(6, 6), 0xFFFFFFFFu);

  // Rectangles use the global handle and turn about it.
  cls();
  setHandle(2, 1);
  setRotation(90);
  drawRect(10, 10, 4, 2);  // like the 4 x 2 image above: x 9..10, y 8..11
  EXPECT_EQ(countNot(kBlack, 64, 48), 8);
  EXPECT_NE(pixel(9, 8), kBlack);
  EXPECT_NE(pixel(10, 11), kBlack);
}

TEST_F(Draw, LinesOvalsAndPlots) {
  drawLine(2, 3, 8, 3);
  EXPECT_EQ(countNot(kBlack, 64, 48), 7);
  EXPECT_NE(pixel(8, 3), kBlack);
  cls();
  drawLine(2, 3, 8, 3, false);
  EXPECT_EQ(countNot(kBlack, 64, 48), 6);
  EXPECT_EQ(pixel(8, 3), kBlack);
  cls();
  drawLine(0, 0, 9, 9);
  EXPECT_EQ(countNot(kBlack, 64, 48), 10);
  EXPECT_NE(pixel(5, 5), kBlack);

  // A line's end points move with the handle, scale and rotation.
  cls();
  setRotation(90);
  drawLine(10, 10, 15, 10);  // turns to point down
  EXPECT_NE(pixel(10, 15), kBlack);
  EXPECT_EQ(pixel(15, 10), kBlack);

  cls();
  resetDrawState();
  drawOval(10, 10, 20, 10);
  EXPECT_NE(pixel(20, 15), kBlack);
  EXPECT_NE(pixel(11, 15), kBlack);
  EXPECT_EQ(pixel(10, 10), kBlack);  // the corners of the box stay empty
  EXPECT_EQ(pixel(29, 19), kBlack);

  cls();
  setOrigin(5, 5);
  setColor(1, 2, 3);
  drawPlot(3, 4);
  EXPECT_EQ(pixel(8, 9), 0xFF010203u);
  EXPECT_EQ(countNot(kBlack, 64, 48), 1);
}

TEST_F(Draw, GrabbedImagesKeepWhatWasDrawn) {
  // A black square inside a red one: the grab must keep its black opaque.
  setColor(255, 0, 0);
  drawRect(10, 10, 8, 8);
  setColor(0, 0, 0);
  drawRect(12, 12, 4, 4);
  setOrigin(2, 2);
  const ImagePtr grabbed = grabImage(8, 8, 8, 8);  // physical 10 .. 18
  ASSERT_TRUE(grabbed);
  EXPECT_EQ(imageWidth(grabbed), 8);
  const PixmapPtr px = lockImage(grabbed);
  EXPECT_EQ(px->readPixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(px->readPixel(3, 3), kBlack);

  setOrigin(0, 0);
  setColor(255, 255, 255);
  setClsColor(0, 0, 255);
  cls();
  drawImage(grabbed, 30, 30);
  EXPECT_EQ(pixel(30, 30), 0xFFFF0000u);
  EXPECT_EQ(pixel(33, 33), kBlack);

  // With a virtual resolution the grab has the virtual size.
  setVirtualResolution(32, 24);  // two physical pixels per virtual one
  const PixmapPtr half = grabPixmap(0, 0, 32, 24);
  ASSERT_TRUE(half);
  EXPECT_EQ(half->width(), 32);
  EXPECT_EQ(half->height(), 24);
  EXPECT_TRUE(near(half->readPixel(15, 15), 255, 0, 0, 0));
  EXPECT_TRUE(near(half->readPixel(5, 5), 0, 0, 255, 0));

  const PixmapPtr whole = grabFramebuffer();
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->width(), 64);
  EXPECT_EQ(whole->readPixel(30, 30), 0xFFFF0000u);
}

TEST_F(Draw, MissingImagesAndNoDisplayDrawNothing) {
  const ImagePtr none;
  drawImage(none, 0, 0);
  drawImageRect(none, 0, 0, 10, 10);
  drawSubImageRect(none, 0, 0, 10, 10, 0, 0, 1, 1);
  drawImage(solidImage(2, 2, 0xFFFFFFFFu), 0, 0, 5);  // no such frame
  EXPECT_EQ(countNot(kBlack, 64, 48), 0);
  EXPECT_EQ(imageWidth(none), 0);
  EXPECT_EQ(imageHeight(none), 0);
  EXPECT_EQ(imageFrames(none), 0);
  EXPECT_FALSE(lockImage(none));

  endGraphics();
  EXPECT_FALSE(graphicsOpen());
  EXPECT_EQ(render::framebuffer(), nullptr);
  drawImage(solidImage(2, 2, 0xFFFFFFFFu), 0, 0);
  drawRect(0, 0, 5, 5);
  drawLine(0, 0, 5, 5);
  drawText("text", 0, 0);
  cls();
  EXPECT_FALSE(grabImage(0, 0, 4, 4));
  EXPECT_FALSE(grabFramebuffer());
  flip(0);
}

TEST_F(Draw, AbsurdStateDrawsNothingWrongAndNeverCrashes) {
  const ImagePtr image = solidImage(8, 8, 0xFFFFFFFFu);
  const float weird[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f, 1e-30f};
  for (float w : weird) {
    SCOPED_TRACE(w);
    resetDrawState();
    cls();
    setScale(w, 1);
    drawImage(image, 10, 10);
    drawRect(10, 10, 5, 5);
    resetDrawState();
    setRotation(w);
    drawImage(image, 10, 10);
    resetDrawState();
    drawImage(image, w, 10);
    drawImageRect(image, 0, 0, w, 5);
    drawSubImageRect(image, 0, 0, 5, 5, w, 0, 4, 4);
    drawLine(0, 0, w, w);
    drawOval(0, 0, w, 4);
    drawPlot(w, w);
    setAlpha(w);
    drawImage(image, 10, 10);
    EXPECT_FALSE(grabImage(0, 0, w, w)) << "no picture of an absurd size";
    if (!std::isfinite(w)) {
      EXPECT_FALSE(grabImage(w, 0, 4, 4));
    }
  }
  // Still drawing normally afterwards.
  resetDrawState();
  cls();
  drawImage(image, 0, 0);
  EXPECT_EQ(countNot(kBlack, 64, 48), 64);
}

TEST_F(Draw, FlipPresentsAndAdvancesTheHeadlessClock) {
  const int before = backend().millisecs();
  for (int i = 0; i < 60; ++i) flip();
  EXPECT_NEAR(backend().millisecs() - before, 1000, 1);
}

// Small straight additive sprites: the wide kernels blend the pixels that
// make no whole eight at the end of each row without touching the pixels
// beside the sprite, and give exactly the portable result.
TEST_F(Draw, AdditiveSpritesOfEveryWidthMatchThePortableDrawing) {
  auto screen = [](bool wide, int w, int x, int alphaPercent) {
    render::allowWideKernels(wide);
    resetDrawState();
    setClsColor(40, 90, 200);
    cls();
    for (int y = 0; y < 48; y += 2) drawImage(solidImage(64, 1, 0xFF302010u), 0, y);
    const ImagePtr sprite = makeImage(w, 5, [w](int u, int v) {
      const uint32_t k = static_cast<uint32_t>(u * 7 + v * 13 + w);
      return ((k * 37) % 256) << 24 | ((k * 91) % 256) << 16 | ((k * 53) % 256) << 8 | k % 256;
    });
    setBlend(Blend::Light);
    setColor(250, 120, 255);
    setAlpha(alphaPercent / 100.0f);
    drawImage(sprite, static_cast<float>(x), 7);
    std::vector<uint32_t> out;
    for (int y = 0; y < 48; ++y)
      for (int px = 0; px < 64; ++px) out.push_back(pixel(px, y));
    render::allowWideKernels(true);
    return out;
  };
  for (int w = 1; w <= 19; ++w)
    for (int x : {3, 64 - w / 2})  // whole, and cut by the screen's right edge
      for (int alpha : {100, 60}) {
        SCOPED_TRACE(testing::Message() << "width " << w << " at " << x << " alpha " << alpha);
        EXPECT_EQ(screen(true, w, x, alpha), screen(false, w, x, alpha));
      }
}

// Scaled and turned additive pictures (the menus' flashes): the wide kernels
// give exactly the portable result, where the screen's edges cut the
// picture, where its samples fall past the texture's edges, and where the
// filtered texels are fully transparent (those pixels are left alone).
TEST_F(Draw, ScaledAndTurnedLightMatchesThePortableDrawing) {
  const ImagePtr flash = makeImage(23, 17, [](int u, int v) {
    if ((u + v) % 5 == 0 || u > 18) return 0u;  // holes and a clear band
    const uint32_t k = static_cast<uint32_t>(u * 11 + v * 29);
    return ((k * 37) % 256) << 24 | ((k * 91) % 256) << 16 | ((k * 53) % 256) << 8 | k % 256;
  });
  midHandleImage(flash);
  // One texel wide: every sample reads the same column.
  const ImagePtr strip = makeImage(1, 9, [](int, int v) { return v % 4 ? 0xC0A08060u : 0u; });
  midHandleImage(strip);
  const struct {
    float rotation, scaleX, scaleY;
  } shapes[] = {{0, 2.3f, 1.7f}, {0, 0.6f, 0.45f}, {33, 1, 1}, {-120, 1.9f, 2.6f}, {0, -1.4f, 1}};
  const struct {
    int r, g, b, alphaPercent;
  } tints[] = {{255, 255, 255, 100}, {255, 255, 255, 45}, {250, 120, 30, 80}};
  const struct {
    float x, y;
  } places[] = {{32.3f, 24.6f}, {1.5f, 3}, {62.7f, 46.2f}, {-8, 24}, {32, 50}};
  auto screen = [&](bool wide, const ImagePtr& image, const auto& shape, const auto& tint,
                    const auto& at) {
    render::allowWideKernels(wide);
    resetDrawState();
    setClsColor(40, 90, 200);
    cls();
    for (int y = 0; y < 48; y += 3) drawImage(solidImage(64, 1, 0xFFE0D0C0u), 0, y);
    setBlend(Blend::Light);
    setRotation(shape.rotation);
    setScale(shape.scaleX, shape.scaleY);
    setColor(tint.r, tint.g, tint.b);
    setAlpha(tint.alphaPercent / 100.0f);
    drawImage(image, at.x, at.y);
    std::vector<uint32_t> out;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) out.push_back(pixel(x, y));
    render::allowWideKernels(true);
    return out;
  };
  for (const ImagePtr& image : {flash, strip})
    for (const auto& shape : shapes)
      for (const auto& tint : tints)
        for (const auto& at : places) {
          SCOPED_TRACE(testing::Message()
                       << (image == flash ? "flash" : "strip") << " turned " << shape.rotation
                       << " scaled " << shape.scaleX << "x" << shape.scaleY << " tint " << tint.r
                       << "," << tint.g << "," << tint.b << " alpha " << tint.alphaPercent << " at "
                       << at.x << "," << at.y);
          const std::vector<uint32_t> portable = screen(false, image, shape, tint, at);
          EXPECT_EQ(screen(true, image, shape, tint, at), portable);
        }
}
