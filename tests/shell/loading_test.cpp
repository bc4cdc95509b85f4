#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <set>

#include "cards/card.h"
#include "effects/bonusbow.h"
#include "levels/level.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "profiles/profile.h"
#include "screens/losescreen.h"
#include "screens/story.h"
#include "shell/game.h"
#include "shell/loadingscreen.h"
#include "shell/paths.h"
#include "shelltest.h"
#include "sound/globalsnd.h"

namespace {

class LoadingTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    systemSetup();
    ASSERT_TRUE(plat::graphics(1024, 768, 32));
    loading.loadImages();
  }
  void TearDown() override {
    loading.onStep = nullptr;
    ShellTest::TearDown();
  }
};

// What the sound manager holds loaded, as words: "effects", the loaded
// music entries ("m1", "m2", ...) and the fully loaded comment categories.
std::set<std::string> soundLoaded() {
  std::set<std::string> words;
  if (!globalSnd.sounds.empty() && globalSnd.sounds.front()->snd) words.insert("effects");
  for (size_t i = 0; i < globalSnd.musics.size(); ++i)
    if (globalSnd.musics[i]->snd) words.insert("m" + std::to_string(i + 1));
  const std::pair<const TSoundList*, const char*> categories[] = {
      {&globalSnd.goodFeedbacks, "good"},       {&globalSnd.badFeedbacks, "bad"},
      {&globalSnd.neutralFeedbacks, "neutral"}, {&globalSnd.beginFeedbacks, "begin"},
      {&globalSnd.introFeedbacks, "intro"},     {&globalSnd.goalFeedbacks, "goal"}};
  for (const auto& [list, name] : categories) {
    const bool loaded =
        !list->empty() && std::all_of(list->begin(), list->end(),
                                      [](const TSoundDataPtr& c) { return c->snd != nullptr; });
    if (loaded) words.insert(name);
  }
  return words;
}

// Later screens rely on this order: the sound catalogue before any music or
// comment, the window theme before every layout, the match and team
// catalogues before the profiles.
TEST_F(LoadingTest, FiveStepsInTheirOrderWithADotAfterEach) {
  globalSnd.~TGlobalSnd();
  new (&globalSnd) TGlobalSnd();
  std::vector<std::string> steps;
  // What each step loaded into the sound manager, seen when the next one starts.
  std::vector<std::string> soundSteps;
  std::set<std::string> loadedBefore;
  auto noteSound = [&] {
    for (const auto& word : soundLoaded())
      if (!loadedBefore.count(word)) soundSteps.push_back(steps.back() + ": " + word);
    loadedBefore = soundLoaded();
  };
  loading.onStep = [&](const std::string& name) {
    if (!steps.empty()) noteSound();
    steps.push_back(name);
  };
  std::vector<int> litAtFlip;
  plat::headless::setPresentHook([&](const plat::Pixmap&, int) { litAtFlip.push_back(loading.p); });
  loading.PART1();
  loading.PART2();
  loading.PART3();
  loading.PART4();
  loading.PART5();
  plat::headless::setPresentHook(nullptr);
  noteSound();

  const std::vector<std::string> expected = {
      // PART1
      "drawNormal", "windowTheme", "mainGame", "tabele", "tutorialObj", "Teksty", "globalSnd",
      "comments 1", "comments 2", "progress",
      // PART2
      "mainMenu", "winScreen", "inGameMenu", "myPopUp", "questContinue", "enterText", "music 1",
      "music 9", "comments 3", "progress",
      // PART3
      "wyborKraju", "levelManager", "profileManager", "findBall", "penaltyKick", "music 2",
      "music 5", "music 8", "comments 4", "credits", "tutorial", "remis", "playerDecision",
      "progress",
      // PART4
      "options", "editor", "loadCards", "loadSpecCards", "loadPowerUps", "loadBackGrounds",
      "loadTeams", "setupCaptions", "eventPanel", "setupParticles", "comments 5", "music 3",
      "music 6", "progress",
      // PART5
      "loadProfiles", "comments 6", "music 4", "music 7", "loseGame", "fazaPucharowa", "TKonfetti",
      "pucharowaLose", "winCup", "matchStartInfo", "matchEndInfo", "moreGames", "find3Cards",
      "enemyGoal", "tutorialScreen", "progress", "flush"};
  EXPECT_EQ(steps, expected);
  // The catalogue first with every effect, then each music entry and comment
  // category in the step that names it.
  const std::vector<std::string> sound = {
      "globalSnd: effects", "comments 1: good",    "comments 2: bad",   "music 1: m1",
      "music 9: m9",        "comments 3: neutral", "music 2: m2",       "music 5: m5",
      "music 8: m8",        "comments 4: begin",   "comments 5: intro", "music 3: m3",
      "music 6: m6",        "comments 6: goal",    "music 4: m4",       "music 7: m7"};
  EXPECT_EQ(soundSteps, sound);
  EXPECT_EQ(litAtFlip, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // The options overlay is ready once the fourth step is done.
  EXPECT_TRUE(options.Gui && options.Gui->getItem("ok"));
}

// Only music entries 1 to 9 ever get a sound: a catalogue of eleven tracks
// leaves the tenth and eleventh without one, and a request for them changes
// nothing. The level-lost overlay and the story, which nothing in the game's
// flow opens, are not set up.
TEST_F(LoadingTest, TheStepsLoadMusicEntriesOneToNineAndNoMore) {
  globalSnd.~TGlobalSnd();
  new (&globalSnd) TGlobalSnd();
  loseScreen.~TLoseScreen();
  new (&loseScreen) TLoseScreen();
  story.~TStory();
  new (&story) TStory();
  // Two more tracks, joined to the catalogue as soon as it is read.
  loading.onStep = [](const std::string& name) {
    if (name != "comments 1") return;
    for (const char* id : {"extra-10", "extra-11"}) {
      auto track = std::make_shared<TMusicData>(*globalSnd.musics.front());
      track->id = id;
      globalSnd.musics.push_back(track);
    }
  };
  loading.PART1();
  loading.PART2();
  loading.PART3();
  loading.PART4();
  loading.PART5();
  ASSERT_EQ(globalSnd.musics.size(), 11u);
  std::vector<bool> loaded;
  for (const auto& track : globalSnd.musics) loaded.push_back(track->snd != nullptr);
  EXPECT_EQ(loaded, (std::vector<bool>{true, true, true, true, true, true, true, true, true, false,
                                       false}));
  globalSnd.playMyMusic("main-menu-1");
  const auto channel = globalSnd.newMusicCHN;
  for (const char* id : {"extra-10", "EXTRA-11"}) {
    SCOPED_TRACE(id);
    globalSnd.playMyMusic(id);
    EXPECT_EQ(globalSnd.newMusicData->id, "main-menu-1");
    EXPECT_EQ(globalSnd.newMusicCHN, channel);
  }
  EXPECT_FALSE(loseScreen.Gui);
  EXPECT_TRUE(story.storysList.empty());
  EXPECT_FALSE(story.Gui);
}

// A hook left unconnected would make its caller silently do nothing.
TEST_F(LoadingTest, TheStepsConnectWhatTheCardsLevelsProfilesAndBowsNeedOfTheTable) {
  TCard::table = &TCard::noTable();
  TCard::fan = &TCard::noFan();
  TBonusBow::hooks = {};
  TLevel::hooks = {};
  TProfile::hooks = {};
  loading.PART1();
  loading.PART2();
  loading.PART3();
  loading.PART4();
  loading.PART5();
  EXPECT_NE(TCard::table, &TCard::noTable());
  EXPECT_NE(TCard::fan, &TCard::noFan());
  EXPECT_TRUE(TBonusBow::hooks.addScore);
  EXPECT_TRUE(TBonusBow::hooks.addBonus);
  EXPECT_TRUE(TLevel::hooks.preparePass);
  EXPECT_TRUE(TProfile::hooks.setLevel);
  EXPECT_TRUE(TProfile::hooks.readTable);
  EXPECT_TRUE(TProfile::hooks.writeTable);
}

TEST_F(LoadingTest, DotsAreCentredOn512) {
  struct Case {
    int width;
    std::vector<int> xs;
  } cases[] = {{20, {372, 442, 512, 582, 652}},
               {21, {370, 441, 512, 583, 654}},
               {0, {412, 462, 512, 562, 612}}};
  for (const auto& c : cases) {
    loading.dot[0] = c.width ? plat::createImage(c.width, c.width) : nullptr;
    std::vector<int> xs;
    for (int i = 1; i <= 5; ++i) xs.push_back(loading.dotX(i));
    EXPECT_EQ(xs, c.xs) << c.width;
  }
}

TEST_F(LoadingTest, ProgressStopsAtFiveAndShowsLitDotsFromTheLeft) {
  loading.p = 0;
  for (int i = 0; i < 7; ++i) loading.progress();
  EXPECT_EQ(loading.p, 5);
  loading.p = 2;
  plat::PixmapPtr shot;
  plat::headless::setPresentHook([&](const plat::Pixmap& fb, int) { shot = fb.copy(); });
  loading.drawNormal();
  plat::headless::setPresentHook(nullptr);
  ASSERT_TRUE(shot);
  // Lit dots are gold (red above blue), unlit ones grey.
  auto gold = [&](int x) {
    const uint32_t c = shot->readPixel(x, 691);
    return static_cast<int>((c >> 16) & 0xff) - static_cast<int>(c & 0xff) > 60;
  };
  EXPECT_TRUE(gold(372));
  EXPECT_TRUE(gold(442));
  EXPECT_FALSE(gold(512));
  EXPECT_FALSE(gold(652));
}

// The program entry reads the loading screen's three pictures as it creates
// the globals, before the display opens; a missing one shows the game's
// notice then, and the screen draws nothing in its place.
using EntryTest = ShellTest;

TEST_F(EntryTest, TheLoadingPicturesAreReadBeforeTheDisplayOpens) {
  const std::string kEnd = " - program will probably crash!";
  struct Case {
    const char* name;
    bool shipped;  // the repository's data folder, else an empty one
    std::vector<std::string> notices;
  } cases[] = {
      {"shipped data", true, {}},
      {"no pictures",
       false,
       {"Couldn't load image file: gfx/gui/loading/back.jpg" + kEnd,
        "Couldn't load image file: gfx/gui/loading/false.png" + kEnd,
        "Couldn't load image file: gfx/gui/loading/true.png" + kEnd}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.shipped ? enterDataFolder() : plat::changeDir(home_));
    plat::endGraphics();
    loading.back = nullptr;
    loading.dot = {};
    loading.p = 3;
    plat::headless::clearMessages();
    createGlobals();
    EXPECT_FALSE(plat::graphicsOpen());
    std::vector<std::string> notices;
    for (const auto& m : plat::headless::messages()) notices.push_back(m.text);
    EXPECT_EQ(notices, c.notices);
    EXPECT_EQ(loading.back != nullptr, c.shipped);
    EXPECT_EQ(loading.dot[0] != nullptr, c.shipped);
    EXPECT_EQ(loading.dot[1] != nullptr, c.shipped);
    EXPECT_EQ(loading.p, 0);

    // Once the display is there, the first frame shows them (or, without
    // them, the black of a fresh display, the dots laid out as if 0 wide).
    ASSERT_TRUE(plat::graphics(1024, 768, 32));
    plat::PixmapPtr shot;
    plat::headless::setPresentHook([&](const plat::Pixmap& fb, int) { shot = fb.copy(); });
    loading.drawNormal();
    plat::headless::setPresentHook(nullptr);
    ASSERT_TRUE(shot);
    EXPECT_EQ((shot->readPixel(512, 100) & 0xFFFFFF) != 0, c.shipped);
    EXPECT_EQ((shot->readPixel(loading.dotX(3), 691) & 0xFFFFFF) != 0, c.shipped);
    if (!c.shipped) {
      EXPECT_EQ(loading.dotX(1), 412);
    }
  }
}

TEST_F(LoadingTest, InputMadeWhileLoadingIsDropped) {
  plat::headless::postClick(1);
  plat::headless::postKey(plat::key::Space);
  loading.PART5();
  EXPECT_EQ(plat::mouseHit(1), 0);
  EXPECT_EQ(plat::keyHit(plat::key::Space), 0);
}

}  // namespace
