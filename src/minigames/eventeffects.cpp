#include "minigames/eventeffects.h"

#include <algorithm>

#include "cards/card.h"
#include "minigames/eventids.h"
#include "minigames/eventpanel.h"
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

int event_Free_Kick() { return applyMiniGameResult(eventid::freeKick, find3Cards.mainLoop() == 1); }

int event_Penalty_Kick() {
  return applyMiniGameResult(eventid::penaltyKick, penaltyKick.mainLoop(nullptr) == 1);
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

int event_find_ball() { return applyMiniGameResult(eventid::findBall, findBall.mainLoop() == 1); }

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

bool isMiniGameEvent(int id) {
  return id == eventid::freeKick || id == eventid::penaltyKick || id == eventid::findBall;
}

int applyMiniGameResult(int id, bool won) {
  if (won && (id == eventid::freeKick || id == eventid::penaltyKick)) matchTable().goal();
  if (!won && id == eventid::findBall) matchTable().removeScore(500);
  return 0;
}

namespace {

bool isRunning(const TEkran& screen) {
  const auto& open = TEkran::running();
  return std::find(open.begin(), open.end(), &screen) != open.end();
}

// The mini-game of that event, when its loop is open.
TEkran* runningMiniGame(int id) {
  TEkran* game = id == eventid::freeKick      ? static_cast<TEkran*>(&find3Cards)
                 : id == eventid::penaltyKick ? static_cast<TEkran*>(&penaltyKick)
                 : id == eventid::findBall    ? static_cast<TEkran*>(&findBall)
                                              : nullptr;
  return game && isRunning(*game) ? game : nullptr;
}

// Whether the running mini-game is won by now: the ball or the three cards
// found, each fixed as it happens, before its pop-up; a penalty once the ball
// is struck, as its flight will end (in the net or not, it is no longer the
// player's to change).
bool wonSoFar(int id) {
  if (id == eventid::freeKick) return find3Cards.udaloSie() != 0;
  if (id == eventid::penaltyKick) return penaltyKick.flightResult() != 0;
  return findBall.foundBall != 0;
}

}  // namespace

int settleEventForLeaving() {
  // The panel's pick belongs to this event only while the panel or the
  // mini-game it opened is still running; before the panel opens it is
  // the last event's.
  const TEventCardPtr picked = eventPanel.pickedEvent;
  if (!picked) return 0;
  const int id = picked->id;
  TEkran* game = isMiniGameEvent(id) ? runningMiniGame(id) : nullptr;
  if (!game && !isRunning(eventPanel)) return 0;
  if (isMiniGameEvent(id))
    applyMiniGameResult(id, game && wonSoFar(id));
  else
    applyEvent(id);
  return 1;
}
