#include "screens/credits.h"

#include "platform/graphics.h"
#include "platform/imagefont.h"
#include "platform/temp_dir.h"
#include "tutorial/screenfixture.h"

namespace {

class CreditsTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    screen.font1 = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 26, true);
    screen.font2 = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 42, true);
    screen.font3 = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 60, true);
  }

  // The credits read from a file holding `text`, in this case's own folder
  // (the cases run side by side as separate processes).
  void load(const std::string& text) {
    ASSERT_FALSE(dir_.path().empty());
    dir_.write("credits.txt", text);
    screen.loadLines(dir_ / "credits.txt");
  }

  TempDir dir_;
  TCredits screen;
};

TEST_F(CreditsTest, MarkersTable) {
  struct Case {
    const char* line;
    const char* shown;
    int font;  // 1: 26, 2: 42 ("#"), 3: 60 ("$")
  } cases[] = {
      {"Name", "Name", 1},
      {"#Name#", "Name", 2},
      {"$Name$", "Name", 3},
      {"#$Name$#", "Name", 3},    // "$" inside "#": the big font
      {"$#Name#$", "#Name#", 3},  // "#" inside "$": only the outer markers go
      {"#Name", "Nam", 2},        // no closing marker: the last letter goes
      {"#", "", 2},               // an empty heading still takes its height
      {"a#b$", "a#b$", 1},        // markers count only at the start
      {"\r", "\r", 1},            // a lone carriage return is not an empty line
      {"#Name#\r", "Name#", 2},   // the carriage return goes in place of the marker
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    load(std::string(c.line) + "\n");
    ASSERT_EQ(screen.lista.size(), 1u);
    EXPECT_EQ(screen.lista[0]->txt, c.shown);
    const plat::ImageFontPtr fonts[] = {screen.font1, screen.font2, screen.font3};
    EXPECT_EQ(screen.lista[0]->font, fonts[c.font - 1]);
  }
}

TEST_F(CreditsTest, EmptyLinesLeaveNoGapAndLoadingReplacesTheList) {
  load("One\n\n\nTwo\n");
  ASSERT_EQ(screen.lista.size(), 2u);
  EXPECT_EQ(screen.lista[1]->txt, "Two");
  load("Three\n");
  ASSERT_EQ(screen.lista.size(), 1u);
}

// The list starts again 32 pixels below the screen once the slot of its last
// line, the 2-pixel gap included, has passed the top edge.
TEST_F(CreditsTest, RestartsWhenTheLastSlotHasPassed) {
  load("#Heading#\nA name\n");
  const int h1 = plat::fontHeight(screen.font2), h2 = plat::fontHeight(screen.font1);
  const float slots = static_cast<float>(h1 + 2 + h2 + 2);
  screen.y = -slots;  // the slot's bottom exactly on the top edge
  screen._drawCredits();
  EXPECT_FLOAT_EQ(screen.y, -slots);
  screen.y = -slots - 0.5f;
  screen._drawCredits();
  EXPECT_FLOAT_EQ(screen.y, 800);
  // An empty list cycles on its position alone.
  load("");
  screen.y = -1;
  screen._drawCredits();
  EXPECT_FLOAT_EQ(screen.y, 800);
}

TEST_F(CreditsTest, ShippedCreditsAndAClickDuringTheFadeIn) {
  TCredits& shipped = credits;
  shipped.setup();
  ASSERT_FALSE(shipped.lista.empty());
  EXPECT_EQ(shipped.lista.front()->txt, "VANTORRA");
  EXPECT_EQ(shipped.lista.front()->font, shipped.font3);
  // A click while the screen still fades in starts the fade-out at once.
  float fadeAtClick = -1;
  const int start = plat::headless::frameCount();
  everyFrame([&](int n) {
    if (n == 3) {
      fadeAtClick = shipped.fade;
      plat::headless::postClick(1);
    }
  });
  EXPECT_EQ(shipped.mainLoop(), 0);
  EXPECT_GT(fadeAtClick, 0);
  EXPECT_EQ(shipped.fade, 1);
  EXPECT_LT(plat::headless::frameCount() - start, 40);  // no wait for the full fade-in
  // The automatic player leaves too.
  TAutoInput input;
  autoinput::install(input);
  EXPECT_EQ(shipped.mainLoop(), 0);
}

}  // namespace
