// The context tutorial's tips on the card table: what their arrows point at.

#include <algorithm>
#include <cmath>

#include "platform/graphics.h"
#include "table_fixture.h"
#include "tutorial/arrow.h"

using TableTips = TableTest;

// The "A wild card" tip's arrow points at the player's first wild card where
// it lies in the fan along the bottom edge, not at the deck's spots above it.
TEST_F(TableTips, TheWildCardArrowPointsAtTheFan) {
  mainGame.setup();
  TMainGame::trace = false;
  tutorialObj.setup();
  profile->tutorialOn = 1;
  level->deckX = 790;  // the shipped levels' deck
  level->deckY = 650;
  level->countSpots();
  auto wild = std::make_shared<TCard>();
  wild->cd = getCardDataByID(idOf("K", 1));
  wild->spec = 1;
  wild->side = 1;
  wild->revers = TCard::reversImg[0];
  ASSERT_TRUE(profile->getSpecCardFlyPosition(wild));
  const TDim place = profile->countSpecCardPos(*wild);

  tutorialObj.ekr = &mainGame;
  tutorialObj.startTutorial("WILD-CARD");
  const auto tip = tutorialObj.actTip;
  ASSERT_TRUE(tip);
  for (int n = 0; n < 10 && tip->arrows.empty(); ++n) tutorialObj.update();
  ASSERT_EQ(tip->arrows.size(), 1u);
  const auto& arrow = *tip->arrows[0];
  ASSERT_TRUE(TArrow::img);
  // The arrow's image points up and turns by `rot` clockwise about its middle.
  const float half = static_cast<float>(plat::imageHeight(TArrow::img)) / 2;
  const float rad = arrow.rot * 3.14159265f / 180;
  const float tipX = arrow.x + std::sin(rad) * half, tipY = arrow.y - std::cos(rad) * half;
  const float w = static_cast<float>(plat::imageWidth(TCard::reversImg[0]));
  const float h = static_cast<float>(plat::imageHeight(TCard::reversImg[0]));
  // On the part of the card the window shows.
  EXPECT_GE(tipX, place.x - w / 2);
  EXPECT_LE(tipX, place.x + w / 2);
  EXPECT_GE(tipY, place.y - h / 2);
  EXPECT_LE(tipY, 768);
  for (const auto& s : level->spot) {
    const bool onSpot = std::fabs(tipX - s.x) <= w / 2 && std::fabs(tipY - s.y) <= h / 2;
    EXPECT_FALSE(onSpot) << "a deck spot at " << s.x << ", " << s.y;
  }
}

// The pair tip's arrows point at a pair the player can still take: when the
// player takes that pair while the tip is up, they move to the pair left,
// and fade once no pair is left to point at.
TEST_F(TableTips, ThePairArrowsLeaveAPairThePlayerTakes) {
  mainGame.setup();
  TMainGame::trace = false;
  tutorialObj.setup();
  profile->tutorialOn = 1;
  const TCardList sevens = {card(idOf("7", 1), 200, 300), card(idOf("7", 2), 400, 300)};
  const TCardList nines = {card(idOf("9", 1), 600, 300), card(idOf("9", 2), 800, 300)};
  tutorialObj.ekr = &mainGame;
  tutorialObj.startTutorial("PAIR");
  const auto tip = tutorialObj.actTip;
  ASSERT_TRUE(tip);
  for (int n = 0; n < 10 && tip->arrows.empty(); ++n) tutorialObj.update();
  ASSERT_EQ(tip->arrows.size(), 2u);
  // The places the arrows point at, left to right.
  const auto pointedAt = [&] {
    std::vector<float> xs;
    for (const auto& arrow : tip->arrows) xs.push_back(arrow->x);
    std::sort(xs.begin(), xs.end());
    return xs;
  };
  const auto placesOf = [](const TCardList& pair) {
    return std::vector<float>{pair[0]->dim.x, pair[1]->dim.x};
  };
  const bool sevensFirst = pointedAt() == placesOf(sevens);
  ASSERT_TRUE(sevensFirst || pointedAt() == placesOf(nines));
  const TCardList& first = sevensFirst ? sevens : nines;
  const TCardList& other = sevensFirst ? nines : sevens;

  struct Step {
    const TCardList* taken;
    std::vector<float> pointed;  // where the arrows then point
    float shown;                 // their fade target
  } steps[] = {{nullptr, placesOf(first), 1}, {&first, placesOf(other), 1}, {&other, {}, 0}};
  for (const auto& step : steps) {
    if (step.taken) {
      mainGame.clickCard((*step.taken)[0]);
      mainGame.clickCard((*step.taken)[1]);
    }
    tutorialObj.update();
    ASSERT_EQ(tutorialObj.actTip, tip);
    if (!step.pointed.empty()) {
      EXPECT_EQ(pointedAt(), step.pointed);
    }
    for (const auto& arrow : tip->arrows) EXPECT_EQ(arrow->dA, step.shown);
  }
}
