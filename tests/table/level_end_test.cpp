#include <algorithm>
#include <string>
#include <tuple>

#include "case_name.h"
#include "effects/captionimg.h"
#include "platform/headless/headless.h"
#include "platform/image.h"
#include "screens/ingamemenu.h"
#include "screens/losescreen.h"
#include "screens/matchstartinfo.h"
#include "screens/winscreen.h"
#include "shellbase/autoinput.h"
#include "table_fixture.h"

using LevelEnd = TableTest;

namespace {

struct GradeByCardsLeftCase : CaseLabel {
  int left;
  int swingingCaption;  // the caption image shown at the centre
  int bonus;
};

const GradeByCardsLeftCase kGradeByCardsLeftCases[] = {
    {"a cleared table", 0, captionimg::win4, 500},
    {"three cards left", 3, captionimg::neutral2, 0},
    {"four cards left", 4, captionimg::win1, 0},
    {"six cards left", 6, captionimg::win1, 0},
    {"seven cards left", 7, captionimg::bad4, 0}};

class GradeByCardsLeft : public LevelEnd,
                         public ::testing::WithParamInterface<GradeByCardsLeftCase> {};

}  // namespace

TEST_P(GradeByCardsLeft, Case) {
  const auto& c = GetParam();
  for (auto& img : TImgCaption::image) img = plat::loadImage("gfx/point.png");
  for (int i = 0; i < c.left; ++i) card(idOf("2", 1 + i % 4), 100.0f + 100 * i, 200, 0);
  auto dealtStays = card(idOf("3", 1), 602, 700);  // help-deck cards are not counted
  dealtStays->helpDeck = 1;
  level->deck.push_back(getCardDataByID(idOf("4", 1)));
  mainGame.WIN();
  EXPECT_EQ(mainGame.state, TableState::Win);
  EXPECT_EQ(level->score, c.bonus) << c.left;
  EXPECT_EQ(match->punkty, c.bonus);
  auto swinging = std::find_if(captionsList.begin(), captionsList.end(),
                               [](const auto& cap) { return cap->x == 512 && cap->y == 384; });
  ASSERT_NE(swinging, captionsList.end()) << c.left;
  auto picture = std::dynamic_pointer_cast<TSpecImgCaption>(*swinging);
  ASSERT_TRUE(picture) << c.left;
  EXPECT_EQ(picture->img, TImgCaption::image[c.swingingCaption]) << c.left;
  const bool score = std::any_of(captionsList.begin(), captionsList.end(), [](const auto& cap) {
    auto text = std::dynamic_pointer_cast<TTextCaption>(cap);
    return text && text->v == 500;
  });
  EXPECT_EQ(score, c.bonus == 500) << c.left;
  // The deck is dealt onto the table and everything flies out, last card first.
  EXPECT_TRUE(level->deck.empty());
  ASSERT_EQ(level->cards.size(), static_cast<size_t>(c.left + 2));
  for (const auto& k : level->cards) EXPECT_EQ(k->state, CardState::FlyOut);
  EXPECT_LT(level->cards.back()->time, level->cards.front()->time);
}

INSTANTIATE_TEST_SUITE_P(LevelEnd, GradeByCardsLeft, ::testing::ValuesIn(kGradeByCardsLeftCases),
                         NamedByLabel());

TEST_F(LevelEnd, AClearedTableWinsOnceWithTheWhistleOfPerfection) {
  mainGame._GAME_update_winOrLose();
  EXPECT_EQ(mainGame.state, TableState::Win);
  EXPECT_EQ(sounding("perfect"), 1);
  ASSERT_TRUE(globalSnd.newMusicData);
  EXPECT_EQ(globalSnd.newMusicData->id, "match-win");
  const plat::ChannelPtr win = globalSnd.newMusicCHN;
  EXPECT_TRUE(plat::channelPlaying(win));
  mainGame.WIN();  // a level ends once
  EXPECT_EQ(globalSnd.newMusicCHN, win);
  EXPECT_EQ(level->score, 500);
}

TEST_F(LevelEnd, SummaryWaitsForTheCaptionsThenTheScreenFades) {
  mainGame.WIN();
  createTextCaption(2, 50, 100, 100, 0, nullptr);
  mainGame._STATE_Win();
  EXPECT_EQ(winScreen.ending, 0);  // not opened
  captionsList.clear();
  mainGame._STATE_Win();
  EXPECT_EQ(winScreen.ending, 1);  // shown and closed with "OK"
  EXPECT_EQ(mainGame.state, TableState::End);
  EXPECT_EQ(mainGame.wynik, "GET-NEXT-LEVEL");
  EXPECT_EQ(mainGame.dFade, 1);
}

TEST_F(LevelEnd, EditorTestRunEndsWithoutAGrade) {
  mainGame.testing = 1;
  plat::headless::setQuiet(true);
  plat::headless::clearMessages();
  mainGame.WIN();
  EXPECT_EQ(mainGame.toExit, 1);
  EXPECT_EQ(mainGame.allreadyWin, 0);
  EXPECT_EQ(level->score, 0);
  ASSERT_EQ(plat::headless::messages().size(), 1u);
  EXPECT_EQ(plat::headless::messages()[0].text, "KONIEC LEVELU");
}

TEST_F(LevelEnd, TwoEventCardsLandingInOneFrameShareOnePanel) {
  level->deck = {getCardDataByID(102), getCardDataByID(102)};
  mainGame.giveDeckCard();
  auto first = level->cards.back();
  first->moveP = 0.99f;  // past the middle of the flight: face up
  first->side = 1;
  mainGame.giveDeckCard();  // the first still flies: refused
  level->addCardFromDeck();
  auto second = level->cards.back();
  second->moveP = 0.99f;
  second->side = 1;
  level->updateCards();  // both land in this frame
  EXPECT_EQ(mainGame.state, TableState::Event);
  EXPECT_EQ(mainGame.eventsCards.size(), 2u);
  panelCards(eventPanel, {6});  // the crowd sings: one "good2" per panel
  mainGame._updateState();      // the fixture's automatic input plays the panel
  EXPECT_EQ(eventPanel.state, DrawState::End);
  EXPECT_EQ(sounding("good2"), 1);
  EXPECT_EQ(first->state, CardState::Erase4);
  EXPECT_EQ(second->state, CardState::Erase4);
  EXPECT_TRUE(mainGame.eventsCards.empty());
  EXPECT_EQ(mainGame.state, TableState::BackFromEvent);
  mainGame._updateState();  // back to play, with the whistle
  EXPECT_EQ(mainGame.state, TableState::Game);
  EXPECT_EQ(sounding("gwizdek-begin"), 1);
}

// The panel's table holds one card: id 1 scores, any other fails.
namespace {

struct AttackCardFromTheDeckOrAClickCase : CaseLabel {
  int cardId;
  int theirGoals;
  bool goodComment;
};

const AttackCardFromTheDeckOrAClickCase kAttackCardFromTheDeckOrAClickCases[] = {
    {"the opponent scores", 1, 1, false}, {"the attack fails", 2, 0, true}};

class AttackCardFromTheDeckOrAClick
    : public LevelEnd,
      public ::testing::WithParamInterface<AttackCardFromTheDeckOrAClickCase> {};

}  // namespace

TEST_P(AttackCardFromTheDeckOrAClick, Case) {
  const auto& c = GetParam();
  panelCards(enemyGoal, {c.cardId});
  auto attack = card(103, 300, 300);
  mainGame.clickCard(attack);  // the fixture's automatic input plays the panel
  EXPECT_EQ(enemyGoal.state, DrawState::End);
  EXPECT_EQ(match->wynik2, c.theirGoals);
  EXPECT_EQ(level->wynik2, c.theirGoals);
  EXPECT_EQ(queued("GOOD"), c.goodComment ? 1 : 0);
  EXPECT_EQ(attack->state, CardState::Erase4);
  EXPECT_EQ(mainGame.state, TableState::Game);  // the attack never changes the table state
  EXPECT_EQ(mainGame.picked, nullptr);
}

INSTANTIATE_TEST_SUITE_P(LevelEnd, AttackCardFromTheDeckOrAClick,
                         ::testing::ValuesIn(kAttackCardFromTheDeckOrAClickCases), NamedByLabel());

// An event card and an opponent's-attack card dealt just before the player leaves.
namespace {

class LeavingForTheMenuLandsEveryCardWithoutFiringIt
    : public LevelEnd,
      public ::testing::WithParamInterface<Labelled<int>> {};

}  // namespace

TEST_P(LeavingForTheMenuLandsEveryCardWithoutFiringIt, Case) {
  const int special = GetParam().value;
  level->deck = {getCardDataByID(special)};
  mainGame.giveDeckCard();
  auto event = level->cards.back();
  event->moveP = 0.6f;  // past the middle of its flight
  event->side = 1;
  auto back = card(idOf("9", 1), 485, 755);
  level->cards.pop_back();
  back->moveBack(createSimpleDim(300, 300));
  mainGame.backCards.push_back(back);
  auto matched = card(idOf("J", 1), 200, 200);
  panelCards(enemyGoal, {1});
  panelCards(eventPanel, {1});
  clickInMenu("MAINMENU");
  mainGame.goMENU();
  EXPECT_EQ(mainGame.state, TableState::MainMenu);
  mainGame._updateState();
  EXPECT_EQ(mainGame.toExit, 1);
  EXPECT_EQ(mainGame.finish(), "MAIN-MENU");
  EXPECT_EQ(event->state, CardState::Normal);  // landed on its spot
  EXPECT_TRUE(mainGame.eventsCards.empty());
  EXPECT_EQ(mainGame.state, TableState::MainMenu);
  EXPECT_EQ(enemyGoal.state, DrawState::None);  // neither panel opened
  EXPECT_EQ(eventPanel.state, DrawState::None);
  EXPECT_TRUE(has(level->cards, back));  // the returning card is on the table
  EXPECT_TRUE(mainGame.backCards.empty());
  EXPECT_FLOAT_EQ(back->dim.x, 300);
  EXPECT_TRUE(has(level->cards, matched));
}

INSTANTIATE_TEST_SUITE_P(LevelEnd, LeavingForTheMenuLandsEveryCardWithoutFiringIt,
                         ::testing::Values(Labelled<int>{"an event card", 102},
                                           Labelled<int>{"an attack card", 103}),
                         NamedByLabel());

namespace {

// A match standing at 1:1 with 5000 points in all and 700 toward the next
// goal (the opponent's goal score is 1000) when the level begins; the level
// is played, then retried.
struct RetryCase : CaseLabel {
  void (*play)();
  int levelGoals1, levelGoals2;  // what the level scored, as the scoreboard shows it
  bool startKnown;               // false: a level saved before it kept its starting points
};

const RetryCase kRetryCases[] = {
    {"no goal", [] { mainGame.addScore(300); }, 0, 0, true},
    {"one goal", [] { mainGame.addScore(500); }, 1, 0, true},
    {"two goals",
     [] {
       mainGame.addScore(500);
       mainGame.addScore(1100);
     },
     2, 0, true},
    {"a goal by the opponent",
     [] {
       mainGame.addScore(100);
       mainGame.goalOpponent();
     },
     0, 1, true},
    // An event's goal costs no points, and points taken stop at 0.
    {"a goal by an event and points taken",
     [] {
       mainGame.goal();
       mainGame.removeScore(900);
     },
     1, 0, true},
    {"one goal in a level saved without its start", [] { mainGame.addScore(500); }, 1, 0, false},
};

const Labelled<bool> kLeaving[] = {{"played out", false}, {"left at once", true}};

class RetryPutsTheMatchBack
    : public LevelEnd,
      public ::testing::WithParamInterface<std::tuple<RetryCase, Labelled<bool>>> {};

}  // namespace

// A retry, chosen and played out or left at once by quitting, puts the
// match's goals and points back where they stood when the level began.
TEST_P(RetryPutsTheMatchBack, Case) {
  const auto& [c, leaving] = GetParam();
  const bool leftAtOnce = leaving.value;
  match->wynik1 = 1;
  match->wynik2 = 1;
  match->punkty = 700;
  match->allScore = 5000;
  if (c.startKnown) level->pointsAtStart = 700;
  c.play();
  ASSERT_EQ(match->wynik1, 1 + c.levelGoals1);
  ASSERT_EQ(match->wynik2, 1 + c.levelGoals2);
  profile->CRetry = 1;
  mainGame.retry();
  ASSERT_EQ(mainGame.state, TableState::Restart);
  // Leaving at once settles the retry; the table's own end may follow it
  // and takes nothing back twice.
  if (leftAtOnce) mainGame.settleForLeaving();
  mainGame.wynik = "RESTART-LEVEL";
  mainGame.finish();
  EXPECT_EQ(match->punkty, 700);
  EXPECT_EQ(match->wynik1, 1);
  EXPECT_EQ(match->wynik2, 1);
  EXPECT_EQ(match->allScore, 5000);
  EXPECT_EQ(level->score, 0);
}

INSTANTIATE_TEST_SUITE_P(LevelEnd, RetryPutsTheMatchBack,
                         ::testing::Combine(::testing::ValuesIn(kRetryCases),
                                            ::testing::ValuesIn(kLeaving)),
                         NamedByLabels());

// "KICK-OFF!" opens a match's first level whenever it is prepared, the same
// level resumed in mid-play (one the match clock has counted before) too, and
// no later level.
TEST_F(LevelEnd, KickOffOpensEveryPreparationOfTheMatchsFirstLevel) {
  mainGame.setup();
  TMainGame::trace = false;
  const auto kickOff = plat::loadImage("gfx/point.png");
  struct Case {
    const char* name;
    int levelId, fewestCardsLeft;
    bool shown;
  } cases[] = {{"the first level starting", 1, -1, true},
               {"the first level resumed", 1, 1, true},
               {"a later level starting", 2, -1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TImgCaption::image[captionimg::matchBegin] = kickOff;
    captionsList.clear();
    level->cards.clear();
    card(idOf("5", 1), 300, 300);
    card(idOf("5", 2), 500, 300);
    level->fewestCardsLeft = c.fewestCardsLeft;
    profile->levelId = c.levelId;
    mainGame.prepare(0);
    const bool shown = std::any_of(captionsList.begin(), captionsList.end(), [&](const auto& k) {
      auto image = std::dynamic_pointer_cast<TImgCaption>(k);
      return image && image->img == kickOff;
    });
    EXPECT_EQ(shown, c.shown);
  }
  TImgCaption::image[captionimg::matchBegin] = nullptr;
}

// Points that never reach 0 again.
TEST_F(LevelEnd, RetryNeverLeavesTheMatchPointsBelowZero) {
  match->punkty = 0;
  match->wynik1 = 0;
  level->score = 200;  // an older level's score that was taken already
  mainGame.wynik = "RESTART-LEVEL";
  mainGame.finish();
  EXPECT_EQ(match->punkty, 0);
}

TEST_F(LevelEnd, RestartTakesTheLevelsPointsOffTheMatch) {
  match->punkty = 700;
  level->score = 300;
  mainGame.wynik = "RESTART-LEVEL";
  mainGame.finish();
  EXPECT_EQ(match->punkty, 400);
  EXPECT_EQ(level->score, 0);

  clickInMenu("RESUME");
  mainGame.goMENU();
  EXPECT_EQ(mainGame.state, TableState::Game);
  clickInMenu("RESTART");
  profile->CRetry = 1;
  mainGame.goMENU();
  EXPECT_EQ(mainGame.state, TableState::Restart);
  EXPECT_EQ(profile->CRetry, 0);
}
