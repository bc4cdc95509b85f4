#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "extras/freeplay.h"
#include "extras/logo.h"
#include "extras/moregames.h"
#include "gui/mouse.h"
#include "headless_test.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "platform/temp_dir.h"
#include "shellbase/autoinput.h"
#include "shellbase/options.h"

namespace {

namespace key = plat::key;
using plat::headless::EventKind;

// The shipped data folder on a fresh headless backend whose clock starts at 0.
class ExtrasTest : public HeadlessTest {
 protected:
  void SetUp() override {
    startHeadless();
    ASSERT_TRUE(plat::graphics(1024, 768, 0, 60));
    ASSERT_TRUE(enterDataFolder());
    options.~TOptions();
    new (&options) TOptions();
    restartClock();
  }
  void TearDown() override {
    plat::headless::setPresentHook(nullptr);
    HeadlessTest::TearDown();
  }
};

// ---- the logo intro ----

using LogoTest = ExtrasTest;

TEST_F(LogoTest, StagesLastTheirTimesOnTheFrameClock) {
  TLogoGO logo;
  ASSERT_TRUE(logo.bmpBigRect && logo.bmpCircle && logo.bmpFrame && logo.bmpMotto);
  for (const auto& letter : logo.logoLetters) ASSERT_TRUE(letter);
  EXPECT_EQ(logo.logoLetters[2], logo.logoLetters[0]);
  EXPECT_EQ(logo.logoLetters[6], logo.logoLetters[4]);
  EXPECT_EQ(logo.x, 220);
  EXPECT_EQ(logo.y, 270);

  std::vector<double> began(12, -1);
  began[0] = plat::headless::clockMs();
  int frames = 0;
  for (; frames < 2000; ++frames) {
    plat::cls();
    deltaUpdate();
    const int before = logo.stage;
    if (logo.Draw() == 1) break;
    if (logo.stage != before) began[static_cast<size_t>(logo.stage)] = plat::headless::clockMs();
    plat::flip(1);
  }
  // Each stage ends on the first frame past its time; one frame is 16.7 ms.
  struct Case {
    int stage;
    double ms;
  } cases[] = {{0, 500},  {1, 500}, {2, 809},  {3, 1408}, {4, 1766},
               {5, 1743}, {6, 500}, {7, 1000}, {8, 333}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    const double took =
        began[static_cast<size_t>(c.stage + 1)] - began[static_cast<size_t>(c.stage)];
    EXPECT_GE(took, c.ms - 17);
    EXPECT_LE(took, c.ms + 34);
  }
  // Without the partner logo stages 9 to 11 take one frame each.
  EXPECT_NEAR(began[11] - began[9], 2 * 1000.0 / 60, 1);
  for (int k = 0; k < TLogoGO::kLetters; ++k) EXPECT_NE(logo.lastTimer[k], -1) << k;
}

TEST_F(LogoTest, HeldSpaceJumpsToTheCompleteLogoAndItsFade) {
  std::vector<uint32_t> plate;  // a pixel of the plate, per presented frame
  plat::headless::setPresentHook(
      [&](const plat::Pixmap& fb, int) { plate.push_back(fb.readPixel(300, 360) & 0xFFFFFF); });
  plat::headless::setScript({ev(0, EventKind::KeyDown, key::Space)});
  EXPECT_EQ(Logo_go(), 0);
  // The first frame shows stage 0 (the clear colour), the second the complete
  // logo under a clear cover, then about 20 frames of fade, and the end.
  ASSERT_GE(plate.size(), 20u);
  EXPECT_LE(plate.size(), 26u);
  EXPECT_EQ(plate[0], 0xB4C8DCu);
  EXPECT_NE(plate[1], 0xB4C8DCu);
  EXPECT_EQ(plate.back(), 0u);
  int r = 0, g = 0, b = 0;
  plat::getClsColor(r, g, b);
  EXPECT_EQ(r + g + b, 0);
  EXPECT_FALSE(plat::keyDown(key::Space)) << "the keys are flushed";
}

// A tap pressed and released between two frames (a key tap, a quick click)
// skips as a held key does.
TEST_F(LogoTest, AQuickTapBetweenTwoFramesSkips) {
  const struct Case {
    const char* name;
    EventKind kind;
    int code;
  } cases[] = {{"Space", EventKind::Key, key::Space},
               {"Enter", EventKind::Key, key::Enter},
               {"left click", EventKind::Click, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int presented = 0;
    plat::headless::setPresentHook([&](const plat::Pixmap&, int) { ++presented; });
    // Applied by the poll of the first frame's flip, down and up at once.
    plat::headless::setScript({ev(plat::headless::frameCount() + 1, c.kind, c.code)});
    EXPECT_EQ(Logo_go(), 0);
    EXPECT_GE(presented, 20);
    EXPECT_LE(presented, 27) << "the whole intro takes about 500 frames";
  }
}

TEST_F(LogoTest, SpaceDuringTheFadeChangesNothing) {
  TLogoGO logo;
  logo.stage = 8;
  int frames = 0;
  while (logo.stage == 8 && frames < 100) {
    plat::cls();
    deltaUpdate();
    logo.Draw();
    plat::flip(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 20, 2) << "0.05 a frame";

  int n = 0;
  plat::headless::setPresentHook([&](const plat::Pixmap&, int) { ++n; });
  plat::headless::setScript({ev(300, EventKind::KeyDown, key::Space)});
  Logo_go();
  EXPECT_GT(n, 300) << "a press late in the hold still shows the fade";
  EXPECT_LT(n, 560);
}

// The music is read and started before the first frame: it plays when the
// first picture of the intro shows.
TEST_F(LogoTest, TheMusicPlaysFromTheFirstFrame) {
  options.musicVol = 0.5f;
  _musicChannel = nullptr;
  std::vector<bool> playing;  // per presented frame
  plat::headless::setPresentHook([&](const plat::Pixmap&, int) {
    playing.push_back(_musicChannel && plat::channelPlaying(_musicChannel));
  });
  plat::headless::setScript({ev(0, EventKind::KeyDown, key::Space)});
  Logo_go();
  plat::headless::setPresentHook(nullptr);
  ASSERT_GE(playing.size(), 2u);
  EXPECT_TRUE(playing[0]);
  EXPECT_TRUE(playing[1]);
}

// The volume alone decides: the mute setting silences the level music, not the intro.
TEST_F(LogoTest, MusicFollowsTheVolumeWhateverTheMute) {
  struct Case {
    float vol;
    int mute;
    bool plays;
  } cases[] = {{0.5f, 0, true},  {0.0f, 0, false}, {0.5f, 1, true},
               {0.0f, 1, false}, {0.05f, 1, true}, {-0.5f, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.vol << " mute " << c.mute);
    _musicChannel = nullptr;
    options.musicVol = c.vol;
    options.mute = c.mute;
    wgrajTytulowaMuzyczke();
    ASSERT_TRUE(titleMusic);
    zagrajTytulowaMuzyczke();
    EXPECT_EQ(_musicChannel != nullptr, c.plays);
    if (c.plays) {
      EXPECT_TRUE(plat::channelPlaying(_musicChannel));
      EXPECT_FLOAT_EQ(plat::channelVolume(_musicChannel), 0.2f * c.vol);
    }
    stopTytulowaMuzyczke();
    if (_musicChannel) {
      EXPECT_FALSE(plat::channelPlaying(_musicChannel));
    }
  }
}

// ---- the more-games carousel ----

class MoreGamesTest : public ExtrasTest {
 protected:
  void SetUp() override {
    ExtrasTest::SetUp();
    moreGames.~TMoreGames();
    new (&moreGames) TMoreGames();
    moreGames.setup();
    moreGames.prepare();
  }
  std::string centreUrl() const { return moreGames.games[static_cast<size_t>(moreGames.ind)]->url; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) moreGames.frame();
  }
};

TEST_F(MoreGamesTest, RowLayoutAroundTheCentre) {
  ASSERT_EQ(moreGames.games.size(), 10u);
  EXPECT_EQ(moreGames.ind, 5);
  struct Case {
    int slot;
    float x, s, a;
  } cases[] = {{5, 210, 1, 1},
               {6, 410, 0.8f, 1},
               {7, 610, 0.64f, 1},
               {4, -390, 1.2f, 0},
               {3, -990, 1.44f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    const auto& g = *moreGames.games[static_cast<size_t>(c.slot)];
    EXPECT_FLOAT_EQ(g.x, c.x);
    EXPECT_FLOAT_EQ(g.s, c.s);
    EXPECT_FLOAT_EQ(g.a, c.a);
  }
  EXPECT_EQ(centreUrl(), "https://vantorra.example/quest");
  for (int i : {0, 1, 2, 3, 4, 8, 9}) EXPECT_FALSE(moreGames.games[static_cast<size_t>(i)]->img);
}

TEST_F(MoreGamesTest, HeldArrowsMoveAGameEveryTwentyFramesAndStopAtTheEnds) {
  // Counts the frames until the centre shows another game (at most `limit`).
  const auto framesToNextGame = [&](int limit) {
    const std::string now = centreUrl();
    int n = 0;
    while (n < limit && centreUrl() == now) {
      frames(1);
      ++n;
    }
    return n;
  };
  plat::headless::post(ev(0, EventKind::KeyDown, key::Left));
  EXPECT_NEAR(framesToNextGame(60), 21, 1);
  EXPECT_EQ(centreUrl(), "https://vantorra.example/cards");
  EXPECT_NEAR(framesToNextGame(60), 20, 1);
  EXPECT_EQ(centreUrl(), "https://vantorra.example/penalties");
  EXPECT_EQ(framesToNextGame(60), 60);
  EXPECT_EQ(centreUrl(), "https://vantorra.example/penalties") << "stops at the last game";
  EXPECT_EQ(moreGames.p, 0);
  EXPECT_EQ(moreGames.dP, 0);
  plat::headless::post(ev(0, EventKind::KeyUp, key::Left));
  plat::headless::post(ev(0, EventKind::KeyDown, key::Right));
  frames(100);
  EXPECT_EQ(centreUrl(), "https://vantorra.example/quest") << "stops at the first game";
  EXPECT_EQ(moreGames.dP, 0);
}

// Quick presses, pressed and released between two frames, move one game
// each, as a held arrow or button does: a click on a scroll button (drawn
// centred on its position) and a tap of an arrow key.
TEST_F(MoreGamesTest, QuickPressesBetweenTwoFramesMoveOneGame) {
  const struct Case {
    const char* name;
    int x, y;  // where the mouse stands; (0, 0) is over no button
    EventKind kind;
    int code;
    const char* centre;  // the game in the centre afterwards
  } cases[] = {
      {"click on NEXT", 740, 600, EventKind::Click, 1, "https://vantorra.example/cards"},
      {"click on PREV", 640, 600, EventKind::Click, 1, "https://vantorra.example/quest"},
      {"tap of Left", 0, 0, EventKind::Key, key::Left, "https://vantorra.example/cards"},
      {"tap of Right", 0, 0, EventKind::Key, key::Right, "https://vantorra.example/quest"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::headless::setScript({ev(plat::headless::frameCount(), EventKind::Move, c.x, c.y)});
    frames(2);
    // Applied by the poll of the next frame's flip, down and up at once.
    plat::headless::setScript({ev(plat::headless::frameCount() + 1, c.kind, c.code)});
    frames(60);
    EXPECT_EQ(centreUrl(), c.centre);
    EXPECT_EQ(moreGames.dP, 0) << "one move, over";
  }
}

TEST_F(MoreGamesTest, OnlyTheCentrePictureOpensItsAddress) {
  options.fullScreen = 1;
  testing::internal::CaptureStdout();
  plat::headless::postMove(480, 300);  // the next picture, smaller, right of the centre
  plat::headless::postClick(1);
  frames(2);
  plat::headless::postMove(210, 340);
  plat::headless::postClick(1);
  frames(2);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "openURL: https://vantorra.example/quest\n");
  EXPECT_EQ(options.fullScreen, 0) << "the browser needs the game in a window";
}

// A desktop with no browser to start: the player is told that no browser
// could be opened, not that the game's own address is wrong.
TEST_F(MoreGamesTest, NoBrowserTellsThePlayer) {
  plat::headless::setBrowserAvailable(false);
  plat::headless::clearMessages();
  testing::internal::CaptureStdout();
  plat::headless::postMove(210, 340);  // the centre picture
  plat::headless::postClick(1);
  frames(2);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("not a web address"), std::string::npos) << out;
  ASSERT_EQ(plat::headless::messages().size(), 1u);
  const std::string& text = plat::headless::messages()[0].text;
  EXPECT_NE(text.find("No web browser could be opened"), std::string::npos) << text;
  EXPECT_NE(text.find("https://vantorra.example/quest"), std::string::npos) << text;
}

// The "VISIT PAGE" label under each picture is drawn as a button: a player
// clicks it, so every pixel of it, plain or lit, must lie where a click opens
// the game's page. Clicked at its outermost drawn pixels, for every game.
TEST_F(MoreGamesTest, TheLabelUnderEachPictureOpensItsAddress) {
  const std::vector<std::string> urls = {"https://vantorra.example/quest",
                                         "https://vantorra.example/cards",
                                         "https://vantorra.example/penalties"};
  for (size_t game = 0; game < urls.size(); ++game) {
    SCOPED_TRACE(urls[game]);
    ASSERT_EQ(centreUrl(), urls[game]);
    for (const auto& label : moreGames.readImg) {
      const auto pixels = plat::lockImage(label);
      ASSERT_TRUE(pixels);
      // The label is drawn centred under the centre picture at rest, at scale 1.
      const int left = 210 - pixels->width() / 2, top = 340 + 160 - pixels->height() / 2;
      struct Edge {
        int x = 0, y = 0;
      };
      Edge leftmost{pixels->width(), 0}, rightmost{-1, 0}, topmost{0, pixels->height()},
          bottommost{0, -1};
      for (int y = 0; y < pixels->height(); ++y)
        for (int x = 0; x < pixels->width(); ++x) {
          if ((pixels->readPixel(x, y) >> 24) == 0) continue;
          if (x < leftmost.x) leftmost = {x, y};
          if (x > rightmost.x) rightmost = {x, y};
          if (y < topmost.y) topmost = {x, y};
          if (y > bottommost.y) bottommost = {x, y};
        }
      ASSERT_GE(rightmost.x, 0) << "the label shows nothing";
      for (const Edge& e : {leftmost, rightmost, topmost, bottommost}) {
        SCOPED_TRACE(testing::Message() << "at " << left + e.x << "," << top + e.y);
        testing::internal::CaptureStdout();
        plat::headless::postMove(left + e.x, top + e.y);
        plat::headless::postClick(1);
        frames(2);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "openURL: " + urls[game] + "\n");
      }
    }
    plat::headless::postMove(0, 0);
    moreGames._prev();  // the next game to the centre
    frames(25);
  }
}

TEST_F(MoreGamesTest, ExitButtonAndEscapeLeave) {
  int presented = 0;
  plat::headless::setPresentHook([&](const plat::Pixmap&, int) { ++presented; });
  // The exit button sits at the bottom right; Escape far later keeps a broken exit from hanging.
  plat::headless::setScript({ev(2, EventKind::Move, 890, 712), ev(4, EventKind::Click, 1),
                             ev(400, EventKind::Key, key::Escape)});
  EXPECT_EQ(moreGames.mainLoop(), "MAIN-MENU");
  EXPECT_LE(presented, 8);

  presented = 0;
  plat::headless::setScript({ev(plat::headless::frameCount() + 3, EventKind::Key, key::Escape)});
  moreGames.mainLoop();
  EXPECT_LE(presented, 6);
}

// The whole-game runner meets the carousel in front of the input: it answers
// there and leaves, under the losing player too.
TEST_F(MoreGamesTest, TheAutomaticPlayerLeavesTheCarousel) {
  for (bool losing : {false, true}) {
    SCOPED_TRACE(losing);
    TAutoInput input;
    input.losing = losing;
    const TEkran* front = nullptr;
    int presented = 0;
    autoinput::install(input);
    // Chained after the automatic player's hook would replace it: watch the
    // screen in front through the present instead.
    plat::headless::setPresentHook([&](const plat::Pixmap&, int) {
      front = TEkran::inFront();
      // A carousel that never leaves is stopped by Escape (a closed window does not leave it).
      if (++presented == 300) plat::headless::postKey(key::Escape);
    });
    moreGames.prepare();
    EXPECT_EQ(moreGames.mainLoop(), "MAIN-MENU");
    EXPECT_EQ(front, &moreGames);
    EXPECT_LT(presented, 60);
    EXPECT_EQ(TEkran::inFront(), nullptr);
    plat::headless::setPresentHook(nullptr);
    autoinput::uninstall();
  }
}

TEST_F(MoreGamesTest, MissingListShowsAnEmptyRow) {
  const TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  ASSERT_TRUE(plat::changeDir(dir.path()));
  moreGames.setup();
  EXPECT_EQ(moreGames.games.size(), 4u);
  EXPECT_EQ(moreGames.ind, 2);
  moreGames._prev();
  moreGames._next();
  EXPECT_EQ(moreGames.dP, 0);
  plat::headless::setScript({ev(2, EventKind::Key, key::Escape)});
  EXPECT_EQ(moreGames.mainLoop(), "MAIN-MENU");
}

// ---- the free-play panel ----

TEST_F(ExtrasTest, FreePlayFadesOutFromWhereMenuWasPressed) {
  freePlay.setup();
  ASSERT_TRUE(freePlay.img);
  ASSERT_TRUE(freePlay.Gui);
  std::vector<float> alphas;
  plat::headless::setPresentHook(
      [&](const plat::Pixmap&, int) { alphas.push_back(freePlay.alpha); });
  // Escape does nothing; MENU is taken during the fade-in.
  plat::headless::setScript({ev(1, EventKind::Key, key::Escape), ev(1, EventKind::Move, 508, 604),
                             ev(6, EventKind::Click, 1)});
  EXPECT_EQ(freePlay.mainLoop(nullptr), "");
  ASSERT_GE(alphas.size(), 8u);
  const float peak = *std::max_element(alphas.begin(), alphas.end());
  EXPECT_GT(peak, 0.2f);
  EXPECT_LT(peak, 0.5f);
  EXPECT_EQ(freePlay.alpha, 0);
  EXPECT_LE(alphas.size(), 16u);
}

}  // namespace
