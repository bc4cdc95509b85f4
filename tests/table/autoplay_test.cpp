#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "table/autoplayer.h"
#include "table_fixture.h"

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
  EXPECT_EQ(mainGame.state, "END");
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
  SetUp();
  auto b = play(name, 42);
  ASSERT_TRUE(a.finished);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.moves, b.moves);
  EXPECT_EQ(a.points, b.points);
  EXPECT_EQ(a.goalsFor, b.goalsFor);
}
