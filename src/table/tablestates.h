#pragma once

#include "datafile/enumwords.h"

// The card table's own states (TMainGame::state): the deal, play, the pause
// for a match event, the end of the level and the two ways out. The context
// tutorial's tips name them in the tutorial data ("STATE GAME" above all) and
// the table's trace prints them, so their words keep their spelling.
enum class TableState {
  None,        // set by nothing yet: the next pass starts play
  Begin,       // the cards fly to their places
  Begin1,      // no operation sets it; it waits
  Game,        // play; entering it blows the whistle
  CheckMatch,  // the dealt table is checked for a pair
  Event,       // a match event's panel is open
  // A match event is over. Not a state of its own: the next pass turns it
  // into Game, and the whistle that blows then marks the return to play.
  BackFromEvent,
  Win,       // the level is over (won or not)
  Lose,      // no operation sets it; it waits
  End,       // the level summary has run: nothing more to do
  Restart,   // the level is played again (the state machine's RESTART-LEVEL)
  MainMenu,  // leaves for the main menu
};

inline constexpr EnumWord<TableState> tableStateWords[] = {
    {TableState::None, ""},
    {TableState::Begin, "BEGIN"},
    {TableState::Begin1, "BEGIN1"},
    {TableState::Game, "GAME"},
    {TableState::CheckMatch, "CHECK-MATCH"},
    {TableState::Event, "EVENT"},
    {TableState::BackFromEvent, "NORMAL"},
    {TableState::Win, "WIN"},
    {TableState::Lose, "LOSE"},
    {TableState::End, "END"},
    {TableState::Restart, "RESTART"},
    {TableState::MainMenu, "MAIN-MENU"},
};
constexpr std::span<const EnumWord<TableState>> enumWords(TableState) { return tableStateWords; }
static_assert(wordsInOrder(tableStateWords));
