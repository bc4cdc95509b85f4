#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "case_name.h"
#include "gui/button.h"
#include "gui/guiobject.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/textrec.h"
#include "table_fixture.h"

namespace {

class Decision : public TableTest {
 protected:
  // Each test starts a fresh headless clock: the frame factor must not
  // measure the step back to 0.
  void SetUp() override {
    TableTest::SetUp();
    playerDecision._prepareDelta();
  }

 public:
  // Where a card of the pair test lies.
  enum Place { Up, Down, Deck, DeckCopy, Held, Reserve };

 protected:
  // Puts the ordinary card of that rank and suit there; DeckCopy puts the
  // definition last put anywhere into the deck once more.
  void put(Place place, const char* rank, int suit) {
    const auto data = place == DeckCopy ? last_ : getCardDataByID(idOf(rank, suit));
    last_ = data;
    put(place, data);
  }
  void put(Place place, const TCardDataPtr& data) {
    switch (place) {
      case Up:
      case Down:
        card(data->id, 300, 300, place == Up ? 1 : 0);
        break;
      case Deck:
      case DeckCopy:
        level->deck.push_back(data);
        break;
      case Held: {
        auto c = std::make_shared<TCard>();
        c->cd = data;
        profile->specCards.push_back(c);
        break;
      }
      case Reserve: {
        auto c = std::make_shared<TCard>();
        c->cd = data;
        level->listaRezerwowych.push_back(c);
        break;
      }
    }
  }

  static TGuiObjectPtr widget(const char* id) { return playerDecision.Gui->getItem(id); }

  TCardDataPtr last_;
};

struct PairCase : CaseLabel {
  struct Card {
    int place;
    const char* rank;
    int suit;
  };
  std::vector<Card> cards;
  int pointless;  // shuffleBezSensu
};

}  // namespace

// Which cards keep the reshuffle: every table card whatever its side, the
// deck and the held wild cards count; reserves do not; one definition never
// pairs with itself; the rank name decides, not the suit.
namespace {

// The rows name the places bare; the names stay in here, as the test files
// may be compiled together.
const std::vector<PairCase> kPairTestCases = [] {
  using enum Decision::Place;
  return std::vector<PairCase>{
      {"nothing at all", {}, 1},
      {"ranks all different", {{Up, "7", 1}, {Down, "9", 1}, {Deck, "K", 2}}, 1},
      {"a face-down card and a deck card", {{Up, "2", 1}, {Down, "Q", 1}, {Deck, "Q", 3}}, 0},
      {"two table cards of different suits", {{Up, "5", 1}, {Up, "5", 4}}, 0},
      {"two deck cards", {{Up, "3", 1}, {Deck, "J", 1}, {Deck, "J", 2}}, 0},
      {"a held wild card and a deck card", {{Up, "4", 1}, {Deck, "A", 1}, {Held, "A", 2}}, 0},
      {"a reserve card does not count", {{Up, "8", 1}, {Reserve, "8", 2}}, 1},
      {"copies of one definition in the deck",
       {{Up, "6", 1}, {Deck, "10", 3}, {DeckCopy, "", 0}},
       1},
      {"a table card and a deck card of one definition", {{Down, "K", 4}, {DeckCopy, "", 0}}, 1},
  };
}();

class PairTestOverAllTheLevelsCards : public Decision,
                                      public ::testing::WithParamInterface<PairCase> {};

}  // namespace

TEST_P(PairTestOverAllTheLevelsCards, Case) {
  const auto& c = GetParam();
  for (const auto& k : c.cards) put(static_cast<Place>(k.place), k.rank, k.suit);
  EXPECT_EQ(playerDecision.shuffleBezSensu(), c.pointless) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Decision, PairTestOverAllTheLevelsCards,
                         ::testing::ValuesIn(kPairTestCases), NamedByLabel());

// Equal sequence values do not pair two different rank names.
TEST_F(Decision, OnlyTheRankNamePairs) {
  auto seven = getCardDataByID(idOf("7", 1));
  auto likeSeven = std::make_shared<TCardData>(*seven);
  likeSeven->nazwa = "VII";
  put(Up, seven);
  put(Deck, likeSeven);
  EXPECT_EQ(playerDecision.shuffleBezSensu(), 1);
  likeSeven->nazwa = "7";
  EXPECT_EQ(playerDecision.shuffleBezSensu(), 0);
}

// Pairs are disjoint and found greedily in list order; a definition without
// a partner leaves the list as it was.
TEST_F(Decision, PairsAreDisjointAndGreedy) {
  const auto d = [](const char* rank, int suit) { return getCardDataByID(idOf(rank, suit)); };
  TCardDataList list = {d("7", 1), d("9", 1), d("7", 2), d("7", 3), d("9", 2), d("7", 4)};
  const TCardDataList original = list;
  auto pairs = playerDecision.getPairesList(list);
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0]->cardData1, original[0]);
  EXPECT_EQ(pairs[0]->cardData2, original[2]);
  EXPECT_EQ(pairs[1]->cardData1, original[1]);
  EXPECT_EQ(pairs[1]->cardData2, original[4]);
  EXPECT_EQ(pairs[2]->cardData1, original[3]);
  EXPECT_EQ(pairs[2]->cardData2, original[5]);
  EXPECT_TRUE(list.empty());

  TCardDataList odd = {d("2", 1), d("3", 1), d("2", 2), d("2", 3)};
  EXPECT_EQ(playerDecision.getPairesList(odd).size(), 1u);
  ASSERT_EQ(odd.size(), 2u);
  EXPECT_EQ(odd[0]->id, idOf("3", 1));
  EXPECT_EQ(odd[1]->id, idOf("2", 3));

  TCardDataList alone = {d("4", 1), d("5", 1)};
  EXPECT_EQ(playerDecision.getPaire(alone, alone[0]), nullptr);
  EXPECT_EQ(alone.size(), 2u);
}

// A bonus the profile no longer holds is shown with its count 0 but cannot be
// chosen; a pointless reshuffle is not shown at all, whatever is left.
namespace {

struct ButtonsFollowTheCountersAndThePairTestCase : CaseLabel {
  int reshuffles, retries;
  bool pairLeft;
  int shuffleVisible, shuffleActive, retryActive;
  const char* shuffleCaption;
  const char* retryCaption;
};

const ButtonsFollowTheCountersAndThePairTestCase kButtonsFollowTheCountersAndThePairTestCases[] = {
    {"both left", 2, 1, true, 1, 1, 1, "RESHUFFLE (2 LEFT)", "PLAY AGAIN (1 LEFT)"},
    {"no reshuffle left", 0, 1, true, 1, 0, 1, "RESHUFFLE (0 LEFT)", "PLAY AGAIN (1 LEFT)"},
    {"no retry left", 3, 0, true, 1, 1, 0, "RESHUFFLE (3 LEFT)", "PLAY AGAIN (0 LEFT)"},
    {"both at 0", 0, 0, true, 1, 0, 0, "RESHUFFLE (0 LEFT)", "PLAY AGAIN (0 LEFT)"},
    {"no pair anywhere", 2, 1, false, 0, 0, 1, "RESHUFFLE (2 LEFT)", "PLAY AGAIN (1 LEFT)"},
};

class ButtonsFollowTheCountersAndThePairTest
    : public Decision,
      public ::testing::WithParamInterface<ButtonsFollowTheCountersAndThePairTestCase> {};

}  // namespace

TEST_P(ButtonsFollowTheCountersAndThePairTest, Case) {
  const auto& c = GetParam();
  put(Up, "7", 1);
  put(Deck, c.pairLeft ? "7" : "8", 2);
  profile->CReshuffle = c.reshuffles;
  profile->CRetry = c.retries;
  playerDecision.prepare();
  EXPECT_EQ(widget("shuffle")->_v, c.shuffleVisible) << c.what;
  EXPECT_EQ(widget("shuffle")->_a, c.shuffleActive) << c.what;
  EXPECT_EQ(widget("retry")->_v, 1) << c.what;
  EXPECT_EQ(widget("retry")->_a, c.retryActive) << c.what;
  EXPECT_EQ(widget("end")->_a, 1) << c.what;
  EXPECT_EQ(playerDecision.Gui->getItemAs<TButton>("shuffle")->_txt, c.shuffleCaption) << c.what;
  EXPECT_EQ(playerDecision.Gui->getItemAs<TButton>("retry")->_txt, c.retryCaption) << c.what;
  EXPECT_EQ(playerDecision.wynik, "END") << c.what;
}

INSTANTIATE_TEST_SUITE_P(Decision, ButtonsFollowTheCountersAndThePairTest,
                         ::testing::ValuesIn(kButtonsFollowTheCountersAndThePairTestCases),
                         NamedByLabel());

// The real dialog answered by the automatic player: the end when playing to
// lose or when nothing else can be chosen, a reshuffle while one is offered,
// a retry only while the level is being lost.
namespace {

struct AutomaticPlayerChoicesCase : CaseLabel {
  bool losing;
  int reshuffles, retries;
  bool pairLeft, behind;
  const char* answer;
};

const AutomaticPlayerChoicesCase kAutomaticPlayerChoicesCases[] = {
    {"playing to lose", true, 1, 1, true, true, "END"},
    {"a reshuffle offered", false, 1, 1, true, true, "SHUFFLE"},
    {"no pair: a retry when behind", false, 1, 1, false, true, "RETRY"},
    {"no pair, level not lost: the end", false, 1, 1, false, false, "END"},
    {"both counters at 0", false, 0, 0, true, true, "END"},
};

class AutomaticPlayerChoices : public Decision,
                               public ::testing::WithParamInterface<AutomaticPlayerChoicesCase> {};

}  // namespace

TEST_P(AutomaticPlayerChoices, Case) {
  const auto& c = GetParam();
  input.losing = c.losing;
  put(Up, "7", 1);
  put(Down, c.pairLeft ? "7" : "8", 2);
  profile->CReshuffle = c.reshuffles;
  profile->CRetry = c.retries;
  if (c.behind) level->wynik2 = 1;
  EXPECT_EQ(playerDecision.mainLoop(), c.answer) << c.what;
  EXPECT_EQ(playerDecision.alpha, 0) << c.what;            // faded out before returning
  EXPECT_EQ(profile->CReshuffle, c.reshuffles) << c.what;  // the table spends, not the dialog
}

INSTANTIATE_TEST_SUITE_P(Decision, AutomaticPlayerChoices,
                         ::testing::ValuesIn(kAutomaticPlayerChoicesCases), NamedByLabel());

// A level that hands a retry back on every try (a retry bonus found again)
// must not be retried for ever: two retries a level, then the end; the next
// level has two of its own.
TEST_F(Decision, AutomaticPlayerRetriesALevelTwiceAtMost) {
  input.losing = false;
  put(Up, "7", 1);
  put(Down, "8", 2);
  level->wynik2 = 1;
  profile->CReshuffle = 0;
  for (const char* answer : {"RETRY", "RETRY", "END"}) {
    profile->CRetry = 1;
    EXPECT_EQ(playerDecision.mainLoop(), answer);
  }
  ++profile->levelId;
  EXPECT_EQ(playerDecision.mainLoop(), "RETRY");
}

// The buttons stay live during the fade-out: the last one clicked wins.
TEST_F(Decision, TheLastClickBeforeTheFadeOutWins) {
  autoinput::uninstall();
  put(Up, "7", 1);
  put(Deck, "7", 2);
  int step = 0;
  TAutoInput hand;
  plat::headless::setInputHook([&](int) {
    if (TEkran::inFront() != &playerDecision) return;
    if (step == 0 && playerDecision.alpha == 1) {
      hand.clickWidget(playerDecision, "shuffle");
      step = 1;
    } else if (step == 1 && playerDecision.dAlpha == 0 && playerDecision.alpha > 0.5f) {
      EXPECT_EQ(playerDecision.wynik, "SHUFFLE");
      hand.clickWidget(playerDecision, "end");
      step = 2;
    }
  });
  EXPECT_EQ(playerDecision.mainLoop(), "END");
  EXPECT_EQ(step, 2);
  plat::headless::setInputHook(nullptr);
}

// The level's cards drawn over the dialog are a developer's view: only with
// the marker file and the key M held, never without the marker.
TEST_F(Decision, CardViewNeedsTheDeveloperMarker) {
  namespace fs = std::filesystem;
  const auto dir = fs::temp_directory_path() / ("vantorra-decision-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  card(idOf("A", 2), 530, 400);  // under the dialog's buttons
  playerDecision.prepare();
  playerDecision.alpha = 1;
  ASSERT_TRUE(plat::changeDir(dir.string()));
  const auto frame = [](bool held) {
    plat::headless::Event e;
    e.kind = held ? plat::headless::EventKind::KeyDown : plat::headless::EventKind::KeyUp;
    e.a = 'M';
    plat::headless::post(e);
    // A frame of its own: a key let go reads as held for the rest of the frame it went down in.
    plat::flip();
    plat::cls();
    playerDecision.draw();
    return plat::grabPixmap(480, 380, 100, 60);
  };
  const auto plain = frame(false);
  const auto heldWithout = frame(true);
  plat::saveText("", "cheats.txt");
  const auto markerNotHeld = frame(false);
  const auto heldWith = frame(true);
  frame(false);
  plat::changeDir(std::string(VANTORRA_SOURCE_DIR) + "/game");
  fs::remove_all(dir);
  const auto same = [](const plat::PixmapPtr& a, const plat::PixmapPtr& b) {
    for (int y = 0; y < a->height(); ++y)
      for (int x = 0; x < a->width(); ++x)
        if (a->readPixel(x, y) != b->readPixel(x, y)) return false;
    return true;
  };
  EXPECT_TRUE(same(plain, heldWithout));
  EXPECT_TRUE(same(plain, markerNotHeld));
  EXPECT_FALSE(same(plain, heldWith));
}

// A tutorial tip on the table while the out-of-moves dialog is up: the dialog
// draws the table behind itself, the tip with it, but runs only the table's
// picture, not its update, so its clicks do not take the tip away; the tip
// shows on the table once the dialog has gone.
TEST_F(Decision, ATipIsDrawnWithTheTableBehindTheDialog) {
  mainGame.setup();
  TMainGame::trace = false;
  tutorialObj.setup();
  profile->tutorialOn = 1;
  card(idOf("5", 1), 300, 300);  // no pair, an empty deck, no restore: out of moves
  card(idOf("9", 2), 500, 300);
  profile->CRestore = 0;
  profile->CReshuffle = 0;
  profile->CRetry = 0;
  mainGame.prepare(0);
  tutorialObj.startTutorial("DECK");
  const auto tip = tutorialObj.actTip;
  ASSERT_TRUE(tip);
  plat::textrec::enable(true);
  const auto tipShown = [&] {
    for (const auto& t : plat::textrec::presented())
      if (t.text == tip->title) return true;
    return false;
  };
  enum { Before, Dialog, After } phase = Before;
  bool shownBefore = false, shownWithDialog = false, shownAfter = false, tipKept = true;
  int dialogFrom = 0;  // the frame the table presented before its dialog opened
  plat::headless::setInputHook([&](int frame) {
    TEkran* front = TEkran::inFront();
    if (front == &playerDecision) {
      if (phase == Before) dialogFrom = frame;
      phase = Dialog;
      if (frame > dialogFrom) shownWithDialog = shownWithDialog || tipShown();
    } else if (!front) {
      if (phase == Dialog) {
        phase = After;
        tipKept = tutorialObj.actTip == tip;  // the dialog's clicks did not take it away
      }
      (phase == Before ? shownBefore : shownAfter) |= tipShown();
    }
    if (front) front->autoPlay(input);  // the end of the level, then its summary
  });
  for (int n = 0; n < 600 && mainGame.frame(); ++n) {
  }
  plat::headless::setInputHook(nullptr);
  plat::textrec::enable(false);
  EXPECT_TRUE(shownBefore);
  ASSERT_EQ(phase, After);
  EXPECT_TRUE(shownWithDialog);
  EXPECT_TRUE(tipKept);
  EXPECT_TRUE(shownAfter);
}

// Every widget fades in and stays with the dialog, a choice that cannot be
// taken as much as an offered one: the dialog dims none of its buttons.
TEST_F(Decision, EveryWidgetTakesTheDialogsAlpha) {
  autoinput::uninstall();
  struct Case {
    const char* name;
    bool pairLeft;  // a reshuffle could make a pair: "shuffle" is shown
    int reshuffles, retries;
  } cases[] = {{"both offered", true, 1, 1},
               {"none left of either", true, 0, 0},
               {"no pair, no retry left", false, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    level->cards.clear();
    level->deck.clear();
    put(Up, "7", 1);
    put(c.pairLeft ? Deck : Up, c.pairLeft ? "7" : "8", 2);
    profile->CReshuffle = c.reshuffles;
    profile->CRetry = c.retries;
    TAutoInput hand;
    float worst = 0;  // the widest gap between a widget's alpha and the dialog's
    bool seenFull = false;
    plat::headless::setInputHook([&](int) {
      if (TEkran::inFront() != &playerDecision) return;
      for (const auto& w : playerDecision.Gui->_listaObiektow)
        if (w) worst = std::max(worst, std::abs(w->_alpha - playerDecision.alpha));
      if (playerDecision.alpha < 1 || seenFull) return;
      seenFull = true;
      hand.clickWidget(playerDecision, "end");
    });
    EXPECT_EQ(playerDecision.mainLoop(), "END");
    plat::headless::setInputHook(nullptr);
    EXPECT_TRUE(seenFull);
    EXPECT_EQ(worst, 0.0f);
  }
}
