#pragma once

#include <string>

// The screen state machine. `where` names the screen or transition to run
// next; each pass of `mainLoop` runs that state's screen loop or transition
// and stores the string it returns as the next state (compared upper-cased).
// Between passes the profiles are saved and pending input is dropped.
// The state and `isPlayerPlayingLevel`, which the libraries below the shell
// use, are defined beside this header, with the game type and `start`, which
// only the shell and the headless runner use; the loop, which runs every
// screen, and the quest's steps are defined at the top
// (shell/control_loop.cpp), and nothing below the shell calls them.
class Control {
 public:
  Control() = delete;

  static int start();
  static int mainLoop();
  // One pass: the trace, the state's handler and the pass tail. False when
  // the state was "END" (the loop is over).
  static bool pass();
  // 1 while the card table's state runs (and everything nested in it).
  static int isPlayerPlayingLevel();
  static std::string RESTART_Level();
  static std::string RESUME_Quest();
  static int QUEST_PrepareNextLevel();
  static std::string QUEST_getNextLevel();
  static std::string START_NEW_WORLD_CUP();

  static std::string where;
  static std::string GAME_TYPE;
};
