#include "shell/branding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/headless/headless.h"
#include "platform/pixmap.h"
#include "shelltest.h"

namespace {

using plat::headless::EventKind;

// Splash pictures in a data folder of the test's own: each file a plain
// colour (PNG data under a .jpg name: the loader goes by content).
class BrandingTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(plat::graphics(1024, 768));
    // As the logo intro leaves it, whatever ran before in the program.
    plat::setClsColor(0, 0, 0);
    std::filesystem::create_directories(home_ + "/data/gfx/branding");
    ASSERT_TRUE(plat::changeDir(home_ + "/data"));
  }

  void splash(int n, uint32_t rgb) {
    plat::Pixmap p(64, 48);
    p.clear(0xFF000000u | rgb);
    ASSERT_TRUE(plat::savePixmapPNG(p, "gfx/branding/partnerscreen-" + std::to_string(n) + ".jpg"));
  }

  // Runs the splash screens; returns the colours shown at full strength, in
  // order, one entry per picture, and sets `frames` to the frames presented.
  std::vector<uint32_t> run(std::vector<plat::headless::Event> script = {}) {
    plat::headless::setScript(script);
    std::vector<uint32_t> shown;
    frames = 0;
    plat::headless::setPresentHook([&](const plat::Pixmap& fb, int) {
      ++frames;
      const uint32_t c = fb.readPixel(10, 10) & 0xFFFFFFu;
      if (branding.fade == 0 && (shown.empty() || shown.back() != c)) shown.push_back(c);
    });
    branding.setup();
    branding.mainLoop();
    plat::headless::setPresentHook(nullptr);
    return shown;
  }

  int frames = 0;
};

TEST_F(BrandingTest, NoPicturesNoFrame) {
  EXPECT_TRUE(run().empty());
  EXPECT_EQ(frames, 0);
}

TEST_F(BrandingTest, PicturesInNumberOrderSkippingGaps) {
  splash(7, 0x0000FF);
  splash(2, 0xFF0000);
  splash(11, 0x00FF00);  // beyond the ten numbers
  EXPECT_EQ(run(), (std::vector<uint32_t>{0xFF0000, 0x0000FF}));
}

// A file that is there but cannot be read keeps its place in the list, empty:
// in its turn the screen stays black for a picture's time, and as the screen
// ends once all is black with no picture taken, the splash ends there (in
// first place, before anything is shown).
TEST_F(BrandingTest, AnUnreadableFileKeepsItsPlaceAsBlack) {
  constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kBlack = 0;
  struct Case {
    const char* name;
    std::vector<int> broken;
    std::vector<bool> listed;  // imgList after setup: true for a picture, false for an empty place
    std::vector<uint32_t> shown;
    int minFrames, maxFrames;
  } cases[] = {
      {"between two pictures", {4}, {true, false, true}, {kRed, kBlack}, 518, 528},
      {"after the last picture", {9}, {true, true, false}, {kRed, kBlue, kBlack}, 778, 792},
      {"first: nothing is shown", {1}, {false, true, true}, {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all("gfx/branding");
    std::filesystem::create_directories("gfx/branding");
    splash(2, kRed);
    splash(7, kBlue);
    for (int n : c.broken)
      std::ofstream("gfx/branding/partnerscreen-" + std::to_string(n) + ".jpg") << "not a picture";
    branding.setup();
    std::vector<bool> listed;
    for (const auto& image : branding.imgList) listed.push_back(image != nullptr);
    EXPECT_EQ(listed, c.listed);
    EXPECT_EQ(run(), c.shown);
    EXPECT_GE(frames, c.minFrames);
    EXPECT_LE(frames, c.maxFrames);
  }
}

// One picture at 60 frames a second: 20 frames of fade-in, standing until
// 4000 ms after it was taken, 20 frames of fade-out, then one black frame.
TEST_F(BrandingTest, ClicksCountFromHalfASecond) {
  splash(1, 0xFF0000);
  struct Case {
    const char* name;
    std::vector<plat::headless::Event> script;
    int minFrames, maxFrames;
  } cases[] = {
      {"no click: about 4.3 s", {}, 258, 265},
      {"a click at 300 ms is ignored", {ev(18, EventKind::Click, 1)}, 258, 265},
      {"a click at 600 ms skips to the fade-out",
       {ev(18, EventKind::Click, 1), ev(36, EventKind::Click, 1)},
       56,
       58},
      {"a click while fading out changes nothing", {ev(240, EventKind::Click, 1)}, 258, 265},
  };
  for (const auto& c : cases) {
    const int start = plat::headless::frameCount();
    auto script = c.script;
    for (auto& e : script) e.frame += start;
    run(script);
    EXPECT_GE(frames, c.minFrames) << c.name;
    EXPECT_LE(frames, c.maxFrames) << c.name;
  }
}

}  // namespace
