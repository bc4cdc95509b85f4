/*
 * Sets up the shared result screen with its own text, layout and pictures, confetti on, leading to
 * states::TABELE.
 */
#include "screens/fazapucharowa.h"

#include "shellbase/states.h"

TFazaPucharowa fazaPucharowa;

TFazaPucharowa::TFazaPucharowa()
    : TResultScreen({"txt/fazaPucharowa.txt", "gfx/gui/fazaPucharowa/fazaPucharowa.gui",
                     "gfx/gui/fazaPucharowa/back.jpg", "gfx/gui/fazaPucharowa/panel.png"},
                    states::TABELE) {
  konfetti = true;
}
