#include <cstdlib>
#include <vector>

#include "case_name.h"
#include "gui/gui.h"
#include "platform/headless/headless.h"
#include "table_fixture.h"

namespace {

class Summary : public TableTest {
 protected:
  // Each test starts a fresh headless clock: the frame factor must not
  // measure the step back to 0.
  void SetUp() override {
    TableTest::SetUp();
    winScreen._prepareDelta();
  }

  // One frame of the summary's loop without its close test.
  static void frame() {
    plat::cls();
    winScreen.update();
    winScreen.draw();
    plat::flip();
  }
};

}  // namespace

// The panel spins in over 20 frames with no row; the first row comes half a
// second after, one more every half second, and the seventh stays.
TEST_F(Summary, RowsAppearEveryHalfSecondAfterTheSpinIn) {
  winScreen.prepare();
  EXPECT_EQ(winScreen.aktN, -1);
  int spunIn = -1;
  std::vector<int> shownAt;  // clock of each new row
  for (int i = 0; i < 400; ++i) {
    const float before = winScreen.aktN;
    frame();
    if (spunIn < 0 && winScreen.fade == 1) {
      spunIn = plat::millisecs();
      EXPECT_EQ(winScreen.aktN, -1);
      EXPECT_GE(i, 18);
      EXPECT_LE(i, 21);
    }
    if (winScreen.aktN != before) shownAt.push_back(plat::millisecs());
  }
  ASSERT_GE(spunIn, 0);
  ASSERT_EQ(shownAt.size(), 7u);
  EXPECT_EQ(winScreen.aktN, 6);
  int previous = spunIn;
  for (int at : shownAt) {
    EXPECT_GT(at - previous, 500);
    EXPECT_LE(at - previous, 517);  // the first frame past the half second
    previous = at;
  }
  EXPECT_EQ(winScreen.alpha, 1);
}

// The rows read the profile's match, the level and the table.
TEST_F(Summary, RowsOfFigures) {
  struct Case {
    const char* name;
    int matchA, matchB, levelA, levelB, punkty, allScore, bestPass;
    float multiplier;
    const char* row0;
    const char* row1;
    const char* multiplierText;
    const char* toGoal;
  } cases[] = {
      {"a level without goals", 2, 1, 0, 0, 0, 800, 3, 0, "2:1", "0:0", "1.0", "1000 pts"},
      {"goals in the level", 3, 3, 2, 1, 250, 4100, 7, 0.37f, "3:3", "2:1", "1.3", "750 pts"},
      {"more points than a goal", 0, 0, 0, 0, 1200, 1200, 0, 1.0f, "0:0", "0:0", "2.0", "-200 pts"},
  };
  us->nameShort = "POL";
  them->nameShort = "BEL";
  for (const auto& c : cases) {
    match->wynik1 = c.matchA;
    match->wynik2 = c.matchB;
    level->wynik1 = c.levelA;
    level->wynik2 = c.levelB;
    match->punkty = c.punkty;
    match->allScore = c.allScore;
    mainGame.bestPass = c.bestPass;
    mainGame.bestMultiplier = c.multiplier;
    winScreen.prepare();
    EXPECT_EQ(winScreen.txtLeft[0], "POL") << c.name;
    EXPECT_EQ(winScreen.txtLine[0], c.row0) << c.name;
    EXPECT_EQ(winScreen.txtRight[0], "BEL") << c.name;
    EXPECT_EQ(winScreen.txtLine[1], c.row1) << c.name;
    EXPECT_EQ(winScreen.txtV[0], "") << c.name;
    EXPECT_EQ(winScreen.txtV[1], "") << c.name;
    EXPECT_EQ(winScreen.txtV[2], c.multiplierText) << c.name;
    EXPECT_EQ(winScreen.txtV[3], c.toGoal) << c.name;
    EXPECT_EQ(winScreen.txtV[4], std::to_string(c.bestPass)) << c.name;
    EXPECT_EQ(winScreen.txtV[5], std::to_string(c.punkty)) << c.name;
    EXPECT_EQ(winScreen.txtV[6], std::to_string(c.allScore)) << c.name;
    EXPECT_EQ(winScreen.aktN, -1) << c.name;
  }
}

// The rules between the figure rows and the plate under "OK" are the
// board's own: they stand on it once it has spun in, before any row or the
// caption shows, and stay as the rows come.
TEST_F(Summary, RulesAndOkPlateStandOnTheBoard) {
  ASSERT_TRUE(winScreen.img);
  winScreen.prepare();
  winScreen.ekran = nullptr;
  winScreen.fade = 1;
  winScreen.showScore = 1;
  const int rules[] = {316, 358, 400, 442, 484, 526};  // above rows 2 to 6, under row 6
  const auto green = [](const plat::Pixmap& f, int x, int y) {
    return static_cast<int>((f.readPixel(x, y) >> 8) & 0xff);
  };
  struct Case {
    int shown;  // the last row shown
    float alpha;
  } cases[] = {{-1, 0}, {1, 0.5f}, {6, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    winScreen.aktN = static_cast<float>(c.shown);
    winScreen.alpha = c.alpha;
    plat::cls();
    winScreen.draw();
    auto f = plat::grabFramebuffer();
    ASSERT_TRUE(f);
    for (int y : rules) {
      SCOPED_TRACE(y);
      EXPECT_GT(green(*f, 420, y) - green(*f, 420, y + 3), 15);
    }
    // On the plate left of the caption, and on the board left of the plate.
    EXPECT_GT(green(*f, 450, 563) - green(*f, 425, 563), 40);
  }
}

// "OK" at any time: before the spin-in ends the panel turns straight back
// with no row shown; later the rows fade first and the panel spins out only
// at alpha 0. The loop returns the empty string either way.
namespace {

class OkClosesAtAnyStage : public Summary, public ::testing::WithParamInterface<Labelled<int>> {};

}  // namespace

TEST_P(OkClosesAtAnyStage, Case) {
  const int clickAt = GetParam().value;
  autoinput::uninstall();
  int presses = 0;
  float alphaWhenSpinOutBegan = -1;
  TAutoInput hand;
  plat::headless::setInputHook([&](int frameNo) {
    if (TEkran::inFront() != &winScreen) return;
    if (winScreen.ending && winScreen.dFade == 0 && alphaWhenSpinOutBegan < 0)
      alphaWhenSpinOutBegan = winScreen.alpha;
    // Presses after the first change nothing.
    if (frameNo >= clickAt && presses < 3) {
      hand.clickWidget(winScreen, "OK", 0);
      ++presses;
    }
  });
  const int start = plat::headless::frameCount();
  EXPECT_EQ(winScreen.mainLoop(), "");
  plat::headless::setInputHook(nullptr);
  EXPECT_EQ(winScreen.ending, 1);
  EXPECT_EQ(winScreen.fade, 0);
  EXPECT_EQ(alphaWhenSpinOutBegan, 0);
  if (clickAt == 3) {
    EXPECT_EQ(winScreen.aktN, -1);  // no row was ever shown
  } else {
    EXPECT_GE(winScreen.aktN, 0);
  }
  EXPECT_LT(plat::headless::frameCount() - start, 200);
}

INSTANTIATE_TEST_SUITE_P(Summary, OkClosesAtAnyStage,
                         ::testing::Values(Labelled<int>{"before any row is shown", 3},
                                           Labelled<int>{"while the rows come in", 90}),
                         NamedByLabel());

// A layout without "OK" still lets the player go on: a click anywhere or
// Enter closes the summary.
TEST_F(Summary, WithoutOkAClickOrEnterCloses) {
  const auto shipped = winScreen.Gui;
  winScreen.Gui = std::make_shared<TGui>();
  EXPECT_TRUE(winScreen.closesAnywhere());
  // The automatic player presses Enter once every row is shown.
  EXPECT_EQ(winScreen.mainLoop(), "");
  EXPECT_EQ(winScreen.aktN, 6);

  autoinput::uninstall();
  bool clicked = false;
  TAutoInput hand;
  plat::headless::setInputHook([&](int) {
    if (TEkran::inFront() == &winScreen && !clicked && winScreen.fade == 1) {
      hand.click(100, 700, 0);
      clicked = true;
    }
  });
  EXPECT_EQ(winScreen.mainLoop(), "");
  EXPECT_TRUE(clicked);
  EXPECT_EQ(winScreen.ending, 1);
  plat::headless::setInputHook(nullptr);
  winScreen.Gui = shipped;
  EXPECT_FALSE(winScreen.closesAnywhere());
}
