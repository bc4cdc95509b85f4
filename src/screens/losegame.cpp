#include "screens/losegame.h"

TLoseGame loseGame;

TLoseGame::TLoseGame()
    : TResultScreen({"txt/loseGame.txt", "gfx/gui/loseGame/loseGame.gui",
                     "gfx/gui/loseGame/back.jpg", "gfx/gui/loseGame/panel.png"},
                    "MAIN-MENU") {
  endsLost = true;
}
