#include <algorithm>
#include <cmath>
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

// The deck's count in green where its next card would go while the deck
// holds cards; once it is empty the restore hint left of that place, in green
// while restores remain and in red when none is left. The yellow restore count
// is always there, left of the deck.
TEST_F(Hud, DeckCountRestoreCountAndHint) {
  struct Case {
    int deck, restores;
    TMainGame::InfoText first;  // the deck's count or the hint
  } cases[] = {{3, 1, {1, "3", 0, 0, createRGB(0, 255, 0)}},
               {0, 2, {2, "Restore deck", -35, 0, createRGB(0, 200, 0)}},
               {0, 0, {2, "No restores left", -35, 0, createRGB(200, 0, 0)}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first.text);
    level->deck.clear();
    for (int i = 0; i < c.deck; ++i) level->deck.push_back(getCardDataByID(idOf("4", 1)));
    profile->CRestore = c.restores;
    // A table of its own that records its outlined texts as it draws them.
    TMainGame game;
    std::vector<TMainGame::InfoText> texts;
    game.infoTextSink = [&texts](const TMainGame::InfoText& t) { texts.push_back(t); };
    game.level = level;
    game.txtRestore = "Restore deck";
    game.txtNoRestore = "No restores left";
    game._drawLevel();
    ASSERT_EQ(texts.size(), 2u);
    const TDim d = level->getDeckDim();
    const auto& first = texts[0];
    EXPECT_EQ(first.kind, c.first.kind);
    EXPECT_EQ(first.text, c.first.text);
    EXPECT_EQ(first.x, static_cast<int>(d.x) + c.first.x);
    EXPECT_EQ(first.y, static_cast<int>(d.y));
    EXPECT_EQ(first.colour, c.first.colour);
    const auto& restores = texts[1];
    EXPECT_EQ(restores.text, std::to_string(c.restores));
    EXPECT_EQ(restores.x, level->deckX - 120);
    EXPECT_EQ(restores.y, level->deckY - 3);
    EXPECT_EQ(restores.colour, createRGB(255, 255, 0));
  }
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
// count on the bottom panel, right of the undo count, with no label drawn over
// it and no developer marker in the working folder.
TEST_F(Hud, PairsInViewShowOnTheBottomPanel) {
  mainGame.setup();
  TMainGame::trace = false;
  card(idOf("5", 1), 300, 300);
  card(idOf("5", 2), 400, 300);
  card(idOf("9", 1), 500, 300);
  card(idOf("9", 3), 600, 300);
  card(idOf("K", 1), 700, 300);
  profile->CUndo = 7;
  mainGame.prepare(0);
  TempDir fresh;  // no marker here
  ASSERT_TRUE(plat::changeDir(fresh.path()));
  plat::textrec::enable(true);
  for (int n = 0; n < 60 && mainGame.frame(); ++n) {
  }
  const auto shown = plat::textrec::presented();
  plat::textrec::enable(false);
  ASSERT_EQ(mainGame.countedPaires, 2);
  const plat::textrec::DrawnText *count = nullptr, *undo = nullptr;
  for (const auto& t : shown) {
    EXPECT_NE(t.text, mainGame.txtPaires);
    if (t.text == "2") count = &t;
    if (t.text == "7") undo = &t;
  }
  ASSERT_TRUE(count);
  ASSERT_TRUE(undo);
  EXPECT_EQ(count->r + count->g + count->b, 0);  // black
  EXPECT_GT(count->ink.x, undo->ink.right());
  EXPECT_GT(count->ink.y, 740);
}

// The counts on the bottom panel stand wholly on the screen at their places,
// with one digit or two: the pairs in view tilted down to the right, and the
// bonus counts beside their buttons.
TEST_F(Hud, BottomPanelCountsStayOnTheScreen) {
  mainGame._setupFonts();
  for (int n : {0, 7, 10, 48, 99}) {
    SCOPED_TRACE(n);
    mainGame.countedPaires = n;
    profile->CReshuffle = profile->CRetry = profile->CUndo = n;
    plat::textrec::enable(true);
    plat::textrec::clear();
    mainGame._drawInfo();
    mainGame._drawPairesInfo();
    const auto drawn = plat::textrec::drawing();
    plat::textrec::enable(false);
    int counts = 0;
    for (const auto& t : drawn) {
      if (t.text != std::to_string(n) && t.text != "(" + std::to_string(n) + ")") continue;
      SCOPED_TRACE(t.text);
      ++counts;
      EXPECT_GE(t.ink.x, 0);
      EXPECT_GE(t.ink.y, 0);
      // Half a pixel for the corner of a tilted glyph's box, as the screen
      // gallery's check allows.
      EXPECT_LE(t.ink.bottom(), 768.5f) << "at " << t.ink.x << ", " << t.ink.y;
    }
    EXPECT_GE(counts, 4);
  }
}

// A bonus's reward flies toward the count it adds to: its bow lands nearer
// that count, as drawn, than any other count of the table.
TEST_F(Hud, BonusRewardsLandBesideTheirDrawnCounts) {
  struct Case {
    int bonusType;
    std::string count;
  } cases[] = {
      {bonus::reshuffle, "(3)"}, {bonus::retry, "(5)"}, {bonus::undo, "7"}, {bonus::restore, "4"}};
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
  // Each count's ink centre (the outlined counts draw several copies: the last is the count).
  std::vector<std::pair<std::string, std::pair<float, float>>> counts;
  for (const auto& t : drawn)
    if (t.text == "(3)" || t.text == "(5)" || t.text == "7" || t.text == "4" || t.text == "1")
      counts.push_back({t.text, {t.ink.x + t.ink.w / 2, t.ink.y + t.ink.h / 2}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    // Where the bow lands, before each ball's stray of up to 5 px.
    const auto target = mainGame.bonusBowTarget(c.bonusType);
    ASSERT_TRUE(target);
    std::string nearest;
    float best = 1e9f;
    for (const auto& [text, at] : counts) {
      const float dist = std::hypot(at.first - target->x, at.second - target->y);
      if (dist < best) {
        best = dist;
        nearest = text;
      }
    }
    EXPECT_EQ(nearest, c.count);
  }
}
