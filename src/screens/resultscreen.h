#pragma once

#include <string>

#include "datafile/txtfile.h"
#include "platform/image.h"
#include "platform/imagefont.h"
#include "shellbase/ekran.h"

// The full-screen announcements at the turning points of a tournament: a
// background, a panel that grows and turns into place at the centre, a title
// and a centred paragraph, and one "ok" button. The screen clears from black,
// opens the panel, fades the texts in and waits; Escape, Enter or "ok" run the
// same stages backwards, whatever stage was reached, and the loop returns once
// the screen is black again. The screens differ in their files, in what
// falls or shines behind the panel, in what their preparation does to the
// music and the profile, and in the state they lead to.
class TResultScreen : public TEkran {
 public:
  // Where one screen's data lives.
  struct Files {
    std::string txt;
    std::string gui;
    std::string back;
    std::string panel;
  };

  TResultScreen(Files files, std::string result);

  void setup() override;
  void draw() override;
  // The panel opens and closes at 0.02 per frame unit.
  void _updatePer() override;
  void update() override;
  // Waits for the texts to stand, then answers with "ok" (Enter without it).
  void autoPlay(TAutoInput& input) override;
  void _drawBack();
  // What lies between the background and the panel (confetti, lights).
  virtual void _drawBehindPanel();
  void _drawPanel();
  virtual void _drawInfo();
  // The sequencer: each stage starts once the one before has come to rest.
  void _updateEfekt();
  // What moves behind the panel, stepped after the sequencer.
  virtual void _updateBehindPanel();
  virtual void prepare();
  // The player's answer: the stages run backwards from where they are.
  void dismiss();
  std::string mainLoop();

  // Title and paragraph at the screen's positions, at opacity `alpha`.
  void drawTexts(const std::string& title, const std::string& paragraph);
  // Text centred on x 512 at height y in the screen's font.
  void drawCentred(const std::string& text, int y);

  plat::ImagePtr img;
  plat::ImagePtr panel;
  int in = 1;
  plat::ImageFontPtr font;
  float per = 0;
  float dPer = 0;
  std::string txtGratulacje;
  std::string txtInfo;

 protected:
  // Called with the screen's text file after the title and the paragraph are read.
  virtual void readMoreTexts(const TTxtFilePtr& texts);
  // Once per frame after the end test, while the screen is still running.
  virtual void afterFrame() {}
  // Whether confetti rains behind the panel.
  bool konfetti = false;
  // Whether a showing marks the tournament lost: the "match-lost" music, and
  // the quest can no longer be resumed.
  bool endsLost = false;

  Files files_;
  std::string result_;
};

// Forgets the current profile's quest level, so that the next quest starts a new tournament.
void endQuest();
