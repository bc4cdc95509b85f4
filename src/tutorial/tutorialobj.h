#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/imagefont.h"
#include "shellbase/ekran.h"
#include "tutorial/tutorialtip.h"

class TTutorialGame;
class TVCMFile;

// The context tutorial's manager: it reads the tip file into the list of tips still to show,
// starts the first tip of the host screen whose conditions hold, and runs the one active tip until
// it has faded out, over whichever host calls the hooks (a tip started on the tables goes on over
// the card table that follows). It never blocks its host: the host keeps playing and taking input
// while a tip is on screen. A plain object stepped by its hosts, with no loop of its own.
class TTutorialObj : public TEkran {
 public:
  TTutorialObj();

  // Loads the images, fonts and prompt line and makes every tip of the file wait again (the tips
  // of an earlier set-up are dropped). Run at loading and at the start of every tournament; it
  // also connects the profile to the tutorial.
  void setup() override;
  // The active tip over the host in `ekr`.
  void draw() override;
  // Runs the active tip, or starts the first waiting tip of the host in `ekr` whose conditions
  // hold.
  void update() override;

  void _setupTipStandards(TTutorialTip& tip, const TVCMFile& file, int n);
  void _setupTipImg(TTutorialTip& tip, const TVCMFile& file, int n);
  void _setupTipFont(TTutorialTip& tip, const TVCMFile& file, int n);
  void _setupTipBack(TTutorialTip& tip, const TVCMFile& file, int n);
  void _setupTipPosition(TTutorialTip& tip, const TVCMFile& file, int n);
  void _setupTipConditions(TTutorialTip& tip, const TVCMFile& file, int n);
  void _setupTipActions(TTutorialTip& tip, const TVCMFile& file, int n);
  void _setupTipEraseConditions(TTutorialTip& tip, const TVCMFile& file, int n);
  // 1 when no waiting tip has that id: it was started before, or no tip has it.
  int bylTutorial(const std::string& tipId);
  // Starts the tip: it leaves the waiting list, joins the player's shown tips and becomes active,
  // still invisible until one of its actions shows it. An id that no waiting tip has does nothing.
  void startTutorial(TTutorialTipPtr tip);  // by value: it may name an entry of tipsList
  void startTutorial(const std::string& tipId);
  // The first waiting tip of that id (ids are compared upper-cased), or null.
  TTutorialTipPtr getTipById(const std::string& tipId);
  // Asks the active tip, if any, to leave.
  void hideAll();

  std::array<plat::ImagePtr, 2> back;      // "SMALL" (the default), "NORMAL"
  std::array<plat::ImageFontPtr, 3> font;  // "SMALL", "MEDIUM" (the default), "BIG"
  TEkran* ekr = nullptr;                   // the host of the current hook call
  TTutorialTipPtr actTip;

  // The tips not started yet, in file order.
  static std::vector<TTutorialTipPtr> tipsList;
  // The game the tips read; installed by the card table.
  static TTutorialGame* game;

  // Lets a new tournament make every tip wait again and a profile read back take its shown tips
  // out (its set-up and the start-up's wiring call it).
  void connectProfiles();
};

extern TTutorialObj tutorialObj;

// The tutorial's state between two games: no tip waiting or on screen and no host. The loaded
// pictures and texts stay.
void resetTutorial();

// The hooks each host screen (the card table, the event panel, the opponent's-attack panel and the
// tables screen) calls with itself: update at the end of its update, draw in its draw after its
// own content. Both do nothing without a current profile or with its tutorial off.
int _updateTutorial(TEkran* host);
int _drawTutorial(TEkran* host);
