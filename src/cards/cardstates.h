#pragma once

// The card table's vocabulary: the states a card moves through, the special
// cards' ids and the bonus codes a card carries. Level files, the editor and
// the tutorial store the ids and codes, and the state strings are compared
// everywhere a card is looked at, so they are spelled once here.

// The states of a card (TCard::state). The empty state is a card at rest on
// its slot.
namespace cardstate {
inline constexpr const char* normal = "NORMAL";  // at rest after a motion of its own
inline constexpr const char* lie = "LIE";        // on the erase pile
inline constexpr const char* show = "SHOW";      // turning up as the level begins
inline constexpr const char* move = "MOVE";      // sliding to a help-deck spot
inline constexpr const char* moveShow = "MOVE-SHOW";
inline constexpr const char* moveBack = "MOVE-BACK";  // back to the table by undo
inline constexpr const char* moveBackToDeck = "MOVE-BACK-TO-DECK";
inline constexpr const char* moveToDeck = "MOVE-TO-DECK";
inline constexpr const char* erase = "ERASE";     // matched, flying to the erase pile
inline constexpr const char* erase1 = "ERASE-1";  // counted as leaving; no motion sets it
inline constexpr const char* erase2 = "ERASE-2";
inline constexpr const char* erase3 = "ERASE-3";
inline constexpr const char* erase4 = "ERASE-4";
inline constexpr const char* eraseSpec = "ERASE-SPEC";  // a wild card leaving the fan
inline constexpr const char* destroy = "DESTROY";
inline constexpr const char* rezerwa = "REZERWA";    // flying to the reserves
inline constexpr const char* flyOut = "FLY-OUT";     // leaving the table at the level's end
inline constexpr const char* shuffle1 = "SHUFFLE1";  // the reshuffle: off the left edge
inline constexpr const char* shuffle2 = "SHUFFLE2";  // waiting off the table
inline constexpr const char* shuffle3 = "SHUFFLE3";  // back to the new slot
inline constexpr const char* flyOff = "FLY-OFF";
inline constexpr const char* flyPrepare = "FLY-PREPARE";
inline constexpr const char* flyToSpecCards = "FLY-TO-SPEC-CARDS";  // into the wild-card fan
inline constexpr const char* hideDown = "HIDE-DOWN";
inline constexpr const char* pullUp = "PULL-UP";  // a fan card raised under the pointer
inline constexpr const char* pullDown = "PULL-DOWN";
}  // namespace cardstate

// The special cards' ids (the catalogue keeps them in `rsCardsList`).
namespace cardid {
constexpr int firstSpecial = 101;
constexpr int substitute = 101;  // pairs with any ordinary card
constexpr int event = 102;
constexpr int enemyAttack = 103;  // the opponent's attack
constexpr int padlock = 104;
constexpr int key = 105;

// Ids up to 100 are ordinary cards (the shipped catalogue uses 1 to 52), from
// 101 on special ones. Every test of the border goes through this, so that a
// card is dealt, counted as playable and filed in the catalogue alike.
constexpr bool isSpecial(int id) { return id >= firstSpecial; }
}  // namespace cardid

// The bonus a card carries (TCard::bonusC); matching the card earns it.
namespace bonus {
constexpr int none = 0;
constexpr int reshuffle = 1;
constexpr int retry = 2;
constexpr int undo = 3;
constexpr int restore = 4;
}  // namespace bonus
