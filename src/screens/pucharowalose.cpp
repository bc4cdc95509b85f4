#include "screens/pucharowalose.h"

TPucharowaLose pucharowaLose;

TPucharowaLose::TPucharowaLose()
    : TResultScreen({"txt/pucharowaLose.txt", "gfx/gui/pucharowaLose/pucharowaLose.gui",
                     "gfx/gui/pucharowaLose/back.jpg", "gfx/gui/pucharowaLose/panel.png"},
                    "MAIN-MENU") {
  endsLost = true;
}

void TPucharowaLose::readMoreTexts(const TTxtFilePtr& texts) { txtMiejsce = readTxtData(texts, 3); }
