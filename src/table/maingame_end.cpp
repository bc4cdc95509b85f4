// The end of a level and the deck cards that interrupt play: the win test,
// the grade, the fly-out, the level summary, the event and attack cards.

#include <algorithm>

#include "datafile/listutil.h"
#include "effects/caption.h"
#include "effects/captionimg.h"
#include "levels/level.h"
#include "minigames/enemygoal.h"
#include "minigames/eventeffects.h"
#include "minigames/eventpanel.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "profiles/profile.h"
#include "screens/losescreen.h"
#include "screens/matchstartinfo.h"
#include "screens/winscreen.h"
#include "shellbase/states.h"
#include "sound/globalsnd.h"
#include "table/maingame.h"
#include "table/tablestates.h"

namespace {

// A point above the top edge where a card leaving the table flies to.
TDim offTop() {
  // Separate statements make x the first draw; as arguments of one call, the two draws could run
  // in either order.
  const int x = plat::rand(-200, 1200);
  const int y = plat::rand(-200, -100);
  return createSimpleDim(x, y);
}

}  // namespace

int TMainGame::_GAME_update_winOrLose() {
  // The loop walks a copy, so a card may drop out of additionalCards during its own update without
  // breaking the iteration.
  for (const auto& c : TCardList(additionalCards)) c->update();
  // A cleared table is won once every card on its way has landed: an undone
  // pair flying back lies on the table again, a match event's new cards join
  // the deck, and the cards an event sends off are gone before the grade.
  if (level->playerWins() && tableMotions().cardsSettled()) {
    WIN();
    globalSnd.playMySound("perfect");
  }
  if (level->playerLose()) {
    LOSE();
    globalSnd.playMySound("perfect");
  }
  return 0;
}

// Acts once per level, guarded by allreadyWin. An editor test run stops at toExit, with no grade,
// score or fly-out.
int TMainGame::WIN() {
  if (allreadyWin) return 0;
  if (testing) {
    toExit = 1;
    plat::notify("KONIEC LEVELU");
    return 0;
  }
  globalSnd.winLevel();
  allreadyWin = 1;
  // Counted before giveDeckCards and the fly-out touch the cards, so the grade rests on the table
  // as it stood at the win: 0 pays 500 points, 3 shows neutral2, 4 shows win1, 7 shows bad4.
  const int n = level->countPlayableCards();
  setState(TableState::Win);
  dMaskA = 0;
  if (auto profile = currentProfile()) profile->checkWorldCupData();
  const float w = plat::virtualResolutionWidth(), h = plat::virtualResolutionHeight();
  if (n == 0) {
    addScore(500);
    captionIf(captionimg::perfect, w / 2, h / 2 - 200, 2000, false);
    createTextCaption(9, 500, w / 2 - 30, h / 2 - 300, 0, nullptr);
    captionIf(captionimg::win4, w / 2, h / 2, 3000, true);
  } else if (n <= 3) {
    captionIf(captionimg::neutral2, w / 2, h / 2, 3000, true);
  } else if (n <= 6) {
    captionIf(captionimg::win1, w / 2, h / 2, 3000, true);
  } else {
    captionIf(captionimg::bad4, w / 2, h / 2, 3000, true);
  }
  giveDeckCards();
  TCardList reversed(level->cards.rbegin(), level->cards.rend());
  int k = 0;
  // The last card in the level's list gets 10, the one before it 20 and so on, so no two cards
  // share a value.
  for (const auto& c : reversed) c->flyOut(10 * ++k);
  return 0;
}

int TMainGame::LOSE() {
  const std::string answer = loseScreen.mainLoop(this);
  if (answer == TLoseScreen::RESTART)
    setState(TableState::Restart);
  else if (answer == states::MAIN_MENU)
    setState(TableState::MainMenu);
  else
    setState(TableState::None);  // no choice: play goes on
  return 0;
}

int TMainGame::_STATE_Win() {
  level->updateCards();
  // The summary waits until the captions made in WIN are gone and no fade is running. Moving to
  // End then keeps it from opening again on the next frame.
  if (captionsList.empty() && fade == 0) {
    wynik = states::GET_NEXT_LEVEL;
    winScreen.mainLoop();
    state = TableState::End;
    dFade = 1;
  }
  return 0;
}

int TMainGame::_STATE_check_match() {
  auto profile = currentProfile();
  if (profile && profile->levelId == 1) matchStartInfo.mainLoop();
  // Must come before playPendingCards: a pending event card switches the state to Event, and
  // setting Game afterwards would lose that event.
  setState(TableState::Game);
  _prepareHint();
  playPendingCards();
  return 0;
}

int TMainGame::playPendingCards() {
  // A copy again, as an attack card is played and erased inside the loop. Event cards are only
  // queued here, so several of them share one run of the event panel.
  for (const auto& c : TCardList(level->cards)) {
    if (c->helpDeck == 0 || !c->cd || cardstate::isLeaving(c->state)) continue;
    if (c->cd->id == cardid::event) specialEvent(c);
    if (c->cd->id == cardid::enemyAttack) enemyGoalHit(c);
  }
  return 0;
}

int TMainGame::specialEvent(const TCardPtr& card) {
  setState(TableState::Event);
  if (card) eventsCards.push_back(card);
  return 0;
}

int TMainGame::_STATE_Event() {
  eventPanel.mainLoop();
  _prepareHint();
  for (const auto& c : TCardList(eventsCards)) {
    TDim target = offTop();
    c->eraseDefinitly2(&target, 0);
  }
  // Emptied only after the panel has closed, because settleEventsForLeaving looks here for the
  // events still open while it runs.
  eventsCards.clear();
  level->checkCards(0);
  setState(TableState::BackFromEvent);
  return 0;
}

int TMainGame::enemyGoalHit(const TCardPtr& card) {
  // Set only while the attack screen runs; it tells settleEventsForLeaving that an attack is
  // unsettled.
  attackCard = card;
  const int r = enemyGoal.mainLoop(nullptr);
  attackCard = nullptr;
  if (card) {
    TDim target = offTop();
    card->eraseDefinitly2(&target, 0);
  }
  if (r != 0) {
    goalOpponent();
  } else {
    globalSnd.playGoodComment(pickedCommentator, 1);
    captionIf(captionimg::neutral1, 512, 384, 2000, true);
  }
  level->checkCards(0);
  return 0;
}

// Settles an event or attack that is open when the table is left. What was already played takes
// effect and its card leaves the level at once, without a flight; what was not played keeps its
// card in level->cards.
int TMainGame::settleEventsForLeaving() {
  if (!level) return 0;
  if (!eventsCards.empty()) {
    const bool played = settleEventForLeaving() != 0;
    if (trace) plat::print(played ? "LEAVING : EVENT PLAYED" : "LEAVING : EVENT TO COME");
    if (played) {
      for (const auto& c : eventsCards) removeFirst(level->cards, c);
      eventsCards.clear();
    }
  }
  if (!attackCard) return 0;
  const auto& open = TEkran::running();
  const bool attackOpen = std::find(open.begin(), open.end(), &enemyGoal) != open.end();
  // The attack's card is picked: the goal, or none, is fixed.
  const bool played = attackOpen && enemyGoal.pickedEvent;
  if (trace) plat::print(played ? "LEAVING : ATTACK PLAYED" : "LEAVING : ATTACK TO COME");
  if (played) {
    if (enemyGoal.goaljest != 0) goalOpponent();
    removeFirst(level->cards, attackCard);
    // With attackCard null, a second call returns early and cannot count the same goal twice.
    attackCard = nullptr;
  }
  return 0;
}

// Returns 1 when the click is used up, after which clickCard drops the pick. A substitute clicked
// with nothing picked returns 0, so it becomes the pick and waits for the card it is to replace.
int TMainGame::clickRealySpecialCard(const TCardPtr& card) {
  _prepareHint();
  if (!card || card->spec) return 0;
  if (picked && picked->spec) return 0;
  const int cardId = card->cd ? card->cd->id : 0;
  if (cardId == cardid::event) {
    specialEvent(card);
    return 1;
  }
  if (cardId == cardid::enemyAttack) {
    enemyGoalHit(card);
    return 1;
  }
  const int pickedId = picked && picked->cd ? picked->cd->id : 0;
  if (cardId == cardid::substitute && picked) {
    // Two substitutes have nothing to swap, yet the click still counts as used.
    if (pickedId == cardid::substitute) return 1;
    if (!cardid::isSpecial(pickedId)) sendToRezerwowy(picked, card);
    return 1;
  }
  if (picked && pickedId == cardid::substitute && !cardid::isSpecial(cardId)) {
    sendToRezerwowy(card, picked);
    return 1;
  }
  return 0;
}
