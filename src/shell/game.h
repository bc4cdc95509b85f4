#pragma once

// The program's course: the globals (each subsystem defines its own, with
// defaults only; createGlobals gives the few that need more their values, in
// the order of the globals table), the start-up `init`, the state machine
// through `start`, the normal end `ende`, and `finishAll`, the end-of-program
// hook.

// Every hook (connectHooks), the frame timer's rate, the GUI reload switch, the loading screen's
// images, the application title and the per-user folder's name.
void createGlobals();
// The per-user folder, settings, display and the few shared texts and fonts.
int openGame();
// The five loading steps (every screen's and catalogue's set-up, the profiles).
int loadGame();
// openGame, the branding and logo intro, then loadGame.
int init();
int start();
int ende();
int finishAll();
// The whole program after the platform has started: globals, init, the hook,
// start, ende. Returns the program's exit code.
int runGame();
