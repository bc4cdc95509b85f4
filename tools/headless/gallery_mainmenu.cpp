#include "gallery_mainmenu.h"

#include "gallery.h"
#include "platform/input.h"
#include "profiles/profilemanager.h"
#include "screens/mainmenu.h"

namespace {

// Veil, logo, the four bars one after another, then the buttons fading in.
constexpr int kSettleFrames = 300;

void showMainMenu(const gallery::Shot& shot) {
  plat::moveMouse(0, 0);
  mainMenu.prepare();
  gallery::runFrames(mainMenu, kSettleFrames, &shot);
}

// A player with the widest name that can be typed: the greeting shows it
// whole, where the layout puts it.
void showLongName(const gallery::Shot& shot) {
  const auto& player = profileManager.profile;
  const std::string name = player ? player->name : std::string();
  if (player) player->name = "WWWWWWWWWWWWWWW";
  showMainMenu(shot);
  if (player) player->name = name;
  mainMenu._prepareProfileManagerButton();
}

}  // namespace

void settleMainMenu() {
  plat::moveMouse(0, 0);
  mainMenu.prepare();
  gallery::runFrames(mainMenu, kSettleFrames);
}

VANTORRA_GALLERY_SCREEN(mainmenu, "main-menu", "the main menu at rest, greeting the player",
                        showMainMenu);
VANTORRA_GALLERY_SCREEN(mainmenulongname, "main-menu-long-name",
                        "the main menu greeting a player with a very long name", showLongName,
                        /*last=*/true);  // after the others: its frames draw random numbers
