/*
 * Runs a three-way choice over another screen and returns it as a string. The button and key
 * handlers record the choice in wynik and raise _exit, which ends the loop after that frame's
 * checks. The free-play variant reuses all of this, replacing only the layout path and the way the
 * background is drawn.
 */
#include "screens/questcontinue.h"

#include "effects/bonusbow.h"
#include "effects/particle.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "shellbase/autoinput.h"
#include "shellbase/systemtick.h"

TQuestContinue questContinue;
TFreePlayContinue freePlayContinue;

void TQuestContinue::setup() { Gui = loadGui(guiFile()); }

void TQuestContinue::prepare(TEkran* behind) {
  ekran = behind;
  // The screen object is global and reused, so the last visit's answer and exit flag must be
  // cleared or the loop would end at once.
  wynik.clear();
  _exit = 0;
}

std::string TQuestContinue::mainLoop(TEkran* behind) {
  runLoop([&] { prepare(behind); },
          [this] {
            _controlGUI();
            _controlKEYBOARD();
            return !_exit;
          });
  return wynik;
}

void TQuestContinue::update() {
  _updateSystem();
  _updateFade();
  _updateAlpha();
  _updateEmitters(nullptr);
  _updateParticles(nullptr);
  _updateGui();
}

void TQuestContinue::_drawBack() { _drawBehind(); }

void TFreePlayContinue::_drawBack() {
  if (ekran) ekran->draw();
}

void TQuestContinue::draw() {
  // Back to front: particles pass over the buttons, and the fade covers everything.
  _drawBack();
  _drawGui();
  _drawParticles(nullptr);
  _drawFade();
}

void TQuestContinue::_controlGUI() {
  if (!Gui) return;
  if (Gui->clickedItem("resume")) goResume();
  if (Gui->clickedItem("new")) goStartNew();
  if (Gui->clickedItem("exit")) goExit();
}

void TQuestContinue::_controlKEYBOARD() {
  // After the buttons: Escape in the same frame as a click has the last word.
  if (plat::keyHit(plat::key::Escape) > 0) goExit();
}

void TQuestContinue::goExit() {
  _exit = 1;
  wynik.clear();
}

void TQuestContinue::goResume() {
  _exit = 1;
  wynik = "RESUME";
}

void TQuestContinue::goStartNew() {
  _exit = 1;
  wynik = "NEW";
}

void TQuestContinue::autoPlay(TAutoInput& input) {
  // If the resume button cannot be clicked, Escape still closes the dialog, with an empty answer.
  if (!input.clickWidget(*this, "resume")) input.key(plat::key::Escape);
}
