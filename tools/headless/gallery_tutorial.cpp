// The card table of the prepared player's first level with tutorial tips on it: the first tip,
// then, once a click on the empty cloth has taken it away, the tip that points at a pair.

#include <string>

#include "gallery.h"
#include "platform/headless/headless.h"
#include "table/maingame.h"
#include "tutorial/tutorialobj.h"

namespace {

// Plays the table until the tip of that id is fully shown and its arrows have faded in, clicking
// every other tip away, and captures that frame.
void playToTip(const gallery::Shot& shot, const std::string& tipId, size_t arrows) {
  mainGame.prepare(0);
  int shownFor = 0;
  for (int frame = 0; frame < 900; ++frame) {
    auto tip = tutorialObj.actTip;
    shownFor = tip && tip->a == 1 ? shownFor + 1 : 0;
    if (shownFor == 25 && tip->id != tipId) {
      plat::headless::postMove(150, 600);
      plat::headless::postClick(1);
    }
    const bool settled = shownFor >= 25 && tip->id == tipId && tip->arrows.size() == arrows &&
                         (arrows == 0 || (tip->arrows[0]->a == 1 && tip->arrows[0]->p > 0.9f));
    if (settled) shot.captureNextFrame();
    if (!mainGame.frame() || settled) break;
  }
  if (tutorialObj.actTip) tutorialObj.actTip->hide();
  tutorialObj.actTip = nullptr;
}

void showFirstTip(const gallery::Shot& shot) { playToTip(shot, "WELCOME", 0); }
void showPairTip(const gallery::Shot& shot) { playToTip(shot, "PAIR", 2); }

}  // namespace

VANTORRA_GALLERY_SCREEN(tutorialTip, "tutorial-tip", "the first tutorial tip over the card table",
                        showFirstTip);
VANTORRA_GALLERY_SCREEN(tutorialArrows, "tutorial-arrows",
                        "a tutorial tip with its arrows over a pair on the card table",
                        showPairTip);
