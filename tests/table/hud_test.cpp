#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../platform/temp_dir.h"
#include "case_name.h"
#include "levels/worldcup.h"
#include "platform/textrec.h"
#include "table_fixture.h"

using Hud = TableTest;

namespace {

struct ClockCase : CaseLabel {
  int meczID, faza, levelId;
  int counter;  // cards the level began with
  int left;     // playable cards on the table now
  std::string clock;
};

class MatchClock : public TableTest, public ::testing::WithParamInterface<ClockCase> {};

}  // namespace

// The match clock: each level's share of the match, by phase and level
// number, from the share of its playable cards cleared.
TEST_P(MatchClock, ShowsTheLevelsShareOfTheMatch) {
  const auto& c = GetParam();
  profile->meczID = c.meczID;
  profile->levelId = c.levelId;
  profile->worldCup = std::make_shared<TWorldCup>();
  profile->worldCup->faza = c.faza;
  level->cardsCounter = c.counter;
  for (int i = 0; i < c.left; ++i) card(idOf("2", 1), 100.0f + 10 * i, 100);
  EXPECT_EQ(mainGame.getLevelTime(), c.clock);
  const float p = mainGame.progressCount();
  EXPECT_GE(p, 0);
  EXPECT_LE(p, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Hud, MatchClock,
    ::testing::Values(
        // group phase: 15 minutes a level
        ClockCase{"group level 2 half cleared", 1, 0, 2, 60, 30, "22:30"},
        ClockCase{"group level 2 cleared", 1, 0, 2, 60, 0, "30:00"},
        ClockCase{"group level 1 untouched", 3, 0, 1, 60, 60, "00:00"},
        ClockCase{"group level 6 cleared", 2, 0, 6, 8, 0, "90:00"},
        ClockCase{"group level 7 past the six", 1, 0, 7, 8, 4, ""},
        // knockout: 10 minutes a level
        ClockCase{"knockout level 3 half cleared", 4, 1, 3, 8, 4, "25:00"},
        ClockCase{"knockout level 9 cleared", 7, 1, 9, 8, 0, "90:00"},
        ClockCase{"knockout level 10 past the nine", 5, 1, 10, 8, 4, ""},
        ClockCase{"level 0", 1, 0, 0, 8, 4, ""},
        // 5/8 of 15 minutes: 9.375
        ClockCase{"group level 2 five eighths cleared", 1, 0, 2, 8, 3, "24:22"},
        // Whole minutes read whole, though 7/15 and 3/15 are a hair short in
        // floating point.
        ClockCase{"a group level at 7/15 cleared reads 22:00", 1, 0, 2, 30, 16, "22:00"},
        ClockCase{"a group level at 3/5 cleared reads 18:00", 1, 0, 2, 30, 24, "18:00"},
        ClockCase{"a group level at 8/15 cleared reads 23:00", 1, 0, 2, 30, 14, "23:00"},
        ClockCase{"a knockout level at 3/5 cleared reads 26:00", 4, 1, 3, 30, 12, "26:00"},
        // no playable card ever: the clock stands at the base
        ClockCase{"no playable card ever", 1, 0, 2, 0, 0, "15:00"},
        // more cards than counted: not before the base
        ClockCase{"more cards than counted", 1, 0, 2, 4, 6, "15:00"}),
    NamedByLabel());

// The clock follows the fewest cards the level has had: a card that comes
// back to the table or joins the reserves does not turn it back.
TEST_F(Hud, MatchClockNeverRunsBackwards) {
  profile->levelId = 2;  // a group fixture's second level: 15:00 to 30:00
  TCardList cards;
  for (int i = 0; i < 8; ++i) cards.push_back(card(idOf("2", 1), 100.0f + 10 * i, 100));
  auto dealt = card(idOf("3", 1), 602, 700);
  dealt->helpDeck = 1;
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* clock;
  } steps[] = {
      {"every card in play", [] {}, "15:00"},
      {"two pairs taken",
       [&] {
         for (int i = 0; i < 4; ++i) level->cards.erase(level->cards.begin());
       },
       "22:30"},
      {"a pair taken back by an undo",
       [&] {
         level->cards.push_back(cards[0]);
         level->cards.push_back(cards[1]);
       },
       "22:30"},
      {"a dealt card sent to the reserves",
       [&] {
         level->cards.erase(std::find(level->cards.begin(), level->cards.end(), dealt));
         level->listaRezerwowych.push_back(dealt);
       },
       "22:30"},
      {"the pair taken again and one more", [&] { level->cards.resize(level->cards.size() - 4); },
       "24:22"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    EXPECT_EQ(mainGame.getLevelTime(), step.clock);
  }
}

TEST_F(Hud, FirstCountFixesTheLevelsCardCounter) {
  for (int i = 0; i < 4; ++i) card(idOf("2", 1), 100.0f + 10 * i, 100);
  EXPECT_EQ(mainGame.progressCount(), 0);
  EXPECT_EQ(level->cardsCounter, 4);
  level->cards.pop_back();
  EXPECT_FLOAT_EQ(mainGame.progressCount(), 0.25f);
  EXPECT_EQ(level->cardsCounter, 4);
}

TEST_F(Hud, MultiplierTexts) {
  mainGame.bestMultiplier = 0;
  EXPECT_EQ(mainGame.getBestPassTxt(), "1.0");
  mainGame.bestMultiplier = 1.5f;
  EXPECT_EQ(mainGame.getBestPassTxt(), "2.5");
  mainGame.pass = 0.36f;
  EXPECT_EQ(mainGame.getPassTxt(), "1.3");
  mainGame.sequenceCard = nullptr;
  mainGame.txtNone = "none";
  EXPECT_EQ(mainGame.getSequenceCardTxt(), "none");
  mainGame.sequenceCard = getCardDataByID(idOf("Q", 2));
  EXPECT_EQ(mainGame.getSequenceCardTxt(), "Q");
}

// The deck's count in green on the top card, below the emblem of its back,
// while the deck holds cards; once it is empty the restore hint, in green
// while restores remain and in red when none is left, fills the deck's slot.
// The yellow restore count is always there.
TEST_F(Hud, DeckCountRestoreCountAndHint) {
  struct Case {
    int deck, restores;
    std::string count, hint;
    TRGB hintColour;
  } cases[] = {{3, 1, "3", "", {}},
               {0, 2, "", "Restore deck", createRGB(0, 200, 0)},
               {0, 0, "", "No restores left", createRGB(220, 40, 40)}};
  plat::textrec::enable(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count + " " + c.hint);
    level->deck.clear();
    for (int i = 0; i < c.deck; ++i) level->deck.push_back(getCardDataByID(idOf("4", 1)));
    profile->CRestore = c.restores;
    // A table of its own that records its outlined texts as it draws them.
    TMainGame game;
    std::vector<TMainGame::InfoText> texts;
    game.infoTextSink = [&texts](const TMainGame::InfoText& t) { texts.push_back(t); };
    game._setupFonts();  // the hint must fit the slot in the table's own font
    game.level = level;
    game.txtRestore = "Restore deck";
    game.txtNoRestore = "No restores left";
    plat::textrec::clear();
    game._drawLevel();
    ASSERT_EQ(texts.size(), c.count.empty() ? 1u : 2u);
    if (!c.count.empty()) {
      const TDim d = level->getDeckDim();
      const auto& deckCount = texts[0];
      EXPECT_EQ(deckCount.text, c.count);
      EXPECT_EQ(deckCount.x, static_cast<int>(d.x));
      EXPECT_EQ(deckCount.y, static_cast<int>(d.y) + 30);
      EXPECT_EQ(deckCount.colour, createRGB(0, 255, 0));
    }
    const auto& restores = texts.back();
    EXPECT_EQ(restores.text, std::to_string(c.restores));
    EXPECT_EQ(restores.x, level->deckX - 120);
    EXPECT_EQ(restores.y, level->deckY - 3);
    EXPECT_EQ(restores.colour, createRGB(255, 255, 0));
    // The hint's lines, each inside the slot, the last copy in its colour.
    std::string hint;
    TRGB hintColour{};
    for (const auto& t : plat::textrec::drawing()) {
      if (t.owner != "the deck's slot") continue;
      hintColour = createRGB(t.r, t.g, t.b);
      EXPECT_GE(t.ink.x, t.within.x) << t.text;
      EXPECT_LE(t.ink.right(), t.within.right()) << t.text;
      EXPECT_GE(t.ink.y, t.within.y) << t.text;
      EXPECT_LE(t.ink.bottom(), t.within.bottom()) << t.text;
      if (hint.find(t.text) == std::string::npos) hint += (hint.empty() ? "" : " ") + t.text;
    }
    EXPECT_EQ(hint, c.hint);
    if (!c.hint.empty()) {
      EXPECT_EQ(hintColour, c.hintColour);
    }
  }
  plat::textrec::enable(false);
}

// The whole HUD draws for a level in play: panels, scoreboard, gauge, clock
// and counters, with and without a match.
TEST_F(Hud, WholeFrameDraws) {
  mainGame.setup();
  TMainGame::trace = false;
  card(idOf("5", 1), 300, 300);
  profile->worldCup = std::make_shared<TWorldCup>();
  mainGame.showWyniki();
  mainGame.wP = 1;
  mainGame.pass = 2.5f;  // past the top label: the ball goes on along the arc
  plat::cls();
  mainGame.draw();
  auto frame = plat::grabFramebuffer();
  ASSERT_TRUE(frame);
  // The bottom panel lies at the lower edge and the top panel at the top right.
  EXPECT_NE(frame->readPixel(40, 760) & 0xffffff, 0u);
  EXPECT_NE(frame->readPixel(1000, 10) & 0xffffff, 0u);
  mainGame.mecz = nullptr;
  setCurrentProfile(nullptr);
  mainGame.draw();
  mainGame._drawOnEditor();
}

// Every player sees how many pairs are in view: the table's frames show the
// count, labelled, on the top panel beside the other counts, with no
// developer marker in the working folder.
TEST_F(Hud, PairsInViewShowOnTheTopPanel) {
  mainGame.setup();
  TMainGame::trace = false;
  card(idOf("5", 1), 300, 300);
  card(idOf("5", 2), 400, 300);
  card(idOf("9", 1), 500, 300);
  card(idOf("9", 3), 600, 300);
  card(idOf("K", 1), 700, 300);
  mainGame.prepare(0);
  TempDir fresh;  // no marker here
  ASSERT_TRUE(plat::changeDir(fresh.path()));
  plat::textrec::enable(true);
  for (int n = 0; n < 60 && mainGame.frame(); ++n) {
  }
  const auto shown = plat::textrec::presented();
  plat::textrec::enable(false);
  ASSERT_EQ(mainGame.countedPaires, 2);
  const plat::textrec::DrawnText *label = nullptr, *count = nullptr, *cardsLeft = nullptr;
  for (const auto& t : shown) {
    if (t.text == mainGame.txtPaires) label = &t;
    if (t.text == "2" && t.owner == "the top panel") count = &t;
    if (t.text == mainGame.txtCardsLeft) cardsLeft = &t;
  }
  ASSERT_TRUE(label);
  ASSERT_TRUE(count);
  ASSERT_TRUE(cardsLeft);
  for (const auto* t : {label, count}) {
    SCOPED_TRACE(t->text);
    EXPECT_EQ(t->owner, "the top panel");
    EXPECT_GE(t->ink.x, t->within.x);
    EXPECT_LE(t->ink.right(), t->within.right());
    EXPECT_GE(t->ink.y, t->within.y);
    EXPECT_LE(t->ink.bottom(), t->within.bottom());
    // In the panel's row of counts, right of the cards left.
    EXPECT_GT(t->ink.x, cardsLeft->ink.right());
    EXPECT_LT(t->ink.bottom(), 100);
  }
  EXPECT_LT(label->ink.bottom(), count->ink.y + 4);  // the label stands over its count
}

// A bonus's reward flies to the plate where the count it adds to is drawn:
// the last ball of its bow (which credits the bonus) lands on the drawn count.
TEST_F(Hud, BonusRewardsLandOnTheirDrawnCounts) {
  struct Case {
    int bonusType;
    std::string count;
  } cases[] = {
      {bonus::reshuffle, "3"}, {bonus::retry, "5"}, {bonus::undo, "7"}, {bonus::restore, "4"}};
  profile->CReshuffle = 3;
  profile->CRetry = 5;
  profile->CUndo = 7;
  profile->CRestore = 4;
  level->deck.push_back(getCardDataByID(idOf("4", 1)));  // the deck shows "1", no hint
  mainGame._setupFonts();
  plat::textrec::enable(true);
  plat::textrec::clear();
  mainGame._drawLevel();
  mainGame._drawInfo();
  const auto drawn = plat::textrec::drawing();
  plat::textrec::enable(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    // The count's plate, as the drawing declared it, and the count's ink on it.
    std::optional<plat::textrec::DrawnText> count;
    for (const auto& t : drawn)
      if (t.text == c.count && t.owner.find("count plate") != std::string::npos) count = t;
    ASSERT_TRUE(count);
    const auto& plate = count->within;
    EXPECT_GE(count->ink.x, plate.x);
    EXPECT_LE(count->ink.right(), plate.right());

    particlesList.clear();
    auto carrier = card(idOf("9", 2), 600, 300);
    carrier->bonusC = c.bonusType;
    mainGame.checkIfBonus(carrier);
    EXPECT_EQ(carrier->bonusC, bonus::none);
    ASSERT_FALSE(particlesList.empty());
    const auto& last = particlesList.back();
    EXPECT_EQ(last->giveBonusC, c.bonusType);
    // The end point is the plate's centre; each ball strays up to 5 px.
    EXPECT_NEAR(last->x, plate.x + plate.w / 2, 5);
    EXPECT_NEAR(last->y, plate.y + plate.h / 2, 5);
  }
  particlesList.clear();
}
