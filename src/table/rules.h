#pragma once

// The card table's rules as plain code on the table's data: which cards pair,
// what a pair scores under the pass multiplier, when points make a goal,
// whether the deck still holds a match, which wild-card ranks are free, what
// a bonus carrier earns and the values an undo record keeps and puts back.
// Nothing here draws, plays a sound, flies a bow or draws a random number;
// TMainGame applies what the rules return to its scene, in its own order.

#include <memory>
#include <string>
#include <vector>

#include "cards/card.h"
#include "cards/carddata.h"
#include "cards/cardpair.h"
#include "cards/cardtable.h"

class TMecz;
class TLevel;
class TProfile;
class TZdarzenie;

namespace tablerules {

// ---- the pair test ----

// Two cards pair when both have a definition and their rank texts are equal.
bool sameRank(const TCard& a, const TCard& b);
// A wild card lying among `tableCards` never pairs; one held in the fan does.
bool canPair(const TCard& card, const TCardList& tableCards);
// Takes the first partner of `card` out of `list`, and the card itself, as a
// pair; null (the list untouched) when it has none.
TCardPairPtr takePair(TCardList& list, const TCardPtr& card, const TCardList& tableCards);
// The pairs of `source` in its order, each card in one pair at most.
std::vector<TCardPairPtr> findPairs(TCardList source, const TCardList& tableCards);

// ---- scoring ----

// Suits 1 and 4 share a colour, and so do 2 and 3; a card without a
// definition has none.
bool sameColour(const TCardData* a, const TCardData* b);
// A rank continues the running sequence when it is the same as, one above or
// one below the last one (the ace sits next to the two as well). With no
// sequence running (`lastSeqN` 0) nothing continues.
bool continuesSequence(int seqN, int lastSeqN);

// One line of a pair's score as the table shows it.
struct TScoreLine {
  std::string kind;  // "POINTS", "COLOR", "PERFECT" or "SEQ"
  int value = 0;
};

// What a matched pair scores: 50 points, 25 more for the same colour, 50 more
// for the same suit, each times the multiplier (1 + the pass); a pair that
// continues the sequence shows a "SEQ" line worth nothing. The total is
// summed in single precision and truncated once, so it may exceed the sum of
// the truncated lines.
struct TPairScore {
  std::vector<TScoreLine> lines;  // in the order they are shown, "POINTS" first
  int total = 0;
};
TPairScore scorePair(const TCardData* first, const TCardData* second, float dPass, bool continues);

// The pass after a sequence of `seqCombo` matches (longer than
// `minPassCombo`) ends: 0.1 plus 0.1 for every match beyond the minimum,
// capped at `maxPass`.
float sequencePass(float dPass, int seqCombo, int minPassCombo, float maxPass);
float raisePass(float dPass, float amount, float maxPass);  // capped at maxPass
float lowerPass(float dPass, float amount);                 // never below 0

// Adds the points to the match; true when they pass the goal score, which is
// then taken off the points toward the next goal.
bool scorePoints(TMecz& match, int points, int goalScore);
// Takes the points off the match; the points toward a goal stay at 0 or more.
void losePoints(TMecz& match, int points);

// ---- the retry ----

// The match as it stood when the level began, for a retry: the goals the
// level gave and took come off the match's, the points it brought come off
// the match's total, and the points toward a goal go back to what the level
// began with, never below 0. A level that does not know what it began with
// gives back its score and the goal score each of the player's goals in it
// cost. The level is left with nothing to give back a second time.
void takeBackLevel(TMecz& match, TLevel& level, bool playerIsSideA, int goalScore);

// ---- deck, reserves and the out-of-moves check ----

// Whether a dealt card could match another by rank value (seqN).
bool sameValue(const TCardData* a, const TCardData* b);
// The definitions the table could still bring into play: the help-deck cards
// (only while a restore is left to put them back) and then the deck.
TCardDataList dealCandidates(const TCardLayout& layout, bool restoreLeft);

// What the out-of-moves check found: `found` a match; `log` traces the search
// up to the last card tried (a developer's aid); `tried` says whether one was.
struct TDeckCheck {
  bool found = false;
  bool tried = false;
  std::string log;
};
// Whether a candidate matches a card in play by rank value: a face-up table
// card off the help deck, or a face-up reserve.
TDeckCheck deckHoldsMatch(const TCardLayout& layout, const TCardDataList& candidates);

// ---- wild cards ----

// The fan holds one wild card per rank, 13 at most.
constexpr size_t kWildRanks = 13;
// The ranks a wild card can take: the first 13 definitions of the catalogue.
TCardDataList wildRanks(const TCardDataList& catalogue);
// The ranks of `ranks` whose wild card the profile's fan does not hold yet
// (all of them without a profile).
TCardDataList freeWildRanks(const TCardDataList& ranks, const TProfile* profile);

// ---- bonuses ----

// A bonus carrier's code earns one of the profile's counters: reshuffle,
// retry, undo or restore. Any other code earns nothing.
void earnBonus(TProfile& profile, int code);

// ---- undo records ----

// The table values an undo puts back.
struct TPlayValues {
  int lastSeqN = 0;
  int seqCombo = 0;
  TCardDataPtr sequenceCard;
  float pass = 0;
  float dPass = 0;
};

// A move dealing an event or attack card is not recorded: the card has fired.
bool recordable(const TZdarzenie& record);
// Keeps the table values, the match's score and the level's score in the record.
void keepValues(TZdarzenie& record, const TPlayValues& play, const TMecz* match,
                const TLevel* level);
// Puts the match's and the level's values of the record back and returns the
// table values to put back.
TPlayValues restoreValues(const TZdarzenie& record, TMecz* match, TLevel* level);
// A record can be taken back unless it deals a card that is neither on the
// table nor flying back to it (it went back into the deck by another way).
bool replayable(const TZdarzenie& record, const TCardList& tableCards, const TCardList& backCards);

}  // namespace tablerules
