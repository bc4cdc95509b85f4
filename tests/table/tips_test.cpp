// The context tutorial's tips on the card table: what their arrows point at.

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
