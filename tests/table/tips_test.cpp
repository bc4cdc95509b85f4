// The context tutorial's tips on the card table: what their arrows point at.

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/graphics.h"
#include "platform/textrec.h"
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

// The pair tip's arrows stay where they were placed: a card of the pair that
// moves later, the pair taken, the other pair taken, and they still point at
// the places the pair's cards had when the arrows were made.
TEST_F(TableTips, ThePairArrowsStayWhereTheyWerePlaced) {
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
    std::vector<std::pair<float, float>> at;
    for (const auto& arrow : tip->arrows) at.emplace_back(arrow->x, arrow->y);
    std::sort(at.begin(), at.end());
    return at;
  };
  const auto placed = pointedAt();
  const auto above = [](const TCardList& pair) {
    return std::vector<std::pair<float, float>>{{pair[0]->dim.x, pair[0]->dim.y - 40},
                                                {pair[1]->dim.x, pair[1]->dim.y - 40}};
  };
  const bool sevensFirst = placed == above(sevens);
  ASSERT_TRUE(sevensFirst || placed == above(nines));
  const TCardList& first = sevensFirst ? sevens : nines;
  const TCardList& other = sevensFirst ? nines : sevens;
  const auto take = [](const TCardList& pair) {
    mainGame.clickCard(pair[0]);
    mainGame.clickCard(pair[1]);
  };

  struct Step {
    const char* what;
    std::function<void()> act;
  } steps[] = {
      {"as made", [] {}},
      {"a card of the pair moved", [&] { first[0]->dim = createSimpleDim(260, 420); }},
      {"the pair taken", [&] { take(first); }},
      {"the other pair taken", [&] { take(other); }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    tutorialObj.update();
    ASSERT_EQ(tutorialObj.actTip, tip);
    EXPECT_EQ(pointedAt(), placed);
    for (const auto& arrow : tip->arrows) EXPECT_EQ(arrow->dA, 1);
  }
}

// A panel over the card table paints the table behind itself, so the table's
// tip is drawn twice in the panel's frame: within the table's picture and once
// more over the panel.
TEST_F(TableTips, APanelOverTheTableDrawsItsTipTwice) {
  mainGame.setup();
  TMainGame::trace = false;
  tutorialObj.setup();
  profile->tutorialOn = 1;
  tutorialObj.ekr = &mainGame;
  tutorialObj.startTutorial("WELCOME");
  const auto tip = tutorialObj.actTip;
  ASSERT_TRUE(tip);
  for (int n = 0; n < 40 && tip->a < 1; ++n) _updateTutorial(&mainGame);
  ASSERT_EQ(tip->a, 1);
  // How often the tip's title is drawn in one picture of the screen.
  const auto titles = [&](TEkran& screen) {
    plat::textrec::enable(true);
    plat::textrec::clear();
    plat::cls();
    screen.draw();
    int n = 0;
    for (const auto& t : plat::textrec::drawing()) n += t.text == tip->title ? 1 : 0;
    plat::textrec::enable(false);
    return n;
  };
  enemyGoal.prepare(nullptr);  // over the card table
  const int once = titles(mainGame);
  ASSERT_GT(once, 0);
  for (TEkran* panel : {static_cast<TEkran*>(&eventPanel), static_cast<TEkran*>(&enemyGoal)}) {
    SCOPED_TRACE(panel->id);
    EXPECT_EQ(titles(*panel), 2 * once);
  }
}
