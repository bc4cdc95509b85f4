// The deck and the cards outside the table layout: the input step of play,
// dealing, the restore, the reserves, the erase pile, the lists of shown
// cards and the out-of-moves check.

#include <algorithm>
#include <unordered_set>

#include "cards/tablehelpers.h"
#include "datafile/listutil.h"
#include "datafile/numeric.h"
#include "effects/particle.h"
#include "gui/mouse.h"
#include "levels/level.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/system.h"
#include "profiles/profile.h"
#include "screens/decision.h"
#include "sound/globalsnd.h"
#include "table/maingame.h"
#include "table/rules.h"
#include "table/tablestates.h"

namespace {

using tablehelp::trunc;

constexpr int kKeyM = 77;

}  // namespace

int TMainGame::_GAME_update_over() {
  if (mouse.y < 100 && mouse.x > 700) showWyniki();
  over = nullptr;
  level->updateCards();
  over = level->over;
  if (level->updateDeckOVER() && mouse.leftPressed) giveDeckCard();
  if (over && mouse.leftPressed) clickCard(over);
  lastOver = over;
  return 0;
}

int TMainGame::giveDeckCard() {
  over = nullptr;
  picked = nullptr;
  if (!deckTakesClick()) return 0;
  _prepareHint();
  auto profile = currentProfile();
  if (!level->deck.empty()) {
    auto card = level->addCardFromDeck();
    if (card) zdarzenie(Z_AddDeck(card));
    ++movesCounter;
    if (++deckCount == 5) {
      globalSnd.playToMuchDeckComment(pickedCommentator, 1);
      deckCount = 0;
    }
    globalSnd.playMySound("deck");
    return 0;
  }
  if (profile && profile->CRestore > 0) {
    globalSnd.playRestoreComment(pickedCommentator, 1);
    level->addCardFromDeck();
    --profile->CRestore;
    globalSnd.playMySound("restore");
    return 0;
  }
  globalSnd.playMySound("bad" + std::to_string(plat::rand(0, 5)));
  WIN();
  return 0;
}

TableMotions TMainGame::tableMotions() const {
  TableMotions m = level ? level->tableMotions() : TableMotions{};
  if (_shuffle != 0) m.reshuffling = true;
  // A match event's new cards stay in `additionalCards` until they land.
  if (!additionalCards.empty()) m.newCards = true;
  for (const auto& c : backCards) (c->helpDeck != 0 ? m.comingBack : m.tableComingBack) = true;
  if (bonusOnItsWay(bonus::restore)) m.restoreBall = true;
  for (int b : {bonus::reshuffle, bonus::retry, bonus::undo})
    if (bonusOnItsWay(b)) m.bonusBall = true;
  return m;
}

int TMainGame::deckTakesClick() const {
  if (!level) return 0;
  const TableMotions m = tableMotions();
  // A card flying in is not part of the deck until it lands, so a deck that
  // holds cards deals its top card meanwhile. Only a dealt card still on its
  // way holds the click back, and a reshuffle, whose deck is not yet the one
  // it makes. An empty deck restores or ends the level: both depend on every
  // card still coming or going, and on a restore still to be credited; only
  // the deck cards a match event is sending off do not hold a restore back,
  // as it takes them back.
  if (m.dealing || m.reshuffling) return 0;
  if (!level->deck.empty()) return 1;
  auto profile = currentProfile();
  const bool restores = profile && profile->CRestore > 0;
  return (restores ? m.settledForRestore() : m.settled()) ? 1 : 0;
}

int TMainGame::giveDeckCards() {
  level->addDeckCardsToCards();
  return 0;
}

int TMainGame::sendToRezerwowy(const TCardPtr& card, const TCardPtr& substitute) {
  _prepareHint();
  ++movesCounter;
  auto it = std::find(level->cards.begin(), level->cards.end(), card);
  if (it != level->cards.end()) level->cards.erase(it);
  // A picked reserve card paired with a second substitute is a reserve
  // already: listed twice it would fly, draw and count twice.
  if (!contains(level->listaRezerwowych, card)) level->listaRezerwowych.push_back(card);
  card->rezerwa(substitute);
  const int y = plat::rand(-200, -100);
  const int x = plat::rand(-200, 1200);
  TDim target = createSimpleDim(x, y);
  substitute->eraseDefinitly2(&target, 0);
  return 0;
}

TDim TMainGame::getEraseDim(int i) {
  const TDim& d = eraseDim[i == 0 ? 0 : 1];
  return createSimpleDim(trunc(d.x), trunc(d.y));
}

int TMainGame::eraseErasedCards() {
  for (const auto& c : TCardList(erasedCards)) c->eraseDefinitly(0);
  return 0;
}

std::shared_ptr<TDim> TMainGame::getRandomCardPosition(std::vector<TDim>& positions) {
  if (positions.empty()) return nullptr;
  const int k = plat::rand(1, static_cast<int>(positions.size()));
  TDim e = positions[k - 1];
  positions.erase(positions.begin() + (k - 1));
  auto d = std::make_shared<TDim>(createDim(trunc(e.x), trunc(e.y), trunc(e.w), trunc(e.h)));
  return d;
}

TCardList TMainGame::getShowedCards() {
  TCardList list;
  for (const auto& c : level->cards)
    if (c->side == 1) list.push_back(c);
  if (auto profile = currentProfile())
    for (const auto& c : profile->specCards) list.push_back(c);
  // A reserve already listed is not listed again; a set keeps that test from
  // growing with the list (this runs at every frame).
  std::unordered_set<const TCard*> listed;
  for (const auto& c : list) listed.insert(c.get());
  for (const auto& c : level->listaRezerwowych)
    if (c->cd && cardid::isDealt(c->cd->id) && listed.insert(c.get()).second) list.push_back(c);
  return list;
}

TCardList TMainGame::getOnlyGameCards() {
  TCardList list;
  for (const auto& c : level->cards)
    if (c->side == 1) list.push_back(c);
  return list;
}

int TMainGame::_GAME_update_match(const TCardDataPtr& a, const TCardDataPtr& b) {
  return tablerules::sameValue(a.get(), b.get()) ? 1 : 0;
}

int TMainGame::_GAME_update_checkDeck() {
  // Besides the cards at rest, the question waits for everything on its way:
  // cards coming into or going out of the deck may change what it holds, a
  // bonus ball what it offers, and an undone pair on its way back may be the
  // pair the table shows.
  if (!nothingIsHappening() || !tableMotions().settled()) {
    textTwo = "CIAGLE COS SIE DZIEJE";
    return 0;
  }
  if (state != TableState::Game) return 0;
  auto profile = currentProfile();
  const TCardDataList candidates =
      tablerules::dealCandidates(*level, profile && profile->CRestore > 0);
  textFour.clear();
  for (const auto& d : candidates) textFour += (d ? d->nazwa : std::string()) + " ";

  const auto check = tablerules::deckHoldsMatch(*level, candidates);
  // The log is written only with the developer marker file present and M held.
  if (check.tried && plat::fileType("CHEATS.txt") == plat::FileType::File && plat::keyDown(kKeyM))
    plat::saveText(check.log, "log.txt");
  if (check.found) {
    textTwo = "W DEKU JEST KARTA DO SPASOWANIA";
    return 0;
  }
  textTwo = "W DECKU NIE MA KART, DO SPASOWANIA Z JAKAKOLWIEK Z POLA";
  std::string answer = playerDecision.mainLoop();
  plat::print("ZWROCONO : " + answer);
  if (answer == TDecision::END) {
    WIN();
  } else if (answer == TDecision::RETRY) {
    retry();
    plat::print("WYBRANO RETRY");
  } else if (answer == TDecision::SHUFFLE) {
    shuffle();
  }
  _prepareHint();
  return 0;
}
