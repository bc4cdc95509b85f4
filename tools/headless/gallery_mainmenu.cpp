#include "gallery_mainmenu.h"

#include "gallery.h"
#include "platform/input.h"
#include "screens/mainmenu.h"

namespace {

// Veil, logo, the four bars one after another, then the buttons fading in.
constexpr int kSettleFrames = 300;

void showMainMenu(const gallery::Shot& shot) {
  plat::moveMouse(0, 0);
  mainMenu.prepare();
  gallery::runFrames(mainMenu, kSettleFrames, &shot);
}

}  // namespace

void settleMainMenu() {
  plat::moveMouse(0, 0);
  mainMenu.prepare();
  gallery::runFrames(mainMenu, kSettleFrames);
}

VANTORRA_GALLERY_SCREEN(mainmenu, "main-menu", "the main menu at rest, greeting the player",
                        showMainMenu);
