#include <algorithm>
#include <set>
#include <utility>

#include "case_name.h"
#include "effects_fixture.h"

namespace {

class Bows : public EffectsTest {
 protected:
  // Frames of the bow list and the particles, the clock moving 16 ms a
  // frame, until the list is empty (at most `limit` frames); the frames taken.
  int runBows(int limit = 200) {
    int frames = 0;
    while (!bows.empty() && frames < limit) {
      plat::delay(16);
      for (const auto& bow : TBonusBowList(bows)) bow->update();
      _updateParticles(nullptr);
      ++frames;
    }
    return frames;
  }
};

}  // namespace

// The points are paid only when the trail arrives, about 0.8 s later; each
// bow of a pair pays its own share, once.
TEST_F(Bows, AScoreBowPaysItsPointsWhenItEnds) {
  const int t0 = plat::millisecs();
  auto first = createScoreBow(300, 400, 923, 65, &bows, 25);
  createScoreBow(500, 400, 923, 65, &bows, 12);
  EXPECT_TRUE(paid.empty());
  ASSERT_EQ(bows.size(), 2u);
  first->update();  // the first update builds the road and may emit at once
  EXPECT_EQ(first->lista.size(), 68u);
  EXPECT_FALSE(particlesList.empty());
  for (int pays : {25, 37}) {
    int ms = 0;
    while (paidTotal() < pays && plat::millisecs() - t0 < 3000) {
      plat::delay(16);
      ms = plat::millisecs() - t0;
      for (const auto& bow : TBonusBowList(bows)) bow->update();
    }
    EXPECT_EQ(paidTotal(), pays);
    EXPECT_GT(ms, 800);
    EXPECT_LT(ms, 900);
  }
  EXPECT_EQ(paid, (std::vector<int>{25, 12}));
  EXPECT_TRUE(bonuses().empty());
  EXPECT_TRUE(bows.empty());
}

// A bow nobody updates does not end; the first update after a pause lets
// every emitter past its end emit once more and leave, and the bow pays.
TEST_F(Bows, AfterAPauseABowPaysInItsFirstUpdate) {
  auto bow = createScoreBow(300, 400, 923, 65, &bows, 25);
  bow->update();
  const size_t before = particlesList.size();
  plat::delay(2000);
  EXPECT_TRUE(paid.empty());
  bow->update();
  EXPECT_EQ(paid, std::vector<int>{25});
  EXPECT_TRUE(bows.empty());
  EXPECT_TRUE(bow->lista.empty());
  EXPECT_EQ(particlesList.size(), before + 68);  // one last spark from every emitter
}

// An emitter works from its start time, emits again only more than its
// interval after the last emission and leaves in the first update past its
// end, emitting once more in it; a kind it does not know emits nothing.
namespace {

struct EmittersEmitOnTheirIntervalUntilTheirEndCase : CaseLabel {
  int typ;
  int perEmission;
};

const EmittersEmitOnTheirIntervalUntilTheirEndCase
    kEmittersEmitOnTheirIntervalUntilTheirEndCases[] = {
        {"sparks, two a time", emitterkind::sparks, 2},
        {"balls", emitterkind::balls, 1},
        {"green sparks", emitterkind::greenSparks, 1},
        {"an unknown kind emits nothing", 4, 0}};

class EmittersEmitOnTheirIntervalUntilTheirEnd
    : public Bows,
      public ::testing::WithParamInterface<EmittersEmitOnTheirIntervalUntilTheirEndCase> {};

}  // namespace

TEST_P(EmittersEmitOnTheirIntervalUntilTheirEnd, Case) {
  const auto& c = GetParam();
  TEmitterList list;
  const int t0 = plat::millisecs();
  auto e = createEmitter(c.typ, 10, 20, 0, 50, 300, std::nullopt, &list);
  // (ms after t0, emissions so far, still in the list)
  const int steps[][3] = {{0, 1, 1},   {40, 1, 1},  {50, 1, 1},  {51, 2, 1},
                          {100, 2, 1}, {102, 3, 1}, {300, 4, 1}, {301, 4, 0}};
  for (const auto& s : steps) {
    at(t0, s[0]);
    _updateEmitters(&list);
    EXPECT_EQ(particlesList.size(), static_cast<size_t>(s[1] * c.perEmission)) << s[0];
    EXPECT_EQ(list.size(), static_cast<size_t>(s[2])) << s[0];
  }
}

INSTANTIATE_TEST_SUITE_P(Bows, EmittersEmitOnTheirIntervalUntilTheirEnd,
                         ::testing::ValuesIn(kEmittersEmitOnTheirIntervalUntilTheirEndCases),
                         NamedByLabel());

TEST_F(Bows, TheClockBowEndsWithOneKickAndPaysNothing) {
  std::set<std::pair<float, float>> controls;
  for (int i = 0; i < 20; ++i) {
    auto bow = createClockBow(524, 688, 370, 724, &bows);
    controls.insert({bow->mx, bow->my});
    EXPECT_EQ(bow->pass, 1);
    particlesList.clear();
    runBows();
    const auto kicks = std::count_if(particlesList.begin(), particlesList.end(),
                                     [](const auto& p) { return p->n == 7; });
    EXPECT_EQ(kicks, 1);
    const auto kick = std::find_if(particlesList.begin(), particlesList.end(),
                                   [](const auto& p) { return p->n == 7; });
    ASSERT_NE(kick, particlesList.end());
    EXPECT_EQ((*kick)->x, 370);
    EXPECT_EQ((*kick)->y, 724);
  }
  const std::set<std::pair<float, float>> expected = {{1.1f * 370, 688 - 0.2f * 688},
                                                      {524 - 0.2f * 524, 1.1f * 724}};
  EXPECT_EQ(controls, expected);
  EXPECT_TRUE(paid.empty());
  EXPECT_TRUE(bonuses().empty());
}

TEST_F(Bows, ABonusBowCreditsItsTypeWhenItEnds) {
  createBonusBow(300, 300, 77, 748, &bows, 2);
  bows.front()->update();
  EXPECT_TRUE(bonuses().empty());
  runBows();
  EXPECT_EQ(bonuses(), std::vector<int>{2});
  EXPECT_TRUE(paid.empty());
}

// 101 balls along the curve, the last at the end point; only the last one
// credits the bonus, when it dies.
TEST_F(Bows, ABallBowCreditsOneBonusWithItsLastBall) {
  createBallBow(600, 300, 77, 748, 2);
  ASSERT_EQ(particlesList.size(), 101u);
  const auto last = particlesList.back();
  EXPECT_EQ(last->giveBonusC, 2);
  EXPECT_EQ(std::count_if(particlesList.begin(), particlesList.end(),
                          [](const auto& p) { return p->giveBonusC != 0; }),
            1);
  EXPECT_NEAR(last->x, 77, 5);
  EXPECT_NEAR(last->y, 748, 5);
  EXPECT_EQ(last->startTime - particlesList.front()->startTime, 500);
  int frames = 0;
  while (!particlesList.empty() && frames++ < 200) {
    plat::delay(16);
    _updateParticles(nullptr);
    if (particlesList.size() == 1) {
      EXPECT_TRUE(bonuses().empty());
    }
  }
  EXPECT_EQ(bonuses(), std::vector<int>{2});
}
