#include "minigames/eventeffects.h"

#include "cards/card.h"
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
  using Effect = int (*)();
  static const Effect effects[] = {event_Goal,       event_Red_Card,        event_Yellow_Card,
                                   event_Free_Kick,  event_Penalty_Kick,    event_Audience,
                                   event_Red_Card_2, event_Yellow_Card_2,   event_find_ball,
                                   event_turnover,   event_great_coaching,  event_fan_on_field,
                                   event_own_goal,   event_audience_frenzy, event_good_teamWork};
  if (id < 1 || id > 15) return 0;
  return effects[id - 1]();
}
