// The tournament's result screens: the stages of a showing and how a
// dismissal runs them backwards, what a showing does to the music and the
// quest, the match-end texts and score line, the cup-won screen's lights and
// developer keys, and the automatic player's answer.

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "effects/konfetti.h"
#include "levels/level.h"
#include "levels/mecz.h"
#include "menufixture.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "screens/fazapucharowa.h"
#include "screens/losegame.h"
#include "screens/matchendinfo.h"
#include "screens/pucharowalose.h"
#include "screens/wincup.h"
#include "shellbase/autoinput.h"
#include "sound/globalsnd.h"
#include "times_in.h"

namespace {

using plat::headless::EventKind;

// One frame of a showing as the player saw it.
struct Frame {
  float fade, dFade, per, dPer, alpha, dAlpha;
  int in;
  size_t konfetti;
};

// A result screen that notes every frame it draws.
template <class Screen>
struct Recorded : Screen {
  void draw() override {
    Screen::draw();
    frames.push_back({this->fade, this->dFade, this->per, this->dPer, this->alpha, this->dAlpha,
                      this->in, TKonfetti::konfettiList.size()});
  }
  float most(float Frame::*field) const {
    float m = 0;
    for (const auto& f : frames) m = std::max(m, f.*field);
    return m;
  }
  std::vector<Frame> frames;
};

class ResultsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    static bool loaded = false;
    if (!loaded) {
      TKonfetti::setup();
      globalSnd._setupMusic();
      for (size_t i = 0; i < globalSnd.musics.size(); ++i)
        if (globalSnd.musics[i]->id == "match-lost" || globalSnd.musics[i]->id == "main-menu-1")
          globalSnd._setupExctMusic(static_cast<int>(i) + 1);
      loaded = true;
    }
    globalSnd.newMusicCHN = globalSnd.oldMusicCHN = nullptr;
    globalSnd.newMusicData = globalSnd.oldMusicData = nullptr;
    TKonfetti::konfettiList.clear();
    // The confetti's next piece is due by the clock, which starts again with
    // every test: a time left from a longer test would hold the pieces back.
    TKonfetti::nextKon = 0;

    // A player in the middle of a quest: a level to resume and a match being played.
    home = std::make_shared<TTeam>();
    home->nameShort = "POL";
    away = std::make_shared<TTeam>();
    away->nameShort = "BEL";
    player = std::make_shared<TProfile>();
    player->name = "Marta";
    player->team = home;
    player->questLevel = std::make_shared<TLevel>();
    player->mecz = std::make_shared<TMecz>();
    profileManager.profile = player;
    setCurrentProfile(player);
  }

  void TearDown() override {
    autoinput::uninstall();
    plat::headless::setScript({});
    MenuTest::TearDown();
  }

  // The player's match ended `mine`:`theirs`, the player on side A or side B.
  void score(bool playerIsA, int mine, int theirs) {
    auto& m = *player->mecz;
    m.sideA = playerIsA ? home : away;
    m.sideB = playerIsA ? away : home;
    m.wynik1 = playerIsA ? mine : theirs;
    m.wynik2 = playerIsA ? theirs : mine;
  }

  static std::string music() {
    return globalSnd.newMusicData ? globalSnd.newMusicData->id : std::string("(none)");
  }

  std::shared_ptr<TTeam> home, away;
  std::shared_ptr<TProfile> player;
};

// The first frame at which the test holds, or -1.
template <class Pred>
int firstFrame(const std::vector<Frame>& frames, Pred pred) {
  for (size_t i = 0; i < frames.size(); ++i)
    if (pred(frames[i])) return static_cast<int>(i);
  return -1;
}

TEST_F(ResultsTest, DismissedAtEachStageRunsBackFromThere) {
  // Frames counted from the first one drawn: about 20 of fade-in, 50 of panel, 20 of texts.
  struct Case {
    const char* name;
    std::vector<plat::headless::Event> script;
    bool panelStarted;  // the panel began to open
    bool panelOpened;   // the panel came fully open
    bool textsShown;    // the texts came fully in
    bool textsStarted;
  } cases[] = {
      {"escape in the fade-in",
       {at(5, EventKind::Key, plat::key::Escape)},
       false,
       false,
       false,
       false},
      {"enter while the panel opens",
       {at(45, EventKind::Key, plat::key::Enter)},
       true,
       false,
       false,
       false},
      {"enter while the texts appear",
       {at(80, EventKind::Key, plat::key::Enter)},
       true,
       true,
       false,
       true},
      {"ok clicked once shown", clickAt(120, 512, 500), true, true, true, true},
      {"escape, then enter while leaving",
       {at(120, EventKind::Key, plat::key::Escape), at(140, EventKind::Key, plat::key::Enter),
        at(190, EventKind::Key, plat::key::Enter)},
       true,
       true,
       true,
       true},
  };
  const int written = plat::headless::frameCount();
  Recorded<TLoseGame> screen;
  screen.setup();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    screen.frames.clear();
    runScript(c.script, written);
    EXPECT_EQ(screen.mainLoop(), "MAIN-MENU");
    const auto& f = screen.frames;
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(screen.most(&Frame::per) > 0, c.panelStarted);
    EXPECT_EQ(screen.most(&Frame::per) == 1, c.panelOpened);
    EXPECT_EQ(screen.most(&Frame::alpha) == 1, c.textsShown);
    EXPECT_EQ(screen.most(&Frame::alpha) > 0, c.textsStarted);
    // The screen always ends black, with the panel and the texts gone.
    EXPECT_EQ(f.back().fade, 1);
    EXPECT_EQ(f.back().dFade, 1);
    EXPECT_EQ(screen.per, 0);
    EXPECT_EQ(screen.dPer, 0);
    EXPECT_EQ(screen.alpha, 0);
    // Leaving: the texts go first, then the panel closes, then the cover comes back.
    const int out = firstFrame(f, [](const Frame& x) { return x.in == 0; });
    ASSERT_GE(out, 0);
    const int closing = firstFrame(f, [&](const Frame& x) { return x.in == 0 && x.dPer == 0; });
    const int covering = firstFrame(f, [&](const Frame& x) { return x.in == 0 && x.dFade == 1; });
    for (int i = out; i < closing; ++i) EXPECT_GT(f[static_cast<size_t>(i)].alpha, 0) << i;
    for (int i = closing; i < static_cast<int>(f.size()); ++i)
      EXPECT_EQ(f[static_cast<size_t>(i)].alpha, 0) << i;
    for (int i = covering; i < static_cast<int>(f.size()); ++i)
      EXPECT_EQ(f[static_cast<size_t>(i)].per, 0) << i;
    // Once leaving, nothing brings the screen back.
    for (int i = out; i < static_cast<int>(f.size()); ++i)
      EXPECT_EQ(f[static_cast<size_t>(i)].in, 0) << i;
  }
}

TEST_F(ResultsTest, AnUndisturbedArrivalTakesItsStagesInTurn) {
  Recorded<TFazaPucharowa> screen;
  screen.setup();
  runScript({at(150, EventKind::Key, plat::key::Enter)}, plat::headless::frameCount());
  EXPECT_EQ(screen.mainLoop(), "TABELE");
  const auto& f = screen.frames;
  const int clear = firstFrame(f, [](const Frame& x) { return x.fade == 0; });
  const int open = firstFrame(f, [](const Frame& x) { return x.per == 1; });
  const int shown = firstFrame(f, [](const Frame& x) { return x.alpha == 1; });
  // At 60 frames a second: 20 frames of cover (the first frames measure their own length), 50
  // of panel, 20 of texts, each stage a frame after the last.
  EXPECT_NEAR(clear, 20, 2);
  EXPECT_EQ(open, clear + 51);
  EXPECT_EQ(shown, open + 21);
  for (int i = 0; i < clear; ++i) EXPECT_EQ(f[static_cast<size_t>(i)].per, 0) << i;
  for (int i = 0; i < open; ++i) EXPECT_EQ(f[static_cast<size_t>(i)].alpha, 0) << i;
  // Confetti starts from nothing at every showing and keeps coming.
  EXPECT_LE(f.front().konfetti, 1u);
  EXPECT_GT(f.back().konfetti, 10u);
  // A second showing starts with the panel closed and the list emptied.
  screen.frames.clear();
  runScript({at(5, EventKind::Key, plat::key::Escape)}, plat::headless::frameCount());
  EXPECT_EQ(screen.mainLoop(), "TABELE");
  EXPECT_EQ(screen.frames.front().per, 0);
  EXPECT_LE(screen.frames.front().konfetti, 1u);
}

TEST_F(ResultsTest, ShowingsEndTheQuestAndSetTheMusicAsTheirOutcomeSays) {
  struct Case {
    const char* name;
    TResultScreen* screen;
    std::string result;
    bool questEnds;
    std::string music;
  } cases[] = {
      {"out in the group", &loseGame, "MAIN-MENU", true, "match-lost"},
      {"through to the knockouts", &fazaPucharowa, "TABELE", false, "main-menu-1"},
      {"knocked out", &pucharowaLose, "MAIN-MENU", true, "match-lost"},
      {"a match ended", &matchEndInfo, "TABELE", false, "main-menu-1"},
      {"the cup won", &winCup, "MAIN-MENU", true, "main-menu-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.screen->setup();
    score(true, 2, 0);
    auto level = std::make_shared<TLevel>();
    player->questLevel = level;
    globalSnd.newMusicCHN = globalSnd.oldMusicCHN = nullptr;
    globalSnd.newMusicData = nullptr;
    globalSnd.playMyMusic("main-menu-1");
    // Dismissed at once: the effect is there before the first frame all the same.
    runScript({at(1, EventKind::Key, plat::key::Escape)}, plat::headless::frameCount());
    EXPECT_EQ(c.screen->mainLoop(), c.result);
    EXPECT_EQ(player->questLevel == nullptr, c.questEnds);
    EXPECT_EQ(player->canResumeQuest() == 0, c.questEnds);
    EXPECT_EQ(music(), c.music);
  }
}

// The match-end screen that notes which texts it chose.
struct MatchEnd : TMatchEndInfo {
  void _drawInfo2() override {
    chosen = "lost";
    TMatchEndInfo::_drawInfo2();
  }
  void _drawInfo3() override {
    chosen = "draw";
    TMatchEndInfo::_drawInfo3();
  }
  void _drawWyniki() override {
    if (chosen.empty()) chosen = "won";
    TMatchEndInfo::_drawWyniki();
  }
  std::string chosen;
};

TEST_F(ResultsTest, MatchEndTextsFollowThePlayersResultOnEitherSide) {
  struct Case {
    bool playerIsA;
    int mine, theirs;
    const char* texts;
    const char* line;
    const char* music;
  } cases[] = {
      {true, 2, 1, "won", "POL 2:1 BEL", "main-menu-1"},
      {false, 2, 1, "won", "BEL 1:2 POL", "main-menu-1"},
      {true, 1, 1, "draw", "POL 1:1 BEL", "main-menu-1"},
      {false, 0, 0, "draw", "BEL 0:0 POL", "main-menu-1"},
      {true, 0, 3, "lost", "POL 0:3 BEL", "match-lost"},
      {false, 0, 3, "lost", "BEL 3:0 POL", "match-lost"},
  };
  MatchEnd screen;
  screen.setup();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    score(c.playerIsA, c.mine, c.theirs);
    const auto level = player->questLevel;
    globalSnd.newMusicCHN = globalSnd.oldMusicCHN = nullptr;
    globalSnd.newMusicData = nullptr;
    globalSnd.playMyMusic("main-menu-1");
    screen.prepare();
    EXPECT_EQ(music(), c.music);
    screen.chosen.clear();
    screen.draw();
    EXPECT_EQ(screen.chosen, c.texts);
    EXPECT_EQ(TMatchEndInfo::scoreLine(*player->mecz), c.line);
    EXPECT_EQ(player->questLevel, level);
  }
  // The file's lines: won, lost and draw titles, then the paragraphs in the same order.
  const auto texts = loadTxtFile("txt/matchEndInfo.txt");
  EXPECT_EQ(screen.txtGratulacje, readTxtData(texts, 1));
  EXPECT_EQ(screen.txtUpss, readTxtData(texts, 2));
  EXPECT_EQ(screen.txtDraw, readTxtData(texts, 3));
  EXPECT_EQ(screen.txtInfo, readTxtData(texts, 4));
  EXPECT_EQ(screen.txtInfo2, readTxtData(texts, 5));
  EXPECT_EQ(screen.txtInfo3, readTxtData(texts, 6));
}

TEST_F(ResultsTest, CupWonLightsPulseFromTheFirstFrameAndKeepTheirTiming) {
  TWinCup screen;
  screen.setup();
  ASSERT_TRUE(screen.lights.light[0]);
  ASSERT_TRUE(screen.lights.light[1]);
  screen.prepare();
  plat::flip();  // the clock moves on from the start of the run
  screen._updateLights();
  // Both lights start at once on the first showing, then rise and turn back at the top.
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_GT(screen.lights.la[i], 0) << i;
    EXPECT_GE(screen.lights.lightTime[i] - plat::millisecs(), 6000 - 1) << i;
    EXPECT_LE(screen.lights.lightTime[i] - plat::millisecs(), 9000) << i;
  }
  float top = 0;
  for (int frame = 0; frame < 150; ++frame) {
    screen._updateLights();
    top = std::max(top, screen.lights.la[0]);
  }
  EXPECT_NEAR(top, 1, 0.02);
  EXPECT_LE(top, 1);
  EXPECT_LT(screen.lights.la[0], 0.6f);
  EXPECT_EQ(screen.lights.dla[0], 0);
  // A later showing goes on with the lights' own timing.
  const auto timing = screen.lights.lightTime;
  screen.prepare();
  EXPECT_EQ(screen.lights.lightTime, timing);
}

TEST_F(ResultsTest, CupWonArrowKeysMoveTheCardsOnlyBesideTheMarkerFile) {
  winCup.setup();
  const std::string game = plat::currentDir();
  ASSERT_TRUE(plat::changeDir(home_));
  for (bool marker : {false, true}) {
    SCOPED_TRACE(marker ? "with the marker file" : "without it");
    if (marker) std::ofstream("Cheats.txt") << "\n";
    winCup.cx = 35;
    winCup.cy = 205;
    // Right is held for ten frames once the texts stand, then the screen is dismissed.
    const int start = 120;
    runScript({at(start, EventKind::KeyDown, plat::key::Right),
               at(start + 10, EventKind::KeyUp, plat::key::Right),
               at(start + 20, EventKind::Key, plat::key::Enter)},
              plat::headless::frameCount());
    testing::internal::CaptureStdout();
    EXPECT_EQ(winCup.mainLoop(), "MAIN-MENU");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(winCup.cx, marker ? 45 : 35);
    EXPECT_EQ(winCup.cy, 205);
    EXPECT_EQ(timesIn(out, "C : "), marker ? 10u : 0u);
    if (marker) {
      EXPECT_NE(out.find("C : 45, 205\n"), std::string::npos) << out;
    }
  }
  plat::changeDir(game);
}

TEST_F(ResultsTest, TheAutomaticPlayerWaitsForTheTextsThenAnswers) {
  TAutoInput input;
  autoinput::install(input);
  for (bool losing : {false, true}) {
    SCOPED_TRACE(losing ? "losing" : "winning");
    input.losing = losing;
    Recorded<TPucharowaLose> screen;
    screen.setup();
    EXPECT_EQ(screen.mainLoop(), "MAIN-MENU");
    // The answer came through the "ok" button once the texts stood, and no sooner.
    EXPECT_EQ(screen.most(&Frame::alpha), 1);
    const int shown = firstFrame(screen.frames, [](const Frame& x) { return x.alpha == 1; });
    const int out = firstFrame(screen.frames, [](const Frame& x) { return x.in == 0; });
    EXPECT_GT(out, shown);
    EXPECT_LT(out, shown + 5);
  }
  // Without its layout the screen is answered with Enter.
  Recorded<TLoseGame> bare;
  bare.setup();
  bare.Gui = nullptr;
  EXPECT_EQ(bare.mainLoop(), "MAIN-MENU");
  EXPECT_EQ(bare.most(&Frame::alpha), 1);
}

}  // namespace
