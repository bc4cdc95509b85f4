#pragma once

// The screens drawn over the card table forget the last level: the level
// summary starts again from its first row, and the pause menu and the
// out-of-moves dialog hold no answer.
void resetScreens();
