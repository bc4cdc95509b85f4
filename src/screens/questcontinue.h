#pragma once

#include <string>

#include "shellbase/ekran.h"

// Asks, over the main menu, whether to resume the saved quest, start a new
// one or go back. The dialog shows and closes at once (no fade); the menu
// behind stands still while the particles go on.
class TQuestContinue : public TEkran {
 public:
  void setup() override;
  void draw() override;
  void update() override;
  virtual void _drawBack();
  void prepare(TEkran* behind);
  // "RESUME", "NEW" or "" (back to the menu).
  std::string mainLoop(TEkran* behind);
  void _controlGUI();
  void _controlKEYBOARD();
  void goExit();
  void goResume();
  void goStartNew();
  // Resumes the saved quest.
  void autoPlay(TAutoInput& input) override;

 protected:
  virtual const char* guiFile() const { return "gfx/gui/resume/resume_quest.gui"; }
};

// The same question for a free-play game. Nothing opens it yet; it differs
// only by its layout and by leaving the drawing state as the screen behind
// left it.
class TFreePlayContinue : public TQuestContinue {
 public:
  void _drawBack() override;

 protected:
  const char* guiFile() const override { return "gfx/gui/resume/resume_free_play.gui"; }
};

extern TQuestContinue questContinue;
extern TFreePlayContinue freePlayContinue;
