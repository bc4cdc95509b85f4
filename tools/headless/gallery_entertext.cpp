#include "gallery.h"
#include "gallery_mainmenu.h"
#include "profiles/profilemanager.h"
#include "profiles/teksty.h"
#include "screens/entertext.h"
#include "screens/mainmenu.h"
#include "screens/popup.h"

namespace {

// The first player's name being typed over the main menu (no cancel button).
void showFirstName(const gallery::Shot& shot) {
  // As on a first start: nobody is playing yet.
  const auto player = profileManager.profile;
  profileManager.profile = nullptr;
  settleMainMenu();
  enterText.prepare(&mainMenu, Teksty::txtEnterNewProfileName, "Zuzanna", 1);
  gallery::runFrames(enterText, 40, &shot);
  profileManager.profile = player;
  mainMenu._prepareProfileManagerButton();
}

// A new profile named like one that exists: the message over the entry.
void showNameTaken(const gallery::Shot& shot) {
  settleMainMenu();
  profileManager.prepare();
  gallery::runFrames(profileManager, 40);
  enterText.prepare(&profileManager, Teksty::txtEnterNewProfileName, "kuba", 0);
  gallery::runFrames(enterText, 40);
  myPopUp.prepare(enterText.txtAlready, &enterText, 0);
  gallery::runFrames(myPopUp, 2, &shot);
}

}  // namespace

VANTORRA_GALLERY_SCREEN(entertext, "enter-first-name",
                        "the name entry over the main menu, for the first player", showFirstName);
VANTORRA_GALLERY_SCREEN(nametaken, "popup-name-taken",
                        "the pop-up box over a new profile's name entry: the name is taken",
                        showNameTaken);
