// Wild cards, bonus carriers, the reshuffle, undo and retry as far as the
// table's play needs them now: the undo records are kept, a retry restarts
// the level. Taking wild cards into the fan, the reshuffle and the undo
// itself are still to come; their entry points do nothing yet.

#include "levels/level.h"
#include "levels/mecz.h"
#include "profiles/profile.h"
#include "table/maingame.h"

namespace {

TDim at(const TDim& d) { return createSimpleDim(static_cast<int>(d.x), static_cast<int>(d.y)); }

}  // namespace

TZdarzeniePtr Z_MatchCards(const TCardPtr& card1, const TCardPtr& card2, const TDim& erase1,
                           const TDim& erase2) {
  auto z = std::make_shared<TZdarzenie>();
  z->typ = "MATCH-NORMAL";
  z->card1 = card1;
  z->card2 = card2;
  z->c1 = copyCard(card1);
  z->c2 = copyCard(card2);
  z->d1 = at(erase1);
  z->d2 = at(erase2);
  z->dd1 = at(card1->dim);
  z->dd2 = at(card2->dim);
  return z;
}

TZdarzeniePtr Z_AddDeck(const TCardPtr& card) {
  auto z = std::make_shared<TZdarzenie>();
  z->typ = "ADD-DECK";
  z->card1 = card;
  z->c1 = copyCard(card);
  if (card->dimPam) z->d1 = at(*card->dimPam);
  return z;
}

int TMainGame::zdarzenie(const TZdarzeniePtr& record) {
  if (!record) return 0;
  record->lastSeqN = lastSeqN;
  record->seqCombo = seqCombo;
  record->sequenceCard = sequenceCard;
  record->pass = pass;
  record->dPass = dPass;
  if (mecz) {
    record->wynik1 = mecz->wynik1;
    record->wynik2 = mecz->wynik2;
    record->punkty = mecz->punkty;
    record->allScore = mecz->allScore;
  }
  if (level) {
    record->lWynik1 = level->wynik1;
    record->lWynik2 = level->wynik2;
    record->score = level->score;
  }
  zapis.push_back(record);
  return 0;
}

int TMainGame::retry() {
  if (auto profile = currentProfile()) --profile->CRetry;
  dFade = 1;
  setState("Restart");
  return 0;
}

int TMainGame::clickSpecCard(const TCardPtr&) { return 0; }
int TMainGame::checkIfBonus(const TCardPtr&) { return 0; }
int TMainGame::shuffle() { return 0; }
int TMainGame::cofnij() { return 0; }
int TMainGame::_updateCardsShuffle() { return 0; }
int TMainGame::_updateSpecCards() { return 0; }
