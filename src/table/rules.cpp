// The card table's rules: the pair test, scoring and the pass, goals, the
// out-of-moves check, wild-card ranks, bonuses and undo values.

#include "table/rules.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "cards/cardstates.h"
#include "cards/tablehelpers.h"
#include "datafile/listutil.h"
#include "levels/level.h"
#include "levels/mecz.h"
#include "profiles/profile.h"
#include "table/zdarzenie.h"

namespace tablerules {

namespace {

using tablehelp::trunc;

bool wildOnTable(const TCard& card, const TCardList& tableCards) {
  if (card.spec == 0) return false;
  return std::any_of(tableCards.begin(), tableCards.end(),
                     [&card](const TCardPtr& c) { return c.get() == &card; });
}

}  // namespace

// ---- the pair test ----

bool sameRank(const TCard& a, const TCard& b) { return a.cd && b.cd && a.cd->nazwa == b.cd->nazwa; }

bool canPair(const TCard& card, const TCardList& tableCards) {
  return !wildOnTable(card, tableCards);
}

TCardPairPtr takePair(TCardList& list, const TCardPtr& card, const TCardList& tableCards) {
  if (!card || !canPair(*card, tableCards)) return nullptr;
  for (auto it = list.begin(); it != list.end(); ++it) {
    const TCardPtr& other = *it;
    if (other == card) continue;
    if (!canPair(*other, tableCards) || !sameRank(*other, *card)) continue;
    auto pair = std::make_shared<TCardPair>();
    pair->card1 = card;
    pair->card2 = other;
    list.erase(it);
    auto self = std::find(list.begin(), list.end(), card);
    if (self != list.end()) list.erase(self);
    return pair;
  }
  return nullptr;
}

std::vector<TCardPairPtr> findPairs(TCardList source, const TCardList& tableCards) {
  // Taking pairs one card at a time out of the list (takePair for each card)
  // finds the same pairs but costs the square of the cards in view, every
  // frame: with a hundred thousand reserves that is seconds. Here each
  // position of the list is struck off instead of erased, a card's partner is
  // the first position left in the chain of its rank, and a card's own copy
  // struck off is the first one left in the chain of its copies (a card may
  // be listed twice: a wild card both on the table and in the fan).
  std::vector<TCardPairPtr> result;
  std::unordered_set<const TCard*> wildOnTable;
  for (const auto& c : tableCards)
    if (c && c->spec != 0) wildOnTable.insert(c.get());
  auto pairs = [&wildOnTable](const TCard& c) { return c.cd && !wildOnTable.contains(&c); };

  constexpr size_t kEnd = static_cast<size_t>(-1);
  struct Chain {
    size_t first = kEnd, last = kEnd;  // those before `first` are struck off
  };
  const size_t n = source.size();
  std::vector<size_t> nextCopy(n, kEnd), nextOfRank(n, kEnd);
  auto link = [](std::vector<size_t>& next, Chain& chain, size_t i) {
    if (chain.first == kEnd)
      chain.first = i;
    else
      next[chain.last] = i;
    chain.last = i;
  };
  std::unordered_map<const TCard*, Chain> copies;
  copies.reserve(n);
  std::unordered_map<std::string_view, Chain> ranks;
  for (size_t i = 0; i < n; ++i) {
    const TCard* c = source[i].get();
    if (!c) continue;
    link(nextCopy, copies[c], i);
    if (pairs(*c)) link(nextOfRank, ranks[c->cd->nazwa], i);
  }
  std::vector<bool> struck(n, false);
  auto skipStruck = [&struck](Chain& chain, const std::vector<size_t>& next) {
    while (chain.first != kEnd && struck[chain.first]) chain.first = next[chain.first];
  };

  for (const auto& card : source) {
    if (!card || !pairs(*card)) continue;
    Chain& own = copies[card.get()];
    skipStruck(own, nextCopy);
    if (own.first == kEnd) continue;  // taken as a partner
    Chain& rank = ranks[card->cd->nazwa];
    skipStruck(rank, nextOfRank);
    size_t partner = rank.first;
    while (partner != kEnd && (struck[partner] || source[partner] == card))
      partner = nextOfRank[partner];
    if (partner == kEnd) continue;
    struck[partner] = true;
    skipStruck(own, nextCopy);
    struck[own.first] = true;
    auto pair = std::make_shared<TCardPair>();
    pair->card1 = card;
    pair->card2 = source[partner];
    result.push_back(pair);
  }
  return result;
}

// ---- scoring ----

bool sameColour(const TCardData* a, const TCardData* b) {
  if (!a || !b) return false;
  const int x = a->kolor, y = b->kolor;
  if ((x == 1 && y == 4) || (x == 4 && y == 1)) return true;
  if ((x == 2 && y == 3) || (x == 3 && y == 2)) return true;
  return false;
}

bool continuesSequence(int seqN, int lastSeqN) {
  const int s = seqN, L = lastSeqN;
  if (L == 0) return false;
  if (s == L + 1 || s == L - 1 || s == L) return true;
  return (s == 14 && L == 2) || (s == 2 && L == 14);
}

TPairScore scorePair(const TCardData* first, const TCardData* second, float dPass, bool continues) {
  TPairScore score;
  const float m = dPass + 1;
  float total = 50 * m;
  score.lines.push_back({"POINTS", trunc(50 * m)});
  if (sameColour(first, second)) {
    score.lines.push_back({"COLOR", trunc(25 * m)});
    total += 25 * m;
  }
  if (first && second && first->kolor == second->kolor) {
    score.lines.push_back({"PERFECT", trunc(50 * m)});
    total += 50 * m;
  }
  if (continues) score.lines.push_back({"SEQ", 1});
  score.total = trunc(total);
  return score;
}

float sequencePass(float dPass, int seqCombo, int minPassCombo, float maxPass) {
  // Two single-precision steps, as the multiplier has always grown.
  dPass += 0.1f;
  dPass += static_cast<float>(seqCombo - minPassCombo) * 0.1f;
  return dPass > maxPass ? maxPass : dPass;
}

float raisePass(float dPass, float amount, float maxPass) {
  dPass += amount;
  return dPass > maxPass ? maxPass : dPass;
}

float lowerPass(float dPass, float amount) {
  dPass -= amount;
  return dPass < 0 ? 0 : dPass;
}

bool scorePoints(TMecz& match, int points, int goalScore) {
  match.punkty += points;
  match.allScore += points;
  if (match.punkty <= goalScore) return false;
  match.punkty -= goalScore;
  return true;
}

void losePoints(TMecz& match, int points) {
  match.punkty -= points;
  match.allScore -= points;
  if (match.punkty < 0) match.punkty = 0;
}

// ---- the retry ----

void takeBackLevel(TMecz& match, TLevel& level, bool playerIsSideA, int goalScore) {
  const int playersGoals = playerIsSideA ? level.wynik1 : level.wynik2;
  match.wynik1 = std::max(0, match.wynik1 - level.wynik1);
  match.wynik2 = std::max(0, match.wynik2 - level.wynik2);
  match.allScore -= level.score;
  const int points = level.pointsAtStart >= 0
                         ? level.pointsAtStart
                         : match.punkty - level.score + playersGoals * goalScore;
  match.punkty = std::max(0, points);
  level.score = 0;
  level.wynik1 = 0;
  level.wynik2 = 0;
}

// ---- deck, reserves and the out-of-moves check ----

bool sameValue(const TCardData* a, const TCardData* b) { return a && b && a->seqN == b->seqN; }

TCardDataList dealCandidates(const TCardLayout& layout, bool restoreLeft) {
  TCardDataList candidates;
  if (restoreLeft)
    for (const auto& c : layout.cards)
      if (c->helpDeck == 1) candidates.push_back(c->cd);
  for (const auto& d : layout.deck) candidates.push_back(d);
  return candidates;
}

TDeckCheck deckHoldsMatch(const TCardLayout& layout, const TCardDataList& candidates) {
  TDeckCheck check;
  std::string log;
  auto idText = [](const TCardPtr& c) { return std::to_string(c->cd ? c->cd->id : 0); };
  auto tryCard = [&](const TCardPtr& c) {
    log += "  ___________KARTY DECKU_______________\n";
    for (const auto& d : candidates) {
      log += "  POROWNUJE KARTE 'C' z karta 'CD' : " + std::to_string(d ? d->id : 0) + "\n";
      if (sameValue(c->cd.get(), d.get())) {
        log += "----PASUJE! OK----\n";
        check.found = true;
        break;
      }
      log += "----NIE PASUJE! OK----\n";
    }
    check.tried = true;
    check.log = log;
  };
  for (const auto& c : layout.cards) {
    log += "BADANIE KARTY 'C': " + idText(c) + " helpDeck: " + std::to_string(c->helpDeck) +
           " side = " + std::to_string(c->side) + "\n";
    if (c->helpDeck != 0 || c->side != 1) continue;
    tryCard(c);
    if (check.found) break;
  }
  // The reserves are searched even after a table card matched; the log
  // keeps that second search.
  for (const auto& c : layout.listaRezerwowych) {
    log += "BADANIE KARTY REZERWOWYCH 'C': " + idText(c) +
           " helpDeck: " + std::to_string(c->helpDeck) + " side = " + std::to_string(c->side) +
           "\n";
    if (c->side != 1) continue;
    tryCard(c);
    if (check.found) break;
  }
  return check;
}

// ---- wild cards ----

TCardDataList wildRanks(const TCardDataList& catalogue) {
  TCardDataList ranks;
  for (const auto& d : catalogue) {
    if (ranks.size() == kWildRanks) break;
    ranks.push_back(d);
  }
  return ranks;
}

TCardDataList freeWildRanks(const TCardDataList& ranks, const TProfile* profile) {
  TCardDataList free;
  for (const auto& d : ranks)
    if (d && (!profile || !profile->getSpecCard(d->seqN))) free.push_back(d);
  return free;
}

// ---- bonuses ----

void earnBonus(TProfile& profile, int code) {
  if (code == bonus::reshuffle) ++profile.CReshuffle;
  if (code == bonus::retry) ++profile.CRetry;
  if (code == bonus::undo) ++profile.CUndo;
  if (code == bonus::restore) ++profile.CRestore;
}

// ---- undo records ----

bool recordable(const TZdarzenie& record) {
  const int id = record.c1 && record.c1->cd ? record.c1->cd->id : 0;
  return id != cardid::event && id != cardid::enemyAttack;
}

void keepValues(TZdarzenie& record, const TPlayValues& play, const TMecz* match,
                const TLevel* level) {
  record.lastSeqN = play.lastSeqN;
  record.seqCombo = play.seqCombo;
  record.sequenceCard = play.sequenceCard;
  record.pass = play.pass;
  record.dPass = play.dPass;
  if (match) {
    record.wynik1 = match->wynik1;
    record.wynik2 = match->wynik2;
    record.punkty = match->punkty;
    record.allScore = match->allScore;
  }
  if (level) {
    record.lWynik1 = level->wynik1;
    record.lWynik2 = level->wynik2;
    record.score = level->score;
  }
}

TPlayValues restoreValues(const TZdarzenie& record, TMecz* match, TLevel* level) {
  if (match) {
    match->wynik1 = record.wynik1;
    match->wynik2 = record.wynik2;
    match->punkty = record.punkty;
    match->allScore = record.allScore;
  }
  if (level) {
    level->wynik1 = record.lWynik1;
    level->wynik2 = record.lWynik2;
    level->score = record.score;
  }
  return {record.lastSeqN, record.seqCombo, record.sequenceCard, record.pass, record.dPass};
}

bool replayable(const TZdarzenie& record, const TCardList& tableCards, const TCardList& backCards) {
  if (record.typ != recordtype::addDeck) return true;
  // A dealt card flying off for good (a used substitute) has left the table,
  // though it is listed there until it has gone.
  const bool onTable =
      contains(tableCards, record.card1) && !cardstate::isLeaving(record.card1->state);
  return onTable || contains(backCards, record.card1);
}

}  // namespace tablerules
