#pragma once

class TMainGame;

// Lets the context tutorial's tips read the card table and the panels over it, and put off the
// table's idle hint and show its scoreboard.
void installTutorialGame(TMainGame& game);
