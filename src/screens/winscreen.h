#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/image.h"
#include "platform/imagefont.h"
#include "shellbase/ekran.h"

class TLevel;

// What the summary reads of the card table under it. The table stands above
// the screens, so it fills these in when it connects itself (and sets the
// summary's `ekran` to itself, the screen drawn behind); unset, the figures
// read as nothing and no table is drawn.
struct TWinScreenHooks {
  std::function<void()> updateBack;                // the table's step for screens over it
  std::function<std::shared_ptr<TLevel>()> level;  // the level just won
  std::function<std::string()> bestPassTxt;        // the best multiplier, one decimal
  std::function<int()> goalScore;                  // match points the opponent's goal costs
  std::function<int()> bestPass;                   // the longest run of sequence matches

  // Every slot by its name and member, for the start-up check that none is
  // left empty; the build fails while a slot of the struct is not named here.
  template <class F>
  static constexpr void forEachSlot(F&& f) {
    f("updateBack", &TWinScreenHooks::updateBack);
    f("level", &TWinScreenHooks::level);
    f("bestPassTxt", &TWinScreenHooks::bestPassTxt);
    f("goalScore", &TWinScreenHooks::goalScore);
    f("bestPass", &TWinScreenHooks::bestPass);
  }
};

// The summary that closes every won level, over the card table: a panel spins
// in, seven rows of figures about the level and the match appear one every
// half second, and "OK" fades them out and spins the panel away. The loop
// always returns the empty string.
class TWinScreen : public TEkran {
 public:
  static constexpr int kRows = 7;

  void setup() override;
  void draw() override;
  void update() override;
  void _drawBack();
  void _drawData();
  void _updateBack();
  void _updateEfect();
  void _updateScore();
  void nextTxt();
  void _prepareSelf();
  void _prepareScore();
  void _prepareSounds();
  void prepare();
  std::string mainLoop();
  void goOut();
  // Waits until every row is shown, then presses "OK" (Enter on a layout
  // without it).
  void autoPlay(TAutoInput& input) override;

  // True when the layout lacks "OK": then a click anywhere or Enter closes.
  bool closesAnywhere() const;

  static TWinScreenHooks hooks;

  plat::ImagePtr img;
  int toExit = 0;
  int ending = 0;
  int showScore = 0;
  int showTime = 0;
  plat::ImageFontPtr font;
  std::string txtGoalsS, txtGoalsL, txtPoints, txtCzas, txtDrive, txtTotal, txtPass;
  std::array<std::string, kRows> txtLine;
  std::array<std::string, kRows> txtV;
  std::array<std::string, 5> txtLeft;
  std::array<std::string, 5> txtRight;
  std::string txtPnkt;
  float aktN = 0;
  std::array<float, kRows> yy{};

 private:
  // This frame's close request, when the layout has no "OK".
  bool closeRequested() const;
};

extern TWinScreen winScreen;
