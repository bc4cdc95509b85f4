#include "minigames/enemygoal.h"

#include "minigames/eventids.h"
#include "minigames/matchtable.h"
#include "platform/input.h"
#include "platform/keys.h"

TEnemyGoal enemyGoal;

TEnemyGoal::TEnemyGoal() : TCardDrawPanel("data/enemyGoal.dat", "txt/enemyGoal.txt", 250) {
  id = "OPPONENT-GOAL";
}

void TEnemyGoal::prepare(TEkran* behind) {
  ekran = behind ? behind : matchTable().screen();
  TCardDrawPanel::prepare();
}

void TEnemyGoal::_preparePick() {
  TCardDrawPanel::_preparePick();
  goaljest = 0;
}

void TEnemyGoal::stopEvent() {
  TCardDrawPanel::stopEvent();
  if (pickedEvent && pickedEvent->id == eventid::attackScores) goaljest = 1;
}

void TEnemyGoal::_drawBack() {
  if (ekran) ekran->draw();
}

void TEnemyGoal::_updateBack() {
  if (ekran && ekran == matchTable().screen()) matchTable().stepCardsOff();
}

// Over the shoot-out the kick's screen stays bright.
bool TEnemyGoal::_darkens() const { return ekran == matchTable().screen(); }

int TEnemyGoal::mainLoop(TEkran* behind) {
  prepare(behind);
  if (events.empty()) return 0;
  runLoop([this] {
    if (gAlpha != 0 && Gui) {
      if (Gui->clickedItem("stop") && state == DrawState::Random) stopEvent();
      if (Gui->clickedItem("ok")) useEvent();
    }
    if (plat::keyHit(plat::key::Escape) > 0) goExit();
    // Over the table the quit request leaves the panel open: the table
    // settles the attack as the player leaves. Over another screen the panel
    // closes with its result so far, for that screen to count.
    if (plat::appTerminate() && ekran != matchTable().screen()) _exit = 1;
    return _exit == 0;
  });
  plat::flushKeys();
  plat::flushKeys();
  return goaljest;
}
