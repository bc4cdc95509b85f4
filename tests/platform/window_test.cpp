#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"

namespace {

// A smoke test of the real window backend. It needs an X display: CTest runs
// it under Xvfb (tools/with-xvfb.sh), which also sets VANTORRA_REQUIRE_DISPLAY
// so that a display that cannot be opened there fails instead of skipping.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    required_ = std::getenv("VANTORRA_REQUIRE_DISPLAY") != nullptr;
    if ((!display || !*display) && !required_) GTEST_SKIP() << "no display: window test skipped";
    plat::startup(plat::BackendKind::Window);
  }
  void TearDown() override {
    plat::endGraphics();
    plat::startup(plat::BackendKind::Headless);
  }

  bool required_ = false;
};

TEST_F(WindowTest, OpensDrawsAndPresents) {
  ASSERT_FALSE(plat::isHeadless());
  if (!plat::graphics(640, 480, 0, 60)) {
    if (required_) FAIL() << "a 640x480 window did not open under the test display";
    GTEST_SKIP() << "the display refused a window: window test skipped";
  }
  EXPECT_GT(plat::desktopWidth(), 0);
  EXPECT_GT(plat::desktopHeight(), 0);
  EXPECT_EQ(plat::graphicsWidth(), 640);
  EXPECT_EQ(plat::graphicsHeight(), 480);
  plat::setAppTitle("Vantorra");

  // A few paced frames: each waits for its own 1000/60 ms slot.
  const int start = plat::millisecs();
  for (int i = 0; i < 6; ++i) {
    plat::setClsColor(0, 0, 96);
    plat::cls();
    plat::setColor(255, 200, 0);
    plat::drawRect(100, 100, 50, 40);
    plat::flip();
  }
  EXPECT_GE(plat::millisecs() - start, 5 * 1000 / 60);

  const auto frame = plat::grabFramebuffer();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->readPixel(120, 120) & 0xFFFFFF, 0xFFC800u);
  EXPECT_EQ(frame->readPixel(10, 10) & 0xFFFFFF, 0x000060u);

  plat::moveMouse(300, 200);
  plat::pollSystem();
  EXPECT_EQ(plat::mouseX(), 300);
  EXPECT_EQ(plat::mouseY(), 200);

  // Reopening keeps working (mode switches close and reopen the display).
  ASSERT_TRUE(plat::graphics(320, 240, 0, 60));
  plat::cls();
  plat::flip(0);
  EXPECT_EQ(plat::graphicsWidth(), 320);
  EXPECT_FALSE(plat::appTerminate());
}

TEST_F(WindowTest, RefusesAFullScreenModeThatDoesNotExist) {
  EXPECT_FALSE(plat::graphics(123, 45, 32, 60));
}

}  // namespace
