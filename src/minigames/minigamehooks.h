#pragma once

// Connects the mini-games to the code below them that opens them: the
// tournament's penalty shoot-out (the draw screen) and the main menu's
// developer keys (find the ball, the penalty kick, the free kick). The
// start-up calls it once, before any of them can be asked for.
void connectMiniGames();
