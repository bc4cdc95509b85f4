#pragma once

#include "datafile/enumwords.h"

// The card table's vocabulary: the states a card moves through, the special
// cards' ids and the bonus codes a card carries. Level files, the editor and
// the tutorial store the ids and codes; the states are a type the compiler
// checks, and their words are spelled once here.

// The states of a card (TCard::state). `None` (named by the empty string) is a
// card at rest on its slot.
enum class CardState {
  None,
  Normal,  // at rest after a motion of its own
  Lie,     // on the erase pile
  Show,    // turning up as the level begins
  Move,    // sliding to a help-deck spot
  MoveShow,
  MoveBack,  // back to the table by undo
  MoveBackToDeck,
  MoveToDeck,
  Erase,   // matched, flying to the erase pile
  Erase1,  // counted as leaving; no motion sets it
  Erase2,
  Erase3,
  Erase4,
  EraseSpec,  // a wild card leaving the fan
  Destroy,
  Rezerwa,   // flying to the reserves
  FlyOut,    // leaving the table at the level's end
  Shuffle1,  // the reshuffle: off the left edge
  Shuffle2,  // waiting off the table
  Shuffle3,  // back to the new slot
  FlyOff,
  FlyPrepare,
  FlyToSpecCards,  // into the wild-card fan
  HideDown,
  PullUp,  // a fan card raised under the pointer
  PullDown,
};

// The word the traces and the debug overlay print for a state.
inline constexpr EnumWord<CardState> cardStateWords[] = {
    {CardState::None, ""},
    {CardState::Normal, "NORMAL"},
    {CardState::Lie, "LIE"},
    {CardState::Show, "SHOW"},
    {CardState::Move, "MOVE"},
    {CardState::MoveShow, "MOVE-SHOW"},
    {CardState::MoveBack, "MOVE-BACK"},
    {CardState::MoveBackToDeck, "MOVE-BACK-TO-DECK"},
    {CardState::MoveToDeck, "MOVE-TO-DECK"},
    {CardState::Erase, "ERASE"},
    {CardState::Erase1, "ERASE-1"},
    {CardState::Erase2, "ERASE-2"},
    {CardState::Erase3, "ERASE-3"},
    {CardState::Erase4, "ERASE-4"},
    {CardState::EraseSpec, "ERASE-SPEC"},
    {CardState::Destroy, "DESTROY"},
    {CardState::Rezerwa, "REZERWA"},
    {CardState::FlyOut, "FLY-OUT"},
    {CardState::Shuffle1, "SHUFFLE1"},
    {CardState::Shuffle2, "SHUFFLE2"},
    {CardState::Shuffle3, "SHUFFLE3"},
    {CardState::FlyOff, "FLY-OFF"},
    {CardState::FlyPrepare, "FLY-PREPARE"},
    {CardState::FlyToSpecCards, "FLY-TO-SPEC-CARDS"},
    {CardState::HideDown, "HIDE-DOWN"},
    {CardState::PullUp, "PULL-UP"},
    {CardState::PullDown, "PULL-DOWN"},
};
constexpr std::span<const EnumWord<CardState>> enumWords(CardState) { return cardStateWords; }
static_assert(wordsInOrder(cardStateWords));

namespace cardstate {

// The motions whose words begin with "MOVE": a card on its way between the
// table and the deck, which neither hovers nor takes clicks.
constexpr bool isMove(CardState s) {
  return s == CardState::Move || s == CardState::MoveShow || s == CardState::MoveBack ||
         s == CardState::MoveBackToDeck || s == CardState::MoveToDeck;
}

// The wild card's flights, whose words begin with "FLY".
constexpr bool isFly(CardState s) {
  return s == CardState::FlyOut || s == CardState::FlyOff || s == CardState::FlyPrepare ||
         s == CardState::FlyToSpecCards;
}

// The reshuffle's flights: off the table, waiting there, back to a new slot.
// The card's face is the one its slot decided, not the one the heap it
// passes over would give it.
constexpr bool isReshuffle(CardState s) {
  return s == CardState::Shuffle1 || s == CardState::Shuffle2 || s == CardState::Shuffle3;
}

// The motions that take a card off the table for good (a fired event card,
// a used substitute, a discarded wild card, a deck card a match event takes
// away): a reshuffle leaves such a card to go, and never sends it back.
constexpr bool isLeaving(CardState s) {
  return s == CardState::Erase || s == CardState::Erase4 || s == CardState::EraseSpec;
}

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
// 101 on special ones. Every test of that border goes through this, so that a
// card is counted as playable and filed in the catalogue alike.
constexpr bool isSpecial(int id) { return id >= firstSpecial; }
// The fresh deck and the reserves the table offers for a match take only ids
// below 100: id 100 is filed and counted as ordinary, yet never dealt or shown.
constexpr bool isDealt(int id) { return id < 100; }
}  // namespace cardid

// The bonus a card carries (TCard::bonusC); matching the card earns it.
namespace bonus {
constexpr int none = 0;
constexpr int reshuffle = 1;
constexpr int retry = 2;
constexpr int undo = 3;
constexpr int restore = 4;
}  // namespace bonus
