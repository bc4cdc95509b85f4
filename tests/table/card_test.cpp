/*
 * Pins how a table card gets its side, what covers it, when the mouse is over it and what a copy
 * keeps. The Uncovering tests take their cards from cardAt, which places them by their centre;
 * check then sets a card's side from the other cards in the list, and update carries a started
 * flip to its end. The hover test sets the shared mouse position before each call.
 */
#include <gtest/gtest.h>

#include "game_data.h"
#include "gui/mouse.h"

using Uncovering = GameData;

TEST_F(Uncovering, OnlyALaterIdleCardCovers) {
  struct Case {
    CardState upperState;
    int lowerSide;  // after the face-up test
    int upperSide;  // erase states and the deal flight keep their side
  } cases[] = {
      {CardState::None, 0, 1},     {CardState::Normal, 0, 1},   {CardState::Show, 0, 1},
      {CardState::Shuffle1, 0, 1}, {CardState::Erase, 1, 0},    {CardState::EraseSpec, 1, 1},
      {CardState::Erase1, 1, 0},   {CardState::Erase4, 1, 0},   {CardState::Move, 1, 0},
      {CardState::MoveShow, 1, 1}, {CardState::MoveBack, 1, 1}, {CardState::MoveToDeck, 1, 1}};
  for (const auto& c : cases) {
    auto lower = cardAt(5, 300, 300);
    auto upper = cardAt(6, 330, 340);
    upper->state = c.upperState;
    TCardList cards{lower, upper};
    // The 1 asks for an instant turn, so the sides can be read without running update. Both cards
    // start face down: under an upper card in Erase, lower goes to 1 while upper stays at 0.
    for (const auto& card : cards) card->check(cards, 1);
    EXPECT_EQ(lower->side, c.lowerSide) << c.upperState;
    EXPECT_EQ(upper->side, c.upperSide) << c.upperState;
  }
}

TEST_F(Uncovering, FacesFollowTheHeap) {
  auto lower = cardAt(5, 300, 300);
  auto upper = cardAt(6, 300, 360);
  TCardList cards{lower, upper};

  lower->side = 1;  // a covered face-up card turns face down at once
  lower->check(cards, 0);
  EXPECT_EQ(lower->side, 0);
  EXPECT_EQ(lower->state, CardState::None);

  TCardList alone{lower};  // uncovered, not instant: it starts turning over
  lower->check(alone, 0);
  EXPECT_EQ(lower->side, 0);
  EXPECT_EQ(lower->state, CardState::Show);
  // The bound of 20 updates lets a flip that never ends fail below instead of hanging the run.
  for (int i = 0; i < 20 && lower->state == CardState::Show; ++i) lower->update();
  EXPECT_EQ(lower->state, CardState::Normal);
  EXPECT_EQ(lower->side, 1);
  EXPECT_FLOAT_EQ(lower->sx, 1);

  auto dealt = cardAt(7, 300, 300);  // in flight it keeps its side
  dealt->state = CardState::Move;
  // Nothing in the list can cover dealt through its own place in it; stranger below has the same
  // position and does turn, so the 0 here comes from the Move state.
  dealt->check(cards, 1);
  EXPECT_EQ(dealt->side, 0);

  auto stranger = cardAt(8, 300, 300);  // not in the list: uncovered
  stranger->check(cards, 1);
  EXPECT_EQ(stranger->side, 1);
}

TEST_F(Uncovering, ShapesDecideNotRectangles) {
  // A card is 72 by 100 px. At dx 80 two upright cards miss, as their half widths add up to 36 +
  // 36 = 72, but an upper card turned by 90 reaches 50 px sideways, and 36 + 50 = 86 closes the
  // distance.
  struct Case {
    float dx, dy, upperRot;
    bool covered;
  } cases[] = {
      {80, 0, 0, false},   // side by side, 8 px apart
      {70, 0, 0, true},    // overlapping edges
      {80, 0, 90, true},   // turned across: the long side reaches over
      {71, 99, 0, false},  // only the transparent round corners meet
      {66, 94, 0, true},   // the corners' solid parts meet
      {0, 149, 0, false},
  };
  for (const auto& c : cases) {
    auto lower = cardAt(5, 300, 300);
    auto upper = cardAt(6, 300 + c.dx, 300 + c.dy, c.upperRot);
    // Drawn at this scale the card is only 72 * 0.05 = 3.6 px wide, so the row with dx 70 fails if
    // collideCards takes sx into account.
    upper->sx = 0.05f;  // mid-flip: the whole shape still covers
    EXPECT_EQ(collideCards(*lower, *upper) == 1, c.covered)
        << c.dx << "," << c.dy << " rot " << c.upperRot;
  }
}

TEST_F(Uncovering, HoverNeedsAnIdleFaceUpCardUnderThePoint) {
  auto card = cardAt(5, 200, 200);
  card->side = 1;
  struct Case {
    int mx, my;
    CardState state;
    int side;
    int over;
  } cases[] = {
      {200, 200, CardState::None, 1, 1},   {200, 200, CardState::Normal, 1, 1},
      {200, 200, CardState::PullUp, 1, 1}, {200, 200, CardState::Show, 1, 0},
      {200, 200, CardState::Move, 1, 0},   {200, 200, CardState::None, 0, 0},
      {164, 150, CardState::None, 1, 0},  // the transparent top-left corner
      {167, 153, CardState::None, 1, 1},   {240, 200, CardState::None, 1, 0},
  };
  for (const auto& c : cases) {
    mouse.x = c.mx;
    mouse.y = c.my;
    card->state = c.state;
    card->side = c.side;
    // Starting from 1, a row that expects 0 passes only if updateOVER clears the flag as well as
    // returning 0.
    card->over = 1;
    EXPECT_EQ(card->updateOVER(1), c.over) << c.mx << "," << c.my << " " << c.state;
    EXPECT_EQ(card->over, c.over);
  }
  card->state = CardState::Erase;  // an erased card leaves its flag alone
  card->over = 1;
  mouse.x = 999;
  EXPECT_EQ(card->updateOVER(1), 0);
  EXPECT_EQ(card->over, 1);

  card->state =
      CardState::None;  // a card in the middle of a flip is hovered only where it is drawn
  // The drawn width is 72 * 0.2 = 14.4 px, about 7 px each side of x 200: 225 misses, though a
  // full card would reach it, and 203 hits.
  card->sx = 0.2f;
  mouse.x = 225;
  mouse.y = 200;
  EXPECT_EQ(card->updateOVER(1), 0);
  mouse.x = 203;
  EXPECT_EQ(card->updateOVER(1), 1);
}

TEST(FlipAngle, CountXSCaleBYRot) {
  // The scale is linear, not a cosine: 45 gives 1 - 45 / 90 = 0.5. Angles wrap at 360, so 450 acts
  // as 90 and -90 as 270. Edge-on, the scale is 0 and the side is still the one being left: 1 at
  // 90, 0 at 270.
  struct Case {
    float angle;
    int side;
    float scale;
  } cases[] = {{0, 1, 1},      {360, 1, 1},    {720, 1, 1}, {90, 1, 0},     {180, 0, 1},
               {270, 0, 0},    {450, 1, 0},    {-90, 0, 0}, {135, 0, 0.5f}, {45, 1, 0.5f},
               {225, 0, 0.5f}, {315, 1, 0.5f}, {-360, 1, 1}};
  for (const auto& c : cases) {
    TCard card;
    // The call also writes the card's side, so it must come before the side is read.
    EXPECT_NEAR(card.countXSCaleBYRot(c.angle, 0), c.scale, 1e-5) << c.angle;
    EXPECT_EQ(card.side, c.side) << c.angle;
  }
}

TEST(CardCopy, CopyTruncatesThePlaceAndPointsBack) {
  auto card = std::make_shared<TCard>();
  card->dim.x = 100.7f;
  card->dim.y = -20.6f;
  card->bonusC = 3;
  card->state = CardState::Normal;
  card->subCards.push_back(std::make_shared<TCard>());
  // Truncation goes toward zero: -20.6 becomes -20, where rounding down would give -21.
  auto copy = copyCard(card);
  EXPECT_EQ(copy->dim.x, 100);
  EXPECT_EQ(copy->dim.y, -20);
  EXPECT_EQ(copy->bonusC, 3);
  EXPECT_EQ(copy->state, CardState::Normal);
  EXPECT_TRUE(copy->subCards.empty());
  EXPECT_EQ(copy->copyOf.lock(), card);
  TCard fresh;
  EXPECT_EQ(fresh.dim.x, -250);
  EXPECT_EQ(fresh.side, 0);
}

// The words the traces and the debug overlay print for a card's states.
TEST(CardStateNames, AreTheGameWords) {
  // The spelling follows no single pattern, so a word cannot be derived from its state: ERASE-1
  // has a hyphen, SHUFFLE1 has none.
  const std::pair<CardState, std::string_view> cases[] = {
      {CardState::None, ""},
      {CardState::Normal, "NORMAL"},
      {CardState::Lie, "LIE"},
      {CardState::Show, "SHOW"},
      {CardState::Move, "MOVE"},
      {CardState::MoveShow, "MOVE-SHOW"},
      {CardState::MoveBack, "MOVE-BACK"},
      {CardState::MoveBackToDeck, "MOVE-BACK-TO-DECK"},
      {CardState::MoveToDeck, "MOVE-TO-DECK"},
      {CardState::Erase, "ERASE"},
      {CardState::Erase1, "ERASE-1"},
      {CardState::Erase2, "ERASE-2"},
      {CardState::Erase3, "ERASE-3"},
      {CardState::Erase4, "ERASE-4"},
      {CardState::EraseSpec, "ERASE-SPEC"},
      {CardState::Destroy, "DESTROY"},
      {CardState::Rezerwa, "REZERWA"},
      {CardState::FlyOut, "FLY-OUT"},
      {CardState::Shuffle1, "SHUFFLE1"},
      {CardState::Shuffle2, "SHUFFLE2"},
      {CardState::Shuffle3, "SHUFFLE3"},
      {CardState::FlyOff, "FLY-OFF"},
      {CardState::FlyPrepare, "FLY-PREPARE"},
      {CardState::FlyToSpecCards, "FLY-TO-SPEC-CARDS"},
      {CardState::HideDown, "HIDE-DOWN"},
      {CardState::PullUp, "PULL-UP"},
      {CardState::PullDown, "PULL-DOWN"},
  };
  for (const auto& [state, word] : cases) EXPECT_EQ(name(state), word);
  EXPECT_TRUE(cardstate::isMove(CardState::MoveBackToDeck));
  EXPECT_FALSE(cardstate::isMove(CardState::Shuffle1));
  EXPECT_TRUE(cardstate::isFly(CardState::FlyToSpecCards));
  EXPECT_FALSE(cardstate::isFly(CardState::Show));
}
