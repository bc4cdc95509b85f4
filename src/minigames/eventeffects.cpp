#include "minigames/eventeffects.h"

#include "cards/card.h"
#include "minigames/eventids.h"
#include "minigames/find3cards.h"
#include "minigames/findball.h"
#include "minigames/matchtable.h"
#include "minigames/penaltykick.h"
#include "platform/system.h"
#include "profiles/profile.h"
#include "sound/globalsnd.h"

int event_Goal() {
  matchTable().goal();
  return 0;
}

int event_Red_Card() {
  matchTable().eraseDeckCards(4);
  return 0;
}

int event_Yellow_Card() {
  matchTable().eraseDeckCards(2);
  return 0;
}

int event_Free_Kick() {
  if (find3Cards.mainLoop() == 1) matchTable().goal();
  return 0;
}

int event_Penalty_Kick() {
  if (penaltyKick.mainLoop(nullptr) == 1) matchTable().goal();
  return 0;
}

int event_Audience() {
  globalSnd.playMySound("good2");
  matchTable().addPass(0.3f);
  return 0;
}

int event_Red_Card_2() {
  matchTable().eraseCards(4);
  return 0;
}

int event_Yellow_Card_2() {
  matchTable().eraseCards(2);
  return 0;
}

int event_find_ball() {
  if (findBall.mainLoop() == 0) matchTable().removeScore(500);
  return 0;
}

int event_turnover() {
  matchTable().removePass(0.3f);
  return 0;
}

int event_great_coaching() {
  matchTable().addScore(500);
  return 0;
}

int event_fan_on_field() {
  auto profile = currentProfile();
  if (!profile || profile->specCards.empty()) return 0;
  const int n = plat::rand(1, static_cast<int>(profile->specCards.size()));
  auto card = profile->specCards[static_cast<size_t>(n - 1)];
  if (card) card->destroyMe(nullptr, 0);
  return 0;
}

int event_own_goal() {
  matchTable().goalOpponent();
  return 0;
}

int event_audience_frenzy() {
  matchTable().addDeckCards(5);
  return 0;
}

int event_good_teamWork() {
  matchTable().giveNewRandomSpecCard();
  return 0;
}

int applyEvent(int id) {
  switch (id) {
    case eventid::goal:
      return event_Goal();
    case eventid::redCard:
      return event_Red_Card();
    case eventid::yellowCard:
      return event_Yellow_Card();
    case eventid::freeKick:
      return event_Free_Kick();
    case eventid::penaltyKick:
      return event_Penalty_Kick();
    case eventid::audience:
      return event_Audience();
    case eventid::redCard2:
      return event_Red_Card_2();
    case eventid::yellowCard2:
      return event_Yellow_Card_2();
    case eventid::findBall:
      return event_find_ball();
    case eventid::turnover:
      return event_turnover();
    case eventid::greatCoaching:
      return event_great_coaching();
    case eventid::fanOnField:
      return event_fan_on_field();
    case eventid::ownGoal:
      return event_own_goal();
    case eventid::audienceFrenzy:
      return event_audience_frenzy();
    case eventid::goodTeamWork:
      return event_good_teamWork();
    default:
      return 0;
  }
}
