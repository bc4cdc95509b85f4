/*
 * Sets up the shared result screen for a lost tournament, with the main menu state passed on.
 */
#include "screens/losegame.h"

#include "shellbase/states.h"

TLoseGame loseGame;

TLoseGame::TLoseGame()
    : TResultScreen({"txt/loseGame.txt", "gfx/gui/loseGame/loseGame.gui",
                     "gfx/gui/loseGame/back.jpg", "gfx/gui/loseGame/panel.png"},
                    states::MAIN_MENU) {
  endsLost = true;
}
