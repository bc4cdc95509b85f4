#include "gallery.h"
#include "gallery_mainmenu.h"
#include "screens/credits.h"
#include "tutorial/tutorialscreen.h"

namespace {

// The first help page, faded in.
void showHelpPage1(const gallery::Shot& shot) {
  tutorialScreen.prepare();
  gallery::runFrames(tutorialScreen, 30, &shot);
}

// The second help page, after the first has faded out.
void showHelpPage2(const gallery::Shot& shot) {
  tutorialScreen.prepare();
  gallery::runFrames(tutorialScreen, 30);
  tutorialScreen.nextInfo();
  gallery::runFrames(tutorialScreen, 60, &shot);
}

// The credits, a few seconds into their scroll.
void showCredits(const gallery::Shot& shot) {
  credits.prepare();
  gallery::runFrames(credits, 420, &shot);
}

}  // namespace

VANTORRA_GALLERY_SCREEN(helppage1, "help-page-1", "the first page of the help: how to play",
                        showHelpPage1);
VANTORRA_GALLERY_SCREEN(helppage2, "help-page-2",
                        "the second page of the help: deck, wild cards, bonuses, menu",
                        showHelpPage2);
VANTORRA_GALLERY_SCREEN(credits, "credits", "the credits scrolling over the stadium", showCredits);
