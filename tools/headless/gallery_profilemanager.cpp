/*
 * Shows the profile chooser alone and with the delete question over it; each showing settles the
 * main menu and prepares the chooser anew, so neither relies on the other having run.
 */
#include "gallery.h"
#include "gallery_mainmenu.h"
#include "profiles/profilemanager.h"
#include "profiles/teksty.h"
#include "screens/popup.h"

namespace {

void showProfileManager(const gallery::Shot& shot) {
  settleMainMenu();
  profileManager.prepare();
  gallery::runFrames(profileManager, 40, &shot);
}

// The question before a profile is deleted, over the chooser screen.
void showDeleteQuestion(const gallery::Shot& shot) {
  settleMainMenu();
  profileManager.prepare();
  gallery::runFrames(profileManager, 40);
  // Comes after the chooser's 40 frames, because the pop-up is handed that screen to stand over.
  myPopUp.prepare(Teksty::txtUsuniecieProfilu, &profileManager, 1);
  gallery::runFrames(myPopUp, 2, &shot);
}

}  // namespace

VANTORRA_GALLERY_SCREEN(profilemanager, "profile-manager",
                        "the profile chooser over the main menu, three players",
                        showProfileManager);
VANTORRA_GALLERY_SCREEN(popup, "popup-delete-profile",
                        "the pop-up box asking before a profile is deleted", showDeleteQuestion);
