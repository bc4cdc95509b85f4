#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "table/autoplayer.h"
#include "table_fixture.h"
#include "tutorial/tutorialobj.h"

namespace {

std::vector<std::string> shippedLevels() {
  std::vector<std::string> names;
  const auto dir = std::filesystem::path(VANTORRA_SOURCE_DIR) / "game/data/levels";
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".lvl") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// About five minutes of play at 60 frames a second.
constexpr int kFrameLimit = 18000;

class AutoPlay : public TableTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    loadPlay();
  }

  // A fresh table with what a whole level's play needs besides.
  void freshWorld() {
    freshTable();
    loadPlay();
  }

  static void loadPlay() {
    loadTeams();
    setupCaptions();
    setupParticles();
    mainGame.setup();
    TMainGame::trace = false;
  }

  TAutoPlayResult play(const std::string& name, int seed) {
    plat::seedRnd(seed);
    return autoPlayLevel("data/levels/" + name, kFrameLimit);
  }
};

}  // namespace

TEST_P(AutoPlay, FinishesTheLevel) {
  auto r = play(GetParam(), 5);
  EXPECT_TRUE(r.finished) << GetParam() << " after " << r.frames << " frames";
  EXPECT_EQ(r.wynik, "GET-NEXT-LEVEL");
  EXPECT_GT(r.moves, 0);
  EXPECT_GE(r.points, 0);
  EXPECT_EQ(mainGame.state, TableState::End);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, AutoPlay, ::testing::ValuesIn(shippedLevels()),
                         [](const auto& p) {
                           std::string n = p.param.substr(0, p.param.find('.'));
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

using AutoPlaySeed = AutoPlay;

TEST_F(AutoPlaySeed, SameSeedSamePlay) {
  const auto name = shippedLevels().front();
  auto a = play(name, 42);
  freshWorld();
  auto b = play(name, 42);
  ASSERT_TRUE(a.finished);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.moves, b.moves);
  EXPECT_EQ(a.points, b.points);
  EXPECT_EQ(a.goalsFor, b.goalsFor);
}

// The shipped tips come up over the table as the automatic player plays; none holds it up: each
// is clicked away through the mouse, and the level is played to its end.
TEST_F(AutoPlaySeed, TutorialTipsAreClickedAway) {
  tutorialObj.setup();
  struct Unload {  // the other tests play without tips, whatever happens here
    ~Unload() {
      resetTutorial();
      TProfile::hooks.reloadTutorial = nullptr;
      TProfile::hooks.tipShown = nullptr;
    }
  } unload;
  std::vector<TTutorialTipPtr> seen;
  plat::seedRnd(5);
  auto r = autoPlayLevel("data/levels/" + shippedLevels().front(), kFrameLimit, [&](int) {
    if (tutorialObj.actTip && (seen.empty() || seen.back() != tutorialObj.actTip))
      seen.push_back(tutorialObj.actTip);
  });
  EXPECT_TRUE(r.finished) << r.frames << " frames";
  EXPECT_EQ(r.wynik, "GET-NEXT-LEVEL");
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0]->id, "WELCOME");
  // The pair tip reads the table's pairs and points at two cards of one rank.
  EXPECT_EQ(seen[1]->id, "PAIR");
  EXPECT_EQ(seen[1]->arrows.size(), 2u);
  for (const auto& tip : seen) {
    SCOPED_TRACE(tip->id);
    EXPECT_EQ(tip->erase, 1);
  }
  EXPECT_EQ(currentProfile()->lekcjeTutoriala.size(), seen.size());
}
