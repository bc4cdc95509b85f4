#pragma once

#include "shell/base/states.h"

// The card table's own states (TMainGame::state, set upper-cased by
// setState): the deal, play, the pause for a match event, the end of the
// level and the two ways out. The context tutorial's tips name them in the
// tutorial data ("GAME" above all), so they keep their spelling.
namespace tablestates {

inline constexpr char BEGIN[] = "BEGIN";  // the cards fly to their places
inline constexpr char BEGIN1[] = "BEGIN1";
inline constexpr char GAME[] = "GAME";                // play; entering it blows the whistle
inline constexpr char CHECK_MATCH[] = "CHECK-MATCH";  // the dealt table is checked for a pair
inline constexpr char EVENT[] = "EVENT";              // a match event's panel is open
inline constexpr char WIN[] = "WIN";                  // the level is over (won or not)
inline constexpr char LOSE[] = "LOSE";
inline constexpr char END[] = "END";          // the level summary has run: nothing more to do
inline constexpr char RESTART[] = "RESTART";  // leaves for the state machine's RESTART-LEVEL
// Leaves for the main menu: the table's state and its answer are spelled alike.
inline constexpr char MAIN_MENU[] = "MAIN-MENU";
static_assert(std::string_view(MAIN_MENU) == states::MAIN_MENU);

}  // namespace tablestates
