#pragma once

// The program's course: the globals (each subsystem defines its own, with
// defaults only; createGlobals gives the few that need more their values, in
// the order of the globals table), the start-up `init`, the state machine
// through `start`, the normal end `ende`, and `finishAll`, the end-of-program
// hook.

// Every hook (connectHooks), the frame timer's rate, the GUI reload switch, the
// loading screen's three pictures (before the display opens), the application
// title and the per-user folder's name.
void createGlobals();
// The per-user folder, settings, display and the few shared texts and fonts.
int openGame();
// The loading screen's five parts (the screens' set-up, every catalogue's, the
// sounds, the profiles). The partner splash is set up in init; the free-play
// panel and its resume question, the level-lost overlay and the story slide
// show, which nothing in the game's flow opens, have no loading step.
int loadGame();
// openGame, the logo intro and the partner splash, then loadGame.
int init();
int start();
int ende();
int finishAll();
// The whole program after the platform has started: globals, init, the hook,
// start, ende. Returns the program's exit code.
int runGame();
