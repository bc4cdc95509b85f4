#include <algorithm>
#include <vector>

#include "minigame_fixture.h"

namespace {

// A card whose landing only counts itself, to watch the turn's timing.
struct CountingCard : TFlipCard {
  CountingCard() : TFlipCard(findBall) {}
  void _update_check() override {
    ++landings;
    state = FlipState::Lie;
  }
  int landings = 0;
};

using FlipCardTest = MiniGameTest;

// Half a turn takes 13 frames at delta 1 and the landing runs in the frame
// after the card is back at full width; a large delta jumps each half in one
// frame. Either way the card lands once and then lies for good.
TEST_F(FlipCardTest, TurnsOverAndLandsOnce) {
  struct Case {
    float delta;
    int landingFrame;
  } cases[] = {{1, 27}, {20, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delta);
    delta = c.delta;
    CountingCard card;
    card.state = FlipState::Show;
    int landedAt = 0;
    for (int frame = 1; frame <= 60; ++frame) {
      card.update();
      if (card.landings == 1 && landedAt == 0) landedAt = frame;
      if (frame == 14 && c.delta == 1) {
        EXPECT_EQ(card.side, 1);  // the face shows once edge-on
      }
    }
    EXPECT_EQ(landedAt, c.landingFrame);
    EXPECT_EQ(card.landings, 1);
    EXPECT_EQ(card.state, FlipState::Lie);
    EXPECT_EQ(card.sx, 1);
  }
}

// Only an idle card under the mouse may be picked; a turning or face-up one never.
TEST_F(FlipCardTest, OnlyAnIdleCardUnderTheMouseIsPickable) {
  CountingCard card;
  card.x = 100;
  card.y = 200;
  card.countDims();
  EXPECT_EQ(card.xC, 100 + card.w / 2);
  plat::moveMouse(static_cast<int>(card.x + card.w),
                  static_cast<int>(card.y));  // the right edge counts
  plat::pollSystem();
  mouse.update();
  EXPECT_EQ(card._updateOver(), 1);
  for (FlipState state : {FlipState::Show, FlipState::ShowSide, FlipState::Lie}) {
    card.state = state;
    EXPECT_EQ(card._updateOver(), 0) << state;
  }
  card.state = FlipState::None;
  plat::moveMouse(static_cast<int>(card.x + card.w + 1), static_cast<int>(card.y));
  plat::pollSystem();
  mouse.update();
  EXPECT_EQ(card._updateOver(), 0);
}

// Clicks, through the real mouse, the first idle card (row order) whose
// face is the next of `faces`, once every card has settled.
std::function<void()> picker(TFlipCardGame& game, std::vector<int> faces) {
  auto next = std::make_shared<size_t>(0);
  return [&game, faces, next] {
    for (TFlipCard* card : game.cards())
      if (!card->settled()) return;
    if (*next >= faces.size() || game.dAlpha != 1) return;
    for (TFlipCard* card : game.cards())
      if (card->idle() && card->t == faces[*next]) {
        ++*next;
        plat::headless::postMove(static_cast<int>(card->xC), static_cast<int>(card->yC));
        plat::headless::postClick(1);
        return;
      }
  };
}

// The ball with any pick wins, the fifth included; five picks without it
// lose; the outcome is shown once either way.
TEST_F(FlipCardTest, FindTheBallWinsAndLoses) {
  struct Case {
    const char* name;
    std::vector<int> faces;
    int result;
    int picksLeft;
  } cases[] = {
      {"ball first", {1}, 1, 4},
      {"ball with the fifth pick", {0, 0, 0, 0, 1}, 1, 0},
      {"five empty picks", {0, 0, 0, 0, 0}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    popUps = 0;
    hand(findBall, picker(findBall, c.faces));
    EXPECT_EQ(findBall.mainLoop(), c.result);
    EXPECT_EQ(findBall.foundBall, c.result);
    EXPECT_EQ(findBall.liczba, c.picksLeft);
    EXPECT_EQ(popUps, 1);
    int ball = 0, score = 0;
    for (TFlipCard* card : findBall.cards()) {
      ball += card->t == 1;
      score += card->t == 2;
    }
    EXPECT_EQ(ball, 1);
    EXPECT_GE(score, 1);
    EXPECT_LE(score, 3);
  }
}

// A score card bursts sparks where it lies and spends a pick like any other.
TEST_F(FlipCardTest, AScoreCardBurstsWithoutChangingTheGame) {
  size_t sparks = 0;
  auto pick = picker(findBall, {2, 1});
  hand(findBall, [&] {
    sparks = std::max(sparks, particlesList.size());
    pick();
  });
  EXPECT_EQ(findBall.mainLoop(), 1);
  EXPECT_EQ(findBall.liczba, 3);
  EXPECT_EQ(sparks, 120u);
}

// Clicks between cards or on a card already face-up spend no pick.
TEST_F(FlipCardTest, AClickOffAnIdleCardSpendsNoPick) {
  findBall.prepare();
  TFlipCard* first = findBall.cards().front();
  const auto clickAt = [](float x, float y) {
    plat::headless::postMove(static_cast<int>(x), static_cast<int>(y));
    plat::headless::postClick(1);
    plat::flip();
    findBall.update();
  };
  clickAt(first->x + first->w + 5, first->yC);  // in the gap
  EXPECT_EQ(findBall.liczba, 5);
  clickAt(first->xC, first->yC);
  EXPECT_EQ(findBall.liczba, 4);
  EXPECT_EQ(first->state, FlipState::Show);
  clickAt(first->xC, first->yC);  // turning already
  EXPECT_EQ(findBall.liczba, 4);
}

// The ball and both players, in any order, win, even with the seventh pick;
// any two of them, or seven picks without all three, lose.
TEST_F(FlipCardTest, FreeKickWinsOnlyWithAllThree) {
  struct Case {
    const char* name;
    std::vector<int> faces;
    int result;
  } cases[] = {
      {"ball, players", {1, 2, 3}, 1},
      {"players, then the ball on the seventh pick", {3, 0, 0, 2, 0, 0, 1}, 1},
      {"ball and one player", {1, 2, 0, 0, 0, 0, 0}, 0},
      {"both players, no ball", {2, 3, 0, 0, 0, 0, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    popUps = 0;
    hand(find3Cards, picker(find3Cards, c.faces));
    EXPECT_EQ(find3Cards.mainLoop(), c.result);
    EXPECT_EQ(find3Cards.udaloSie(), c.result);
    EXPECT_EQ(popUps, 1);
    std::vector<int> count(4);
    for (TFlipCard* card : find3Cards.cards()) ++count[static_cast<size_t>(card->t)];
    EXPECT_EQ(count, (std::vector<int>{7, 1, 1, 1}));
  }
}

// The automatic player turns the wanted cards, or, told to lose, only the others.
TEST_F(FlipCardTest, TheAutomaticPlayerWinsOrLosesOnPurpose) {
  for (TFlipCardGame* game :
       {static_cast<TFlipCardGame*>(&findBall), static_cast<TFlipCardGame*>(&find3Cards)}) {
    for (bool losing : {false, true}) {
      SCOPED_TRACE(game->id + (losing ? " losing" : " winning"));
      TAutoInput input;
      input.losing = losing;
      input.seed = 3;
      autoinput::install(input);
      EXPECT_EQ(game->mainLoop(), losing ? 0 : 1);
      autoinput::uninstall();
    }
  }
}

}  // namespace
