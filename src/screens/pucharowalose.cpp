/*
 * Configures the shared result screen for a cup defeat: its files, the main menu state, the lost
 * flag and one extra text.
 */
#include "screens/pucharowalose.h"

#include "shellbase/states.h"

TPucharowaLose pucharowaLose;

TPucharowaLose::TPucharowaLose()
    : TResultScreen({"txt/pucharowaLose.txt", "gfx/gui/pucharowaLose/pucharowaLose.gui",
                     "gfx/gui/pucharowaLose/back.jpg", "gfx/gui/pucharowaLose/panel.png"},
                    states::MAIN_MENU) {
  endsLost = true;
}

void TPucharowaLose::readMoreTexts(const TTxtFilePtr& texts) { txtMiejsce = readTxtData(texts, 3); }
