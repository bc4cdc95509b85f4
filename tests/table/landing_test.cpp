// Where and how cards land after the table's long motions (the reshuffle, a
// deal from the deck, the fly-out at a level's end) whatever the frame times:
// a machine that stalls for half a second in the middle of a flight must not
// turn a card onto the wrong face.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "table_fixture.h"

namespace {

class Landing : public TableTest {
 protected:
  static constexpr int kNormalMs = 17;

  // One frame of the table's cards with the clock moving `ms` milliseconds
  // and the frame factor taken from the clock, as in play.
  void frame(int ms) {
    plat::delay(ms);
    moveCards();
  }

  // Frames until `done` answers true (at most 2000): every frame 17 ms long
  // except frame `late`, which takes `lateMs` (every frame does when `late`
  // is -1). Answers the number of frames run.
  int runUntil(const std::function<bool()>& done, int late = -2, int lateMs = kNormalMs) {
    deltaTime.Update();
    int n = 0;
    for (; n < 2000 && !done(); ++n) frame(late == -1 || n == late ? lateMs : kNormalMs);
    return n;
  }

  // A fresh level for one run: the six slots of `layoutOfSix`, faces dealt.
  TCardList freshLayout() {
    level = std::make_shared<TLevel>();
    level->countSpots();
    mainGame.setLevel(level, match);
    mainGame._shuffle = 0;
    auto cards = layoutOfSix();
    level->checkCards(1);
    return cards;
  }

  // Whether the reshuffle is over and every card rests.
  bool settled() const {
    if (mainGame._shuffle != 0) return false;
    for (const auto& c : level->cards)
      if (c->state != CardState::None) return false;
    return true;
  }

  // Every late frame to try: each length on every frame of the motion as it
  // runs at 60 Hz, and each length on all frames.
  template <class Run>
  void everyLateFrame(int normalFrames, Run run) {
    for (int ms : {50, 100, 500})
      for (int late = -1; late <= normalFrames; ++late) run(late, ms);
  }
};

std::string where(int late, int ms) {
  return std::to_string(ms) + " ms " +
         (late < 0 ? "every frame" : "at frame " + std::to_string(late));
}

}  // namespace

// After a reshuffle every table card shows the face its new slot gives it
// (covered: its back; uncovered: its face), however long any frame of the
// flights out and back took.
TEST_F(Landing, ReshuffledCardsLandOnTheFaceTheirSlotGives) {
  const auto settled = [this] { return this->settled(); };
  freshLayout();
  profile->CReshuffle = 1;
  mainGame.shuffle();
  const int normal = runUntil(settled);
  ASSERT_LT(normal, 2000);

  std::vector<std::string> wrong;
  everyLateFrame(normal, [&](int late, int ms) {
    freshLayout();
    profile->CReshuffle = 1;
    mainGame.shuffle();
    if (runUntil(settled, late, ms) >= 2000) {
      wrong.push_back(where(late, ms) + ": never settles");
      return;
    }
    std::vector<int> landed;
    for (const auto& c : level->cards) landed.push_back(c->side);
    level->checkCards(1);  // the faces the heap gives the cards where they lie
    int faceUp = 0;
    for (size_t i = 0; i < landed.size(); ++i) {
      faceUp += landed[i];
      if (landed[i] != level->cards[i]->side)
        wrong.push_back(where(late, ms) + ": card " + std::to_string(level->cards[i]->numer) +
                        " landed " + (landed[i] != 0 ? "face up" : "face down"));
    }
    // Slots 1 and 2 overlap: one card lies covered, the other five in view.
    if (faceUp != 5) wrong.push_back(where(late, ms) + ": " + std::to_string(faceUp) + " face up");
  });
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " faults, the first: " << wrong.front();
}

// A card dealt from the deck lands face up on its spot, however long any
// frame of its flight took.
TEST_F(Landing, ADealtCardLandsFaceUpOnItsSpot) {
  TCardPtr dealt;
  const auto deal = [&] {
    freshLayout();
    level->deck = {getCardDataByID(idOf("9", 2))};
    mainGame.giveDeckCard();
    dealt = level->cards.back();
  };
  const auto landed = [&] { return dealt->state == CardState::Normal; };
  deal();
  ASSERT_EQ(dealt->helpDeck, 1);
  const int normal = runUntil(landed);
  ASSERT_LT(normal, 2000);
  const TDim spot = dealt->dim;

  std::vector<std::string> wrong;
  everyLateFrame(normal, [&](int late, int ms) {
    deal();
    if (runUntil(landed, late, ms) >= 2000) {
      wrong.push_back(where(late, ms) + ": never lands");
      return;
    }
    if (dealt->side != 1 || dealt->sx != 1) wrong.push_back(where(late, ms) + ": not face up");
    if (dealt->dim.x != spot.x || dealt->dim.y != spot.y)
      wrong.push_back(where(late, ms) + ": off its spot");
  });
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " faults, the first: " << wrong.front();
}

// At a won level's end every card flies off the top-left corner and stops
// there face up, however long any frame of the flights took.
TEST_F(Landing, FlownOutCardsStopOffScreenFaceUp) {
  const auto flyOut = [&] {
    freshLayout();
    int k = 0;
    for (const auto& c : level->cards) c->flyOut(10 * ++k);
  };
  const auto gone = [&] {
    for (const auto& c : level->cards)
      if (c->state != CardState::None) return false;
    return true;
  };
  flyOut();
  const int normal = runUntil(gone);
  ASSERT_LT(normal, 2000);

  std::vector<std::string> wrong;
  everyLateFrame(normal, [&](int late, int ms) {
    flyOut();
    if (runUntil(gone, late, ms) >= 2000) {
      wrong.push_back(where(late, ms) + ": never stops");
      return;
    }
    for (const auto& c : level->cards)
      if (c->side != 1 || c->dim.x != -200 || c->dim.y != -200)
        wrong.push_back(where(late, ms) + ": card " + std::to_string(c->numer) + " wrong");
  });
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " faults, the first: " << wrong.front();
}

// A match event that takes the deck's top cards away makes them wait on the
// table before they fly off; a reshuffle pressed meanwhile leaves them to go
// and deals only the deck that is left.
TEST_F(Landing, AReshuffleLeavesTheCardsAnEventTakesFromTheDeck) {
  const auto settled = [this] { return this->settled(); };
  for (int after : {0, 5, 30}) {
    SCOPED_TRACE("reshuffle " + std::to_string(after) + " frames after the event");
    freshLayout();
    TCardDataList deck;
    for (const char* rank : {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J"})
      deck.push_back(getCardDataByID(idOf(rank, 3)));
    level->deck = deck;
    mainGame.eraseDeckCards(4);
    const TCardDataList taken(deck.end() - 4, deck.end());
    ASSERT_EQ(level->deck.size(), 6u);
    for (int i = 0; i < after; ++i) frame(kNormalMs);
    profile->CReshuffle = 1;
    mainGame.shuffle();
    ASSERT_LT(runUntil(settled), 2000);
    for (int i = 0; i < 200; ++i) frame(kNormalMs);  // the taken cards have gone by now

    EXPECT_EQ(level->deck.size(), 6u);
    for (const auto& entry : taken)
      EXPECT_EQ(std::count(level->deck.begin(), level->deck.end(), entry), 0) << entry->nazwa;
    for (const auto& c : level->cards) EXPECT_EQ(c->helpDeck, 0);
    EXPECT_EQ(level->cards.size(), 6u);
  }
}
