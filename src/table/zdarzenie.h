#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/card.h"
#include "cards/carddata.h"
#include "gui/dim.h"

// The undo record of one move of the table: a matched pair ("MATCH-NORMAL")
// or a card dealt from the deck ("ADD-DECK"), with the table, level and match
// values to put back.
class TBonusBow;

// The kinds of record (TZdarzenie::typ).
namespace recordtype {
inline constexpr const char* matchNormal = "MATCH-NORMAL";
inline constexpr const char* addDeck = "ADD-DECK";
}  // namespace recordtype

class TZdarzenie {
 public:
  ~TZdarzenie() = default;

  // Undoes the move: the saved values go back, then the move's own half
  // brings the pair back or sends the dealt card back to the deck.
  int run_match_normal();
  int run_add_deck();
  int run();
  int saveSequence();
  // 1 while the move can still be taken back: a dealt card must still lie
  // on the table (or be flying back to it).
  int replayable() const;

  std::string typ;
  TCardPtr card1;  // the live cards the move took
  TCardPtr card2;
  TCardPtr c1;              // copy of card1 as it was before the move
  TCardPtr c2;              // copy of card2 as it was before the move
  std::optional<TDim> d1;   // card1's erase-pile spot (a dealt card: its help-deck spot)
  std::optional<TDim> d2;   // card2's erase-pile spot
  std::optional<TDim> dd1;  // where card1 lay on the table before the pair was matched
  std::optional<TDim> dd2;  // where card2 lay on the table before the pair was matched
  int lastSeqN = 0;
  int seqCombo = 0;
  TCardDataPtr sequenceCard;
  float pass = 0;
  float dPass = 0;
  int wynik1 = 0;
  int wynik2 = 0;
  int punkty = 0;
  int allScore = 0;
  int lWynik1 = 0;
  int lWynik2 = 0;
  int score = 0;
  // The score bows of a matched pair still under way: an undo of the pair
  // cancels them, so their points are not earned again.
  std::vector<std::weak_ptr<TBonusBow>> bows;
};

using TZdarzeniePtr = std::shared_ptr<TZdarzenie>;

// The record of a matched pair: the two cards, copies of them, the erase-pile
// spots they fly to and where they lay.
TZdarzeniePtr Z_MatchCards(const TCardPtr& card1, const TCardPtr& card2, const TDim& erase1,
                           const TDim& erase2);
// The record of a card dealt from the deck.
TZdarzeniePtr Z_AddDeck(const TCardPtr& card);
