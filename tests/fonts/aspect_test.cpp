#include "fonts/aspect.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/backend.h"
#include "platform/graphics.h"

namespace {

class Aspect : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::startup(plat::BackendKind::Headless);
    SetAspectColor(0, 0, 0);
  }
  void TearDown() override { plat::endGraphics(); }

  // Opens a display and fills it in a colour the letterbox never uses, so
  // what it clears shows.
  void open(int w, int h) {
    ASSERT_TRUE(plat::graphics(w, h));
    plat::setVirtualResolution(static_cast<float>(w), static_cast<float>(h));
    plat::setOrigin(0, 0);
    plat::setViewport(0, 0, w, h);
    plat::setClsColor(0, 0, 255);
    plat::cls();
  }
  static uint32_t pixel(int x, int y) { return plat::grabFramebuffer()->readPixel(x, y); }
};

constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kBorderBlack = 0xFF000000u;

TEST_F(Aspect, FitsTheVirtualScreenIntoTheDisplay) {
  const struct {
    const char* what;
    int displayW, displayH;
    std::array<int, 2> modes;  // a call with each mode in turn
    float virtualW, virtualH, originX, originY;
    std::array<int, 4> viewport;
    bool borderCleared;
  } cases[] = {
      {"800x600 fallback", 800, 600, {0, 3}, 1024, 768, 0, 0, {0, 0, 1024, 768}, true},
      {"640x480 fallback", 640, 480, {0, 3}, 1024, 768, 0, 0, {0, 0, 1024, 768}, true},
      {"wide display", 1280, 800, {0, 3}, 1228.8f, 768, 102.4f, 0, {102, 0, 1024, 768}, true},
      {"whole-number scale", 1280, 800, {0, 7}, 1280, 800, 128, 16, {128, 16, 1024, 768}, true},
      {"no border clearing", 1280, 800, {0, 2}, 1228.8f, 768, 102.4f, 0, {0, 0, 1229, 768}, false},
      // A display smaller than the virtual screen: no shrinking, the area is
      // cut off equally on both sides.
      {"small display", 800, 600, {0, 7}, 800, 600, -112, -84, {-112, -84, 1024, 768}, true},
      // 1 keeps the stored mode: from 0 the area is stretched over the display.
      {"first call with mode 1", 1280, 800, {0, 1}, 1024, 768, 0, 0, {0, 0, 1024, 768}, false},
      // ... and from 3 it stays a letterbox.
      {"mode 1 keeps 3", 1280, 800, {3, 1}, 1228.8f, 768, 102.4f, 0, {102, 0, 1024, 768}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.displayW, c.displayH);
    SetAspectResolution(1000, 700, c.modes[0]);
    plat::setClsColor(0, 0, 255);
    plat::setViewport(0, 0, 4000, 4000);
    plat::cls();
    SetAspectResolution(1024, 768, c.modes[1]);

    EXPECT_FLOAT_EQ(plat::virtualResolutionWidth(), c.virtualW);
    EXPECT_FLOAT_EQ(plat::virtualResolutionHeight(), c.virtualH);
    float ox, oy;
    plat::getOrigin(ox, oy);
    EXPECT_FLOAT_EQ(ox, c.originX);
    EXPECT_FLOAT_EQ(oy, c.originY);
    std::array<int, 4> vp;
    plat::getViewport(vp[0], vp[1], vp[2], vp[3]);
    EXPECT_EQ(vp, c.viewport);
    EXPECT_FLOAT_EQ(AspectResolutionWidth(), 1024);
    EXPECT_FLOAT_EQ(AspectResolutionHeight(), 768);
    EXPECT_EQ(pixel(0, 0), c.borderCleared ? kBorderBlack : kBlue);
    int r, g, b;
    plat::getClsColor(r, g, b);
    EXPECT_EQ(b, 255);  // the clear colour survives the border clearing
  }
}

TEST_F(Aspect, ClsPaintsBordersAndClearsTheArea) {
  open(1280, 800);
  SetAspectResolution(1024, 768, 3);
  SetAspectColor(255, 0, 0);
  plat::setClsColor(0, 128, 0);
  AspectCls();
  EXPECT_EQ(pixel(50, 400), 0xFFFF0000u);   // left border
  EXPECT_EQ(pixel(1270, 10), 0xFFFF0000u);  // right border
  EXPECT_EQ(pixel(640, 400), 0xFF008000u);  // the area
  std::array<int, 4> vp;
  plat::getViewport(vp[0], vp[1], vp[2], vp[3]);
  EXPECT_EQ(vp, (std::array<int, 4>{102, 0, 1024, 768}));

  // Without bit 1 only the viewport is cleared.
  SwitchAspectMode(2);
  plat::setClsColor(0, 0, 0);
  AspectCls();
  EXPECT_EQ(pixel(50, 400), kBorderBlack);
}

TEST_F(Aspect, OriginViewportAndMouseAreRelativeToTheArea) {
  open(1280, 800);
  SetAspectResolution(1024, 768, 3);

  plat::moveVirtualMouse(102.4f, 10);
  // The mouse may sit on whole physical pixels: allow one of them.
  EXPECT_NEAR(AspectMouseX(), 0, 1);
  EXPECT_NEAR(AspectMouseY(), 10, 1);
  MoveAspectMouse(512, 384);
  EXPECT_NEAR(plat::virtualMouseX(), 614.4f, 1);
  EXPECT_NEAR(AspectMouseX(), 512, 1);
  EXPECT_NEAR(AspectMouseY(), 384, 1);

  SetAspectOrigin(10, 20);
  float x, y;
  plat::getOrigin(x, y);
  EXPECT_FLOAT_EQ(x, 112.4f);
  EXPECT_FLOAT_EQ(y, 20);
  GetAspectOrigin(x, y);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_FLOAT_EQ(y, 20);

  const struct {
    std::array<int, 4> set, platform, aspect;
  } cases[] = {
      {{0, 0, 4000, 4000}, {102, 0, 1024, 768}, {0, 0, 1024, 768}},
      {{200, 100, 50, 60}, {200, 100, 50, 60}, {97, 100, 50, 60}},
      {{1100, 700, 100, 100}, {1100, 700, 26, 68}, {997, 700, 26, 68}},
  };
  for (const auto& c : cases) {
    SetAspectViewport(c.set[0], c.set[1], c.set[2], c.set[3]);
    std::array<int, 4> vp;
    plat::getViewport(vp[0], vp[1], vp[2], vp[3]);
    EXPECT_EQ(vp, c.platform);
    GetAspectViewport(vp[0], vp[1], vp[2], vp[3]);
    EXPECT_EQ(vp, c.aspect);
  }
}

}  // namespace
