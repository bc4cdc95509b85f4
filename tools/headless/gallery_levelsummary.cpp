#include <memory>

#include "gallery.h"
#include "levels/level.h"
#include "levels/mecz.h"
#include "platform/graphics.h"
#include "profiles/profile.h"
#include "screens/decision.h"
#include "screens/winscreen.h"
#include "shellbase/deltatime.h"
#include "table/maingame.h"
#include "tutorial/tutorialobj.h"

namespace {

// The current player's quest level on the card table, dealt and still: the
// table is only drawn, so none of its own panels opens. A tip an earlier
// screen of the gallery left open is put away: in play the click that made
// the level's last move has taken any tip away before the level ends.
void settleTable() {
  if (tutorialObj.actTip) tutorialObj.actTip->hide();
  tutorialObj.actTip = nullptr;
  gallery::dealQuestLevel();
  for (int i = 0; i < 150; ++i) {
    deltaUpdate();
    if (mainGame.level) mainGame.level->updateCards();
    plat::cls();
    mainGame.draw();
    plat::flip();
  }
}

// A won level: the summary with every row shown.
void showSummary(const gallery::Shot& shot) {
  settleTable();
  if (auto match = mainGame.mecz) {
    match->wynik1 = 2;
    match->wynik2 = 1;
    match->punkty = 340;
    match->allScore = 2860;
  }
  if (mainGame.level) {
    mainGame.level->wynik1 = 1;
    mainGame.level->wynik2 = 0;
  }
  mainGame.bestPass = 6;
  mainGame.bestMultiplier = 0.8f;
  winScreen.prepare();
  gallery::runFrames(winScreen, 280, &shot);
}

// Out of moves with one reshuffle left and no retry.
void showDecision(const gallery::Shot& shot) {
  settleTable();
  auto profile = currentProfile();
  const int reshuffles = profile ? profile->CReshuffle : 0;
  const int retries = profile ? profile->CRetry : 0;
  if (profile) {
    profile->CReshuffle = 1;
    profile->CRetry = 0;
  }
  playerDecision.prepare();
  gallery::runFrames(playerDecision, 30, &shot);
  if (profile) {
    profile->CReshuffle = reshuffles;
    profile->CRetry = retries;
  }
}

}  // namespace

VANTORRA_GALLERY_SCREEN(levelsummary, "level-summary",
                        "the summary of a won level over the card table, every row shown",
                        showSummary);
VANTORRA_GALLERY_SCREEN(decision, "out-of-moves",
                        "the out-of-moves dialog over the card table: a reshuffle left, no retry",
                        showDecision);
