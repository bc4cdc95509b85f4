// The undo: the record of each matched pair and each dealt card, the list of
// records, and taking the last move back with the score, pass and sequence
// values saved with it.

#include "table/zdarzenie.h"

#include <algorithm>

#include "datafile/listutil.h"
#include "effects/bonusbow.h"
#include "levels/level.h"
#include "levels/mecz.h"
#include "profiles/profile.h"
#include "table/maingame.h"
#include "table/rules.h"

namespace {

TDim at(const TDim& d) { return createSimpleDim(static_cast<int>(d.x), static_cast<int>(d.y)); }

// The match whose values a record keeps: the profile's current one, which is
// the table's during play; the table's own when the profile has none.
std::shared_ptr<TMecz> recordedMatch() {
  auto profile = currentProfile();
  if (profile && profile->mecz) return profile->mecz;
  return mainGame.mecz;
}

}  // namespace

TZdarzeniePtr Z_MatchCards(const TCardPtr& card1, const TCardPtr& card2, const TDim& erase1,
                           const TDim& erase2) {
  auto z = std::make_shared<TZdarzenie>();
  z->c1 = copyCard(card1);
  z->c2 = copyCard(card2);
  z->d1 = at(erase1);
  z->d2 = at(erase2);
  z->dd1 = at(card1->dim);
  z->dd2 = at(card2->dim);
  z->card1 = card1;
  z->card2 = card2;
  z->saveSequence();
  z->typ = recordtype::matchNormal;
  return z;
}

TZdarzeniePtr Z_AddDeck(const TCardPtr& card) {
  auto z = std::make_shared<TZdarzenie>();
  z->c1 = copyCard(card);
  if (card->dimPam) z->d1 = at(*card->dimPam);
  z->card1 = card;
  z->typ = recordtype::addDeck;
  return z;
}

int TZdarzenie::saveSequence() { return 0; }

int TZdarzenie::replayable() const {
  // A dealt card that has gone back into the deck by another way (the
  // restore, a reshuffle), into the reserves, or that flies off used (a
  // substitute) is not taken back again: its definition would reach the deck
  // a second time.
  const auto& level = mainGame.level;
  return tablerules::replayable(*this, level ? level->cards : TCardList{}, mainGame.backCards) ? 1
                                                                                               : 0;
}

int TZdarzenie::run() {
  TMainGame& g = mainGame;
  const auto play = tablerules::restoreValues(*this, recordedMatch().get(), g.level.get());
  g.lastSeqN = play.lastSeqN;
  g.seqCombo = play.seqCombo;
  g.sequenceCard = play.sequenceCard;
  g.pass = play.pass;
  g.dPass = play.dPass;
  if (typ == recordtype::matchNormal) return run_match_normal();
  if (typ == recordtype::addDeck) return run_add_deck();
  return 0;
}

int TZdarzenie::run_match_normal() {
  TMainGame& g = mainGame;
  // The pair's points are taken back with the saved values; its bows still
  // under way must not bring them again.
  for (const auto& weak : bows)
    if (auto bow = weak.lock()) removeFirst(g.bowsList, bow);
  bows.clear();
  if (!card1 || !card2) return 0;
  if (d1) card1->dim = *d1;
  if (d2) card2->dim = *d2;
  card1->rot = 0;
  card2->rot = 0;
  card1->moveBack(dd1.value_or(card1->dim));
  card2->moveBack(dd2.value_or(card2->dim));
  removeFirst(g.erasedCards, card1);
  removeFirst(g.erasedCards, card2);
  if (card1->spec == 0) g.backCards.push_back(card1);
  if (card2->spec == 0) g.backCards.push_back(card2);
  return 0;
}

int TZdarzenie::run_add_deck() {
  TMainGame& g = mainGame;
  if (!card1 || !c1 || !g.level) return 0;
  c1->dim = at(card1->dim);
  c1->moveToDeck(g.level->getDeckDim(), 0);
  removeFirst(g.level->cards, card1);
  removeFirst(g.backCards, card1);  // a card still flying back by an earlier undo
  g.level->cards.push_back(c1);
  return 0;
}

// ---- the undo list of the table ----

int TMainGame::undoWaits() const {
  // Nothing is taken back until the reshuffle's last card has landed: a pair
  // landing while the cards gather would never join them, and one landing
  // while they fly back would lie under (or over) a card still on its way,
  // and its face-up pass would stop that card where it caught it.
  return tableMotions().holdsUndo() ? 1 : 0;
}

int TMainGame::zdarzenie(const TZdarzeniePtr& record) {
  if (!record) return 0;
  // A dealt event or enemy attack card has fired; its deal is not undone.
  if (!tablerules::recordable(*record)) return 0;
  tablerules::keepValues(*record, {lastSeqN, seqCombo, sequenceCard, pass, dPass},
                         recordedMatch().get(), level.get());
  zapis.push_back(record);
  return 0;
}

int TMainGame::cofnij() {
  if (undoWaits()) return 0;
  auto profile = currentProfile();
  if (!profile || profile->CUndo <= 0) return 0;
  while (!zapis.empty() && !zapis.back()->replayable()) zapis.pop_back();
  if (zapis.empty()) return 0;
  --profile->CUndo;
  auto record = zapis.back();
  zapis.pop_back();
  // The picked card may end up covered.
  picked = nullptr;
  record->run();
  if (level) level->checkCards(1);
  return 0;
}
