#pragma once

#include <string_view>

// The states of the screen state machine (Control::where): each names the
// screen or transition the next pass runs, and the screens answer one of them
// to choose what follows. They are compared upper-cased and spelled as the
// game has always spelled them; a name here lets the compiler find a typo a
// bare string would carry into a pass that falls back to the menu.
namespace states {

inline constexpr char END[] = "END";  // the game ends
inline constexpr char MAIN_MENU[] = "MAIN-MENU";
inline constexpr char MAIN_GAME[] = "MAIN-GAME";  // the card table
inline constexpr char TABELE[] = "TABELE";        // the group tables before a match
inline constexpr char EDITOR[] = "EDITOR";
inline constexpr char MORE[] = "MORE";  // the more-games carousel
inline constexpr char TUTORIAL[] = "TUTORIAL";
inline constexpr char STORY[] = "STORY";
inline constexpr char FAZA_PUCHAROWA_START[] = "FAZA-PUCHAROWA-START";  // into the knockout rounds
// The three ends of a tournament: out in the groups, out in a knockout round, the cup won.
inline constexpr char LOSE_THE_WHOLE_GAME[] = "LOSE-THE-WHOLE-GAME";
inline constexpr char FAZA_PUCHAROWA_LOSE[] = "FAZA-PUCHAROWA-LOSE";
inline constexpr char WIN_ALL[] = "WIN-ALL";
// The transitions, which run no screen.
inline constexpr char RESUME_QUEST[] = "RESUME-QUEST";
inline constexpr char GET_NEXT_LEVEL[] = "GET-NEXT-LEVEL";
inline constexpr char RESTART_LEVEL[] = "RESTART-LEVEL";
inline constexpr char START_NEW_WORLD_CUP[] = "START-NEW-WORLD-CUP";

// The one game type (Control::GAME_TYPE).
inline constexpr char QUEST[] = "QUEST";

// True for the three states that end a tournament.
inline bool endsTheQuest(std::string_view state) {
  return state == WIN_ALL || state == LOSE_THE_WHOLE_GAME || state == FAZA_PUCHAROWA_LOSE;
}

}  // namespace states
