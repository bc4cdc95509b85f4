#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "gui/dim.h"
#include "platform/image.h"
#include "screens/stagelights.h"
#include "shellbase/ekran.h"

// The main menu, the screen of the state "MAIN-MENU": an animated title scene
// (background, sparkle flashes, cards, blinking stage lights, star sparkles,
// the logo dropping in, button bars sliding in from the right, the mask and
// the veil) under its GUI. Its loop returns the next state: a new tournament,
// the resumed quest, the editor, the more-games carousel or "END". While no
// profile exists it takes no input and asks for the first player's name as
// soon as its fade-in has ended.
class TMainMenu : public TEkran {
 public:
  static constexpr int kBars = 5;  // PLAYQUEST, SETTINGS, CREDITS, EXIT, MORE (no bar drawn)

  void setup() override;
  void draw() override;
  void _updateGUI();
  void update() override;
  // The point of the quadratic curve `d` (start x, y; control x1, y1; end w, h) at t.
  TDim countBrDim(const TDim& d, float t);
  void _drawBack();
  void _drawFlashes();
  void _drawCards();
  void _drawPaski();
  void _drawEkran();
  void _drawLights();
  void _drawMask();
  // What keeps moving while another screen covers the menu: the global emitters and particles.
  void _updateFromOtherScreen();
  void _updatePaski();
  void _updateStars();
  void _updateFlashes();
  void _updateLights();
  void _updateOverAlpha();
  // The "manager" button greets the current player.
  void _prepareProfileManagerButton();
  void _prepareSelf();
  void _prepareMore();
  void prepare();
  std::string mainLoop();
  void _controlKEYBOARD();
  // Plays the quest once the bars are in; leaves the game (Escape) when the
  // automatic player has what it came for.
  void autoPlay(TAutoInput& input) override;
  void _controlGUI();
  void goMore();
  void goEditor();
  void goProfileManager();
  void goQuest();
  void goSettings();
  void goCredits();
  void goExit();
  void goOut();

  plat::ImagePtr back;
  plat::ImagePtr logo;
  plat::ImagePtr pasek;
  plat::ImagePtr cardsImg;
  plat::ImagePtr mask;
  TStageLights lights;
  // The credits live above the screens; the start-up connects them (connectHooks).
  std::function<void()> runCredits;
  int cx = 33;
  int cy = 208;
  int maxPaski = 4;
  int paskiAdd = 60;
  TDim d3;
  std::array<float, kBars> perP{};
  std::array<float, kBars> dPerP{};
  float guiA = 0;
  float dGuiA = 0;
  float startP = 0.7f;
  std::vector<TDim> rectsList;
  int nextStar = 0;
  int flashInterwal = 400;
  std::array<float, kBars> overA{};
  std::array<float, kBars> doverA{};
  int nextFlash = 0;
  std::array<std::string, 3> txtHello;
};

extern TMainMenu mainMenu;

// The mini-games behind the menu's developer keys (B find the ball, P the
// penalty kick, C the free kick, R the penalty shoot-out). They lie above the
// menu; the start-up connects them. A key whose game is not there does
// nothing.
struct TMenuMiniGames {
  void (*findBall)() = nullptr;
  void (*penaltyKick)() = nullptr;
  void (*freeKick)() = nullptr;
  void (*shootOut)() = nullptr;

  // Every slot by its name and member, for the start-up check that none is
  // left empty; the build fails while a slot of the struct is not named here.
  template <class F>
  static constexpr void forEachSlot(F&& f) {
    f("findBall", &TMenuMiniGames::findBall);
    f("penaltyKick", &TMenuMiniGames::penaltyKick);
    f("freeKick", &TMenuMiniGames::freeKick);
    f("shootOut", &TMenuMiniGames::shootOut);
  }
};
extern TMenuMiniGames menuMiniGames;
