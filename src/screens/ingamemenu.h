#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/dim.h"
#include "platform/image.h"
#include "screens/ingamemenustates.h"
#include "shellbase/ekran.h"

// The pause menu over the frozen card table: the table darkens, a panel with
// the buttons RESTART, RESUME, OPTIONS, MAINMENU and HELP drops in with a
// bounce, and the menu answers "RESUME", "RESTART" or "MAIN-MENU". A restart
// costs one of the player's retries and asks first; with none left it is
// refused. The options and the help pages open over the menu and return to it.
class TInGameMenu : public TEkran {
 public:
  // The answers besides states::MAIN_MENU.
  static constexpr char RESUME[] = "RESUME";
  static constexpr char RESTART[] = "RESTART";

  void setup() override;
  void draw() override;
  void update() override;
  void _drawBack();
  void _drawPanel();
  // One step of the panel's bounce (phase, landing cuts, lift).
  void _updateJump();
  void _updateBack();
  void _updateState();
  // Each widget takes the buttons' opacity and is drawn lifted with the panel;
  // its hit rectangle stays where the button rests.
  void _updateGUI();
  // Every widget back at its resting place.
  void restWidgets();
  void prepare();
  // Runs the menu over `behind` (the card table), drawn frozen every frame.
  std::string mainLoop(TEkran* behind);
  // A landing: the next bounce is 2.5 times lower and faster.
  void cutJump();
  void _controlGUI();
  // The fly-out of RESUME and MAINMENU.
  void goOut();
  void _controlKEYBOARD();
  void goHelp();
  void goOptions();
  // The passages to and from the help pages through black.
  void fadeMeDown();
  void fadeMeUp();
  void autoPlay(TAutoInput& input) override;

  // The restart question for `retries` left, or the refusal when none is.
  std::string retryQuestion(int retries) const;

  plat::ImagePtr img;
  int toExit = 0;
  MenuState state = MenuState::Rest;
  std::string txtRetry, txtRetry1, txtRetry2, txtNoRetry;
  std::string txtBut;  // the restart button's caption as the layout gives it
  float jumpPer = 0, dJumpPer = 0;
  float gAlpha = 0;
  float jump = 0, jumpH = 0;
  float jSpeed = 0;
  // The resting place of each widget of the layout, in file order.
  std::vector<TDim> tab;
  // The help pages live above the screens; the start-up connects them (connectHooks).
  std::function<void()> runHelp;
};

extern TInGameMenu inGameMenu;
