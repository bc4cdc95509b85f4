#pragma once

#include <array>
#include <string>
#include <vector>

#include "gui/dim.h"
#include "platform/image.h"
#include "platform/imagefont.h"
#include "shellbase/ekran.h"

// The two illustrated pages of instructions: a picture each, with text blocks
// and titles laid over it and a prompt at the bottom. A key or a click fades
// the first page out and the second in; the screen ends once the second page
// has faded to black. It has no layout file: everything is drawn here.
class TTutorialScreen : public TEkran {
 public:
  void setup() override;
  void draw() override;
  void update() override;
  // Draws the page picture and leaves white, alpha 1 and alpha blending set
  // for the texts.
  void _drawBack();
  // The text in black two pixels down and right, then in white.
  void _drawTitle(const std::string& text, int x, int y);
  // One line under the other, each the current font's height of "A" lower;
  // an empty line leaves its gap.
  void _drawTexts(const std::vector<std::string>& lines, int x, int y);
  void _drawInfo1();
  void _drawInfo2();
  void _drawInfo();
  // The page change: once the first page is fully black it gives way to the
  // second, which fades in.
  void _updatePages();
  void prepare();
  // The state that follows the help pages when they run as a state of their own.
  std::string mainLoop();
  void nextInfo();
  // Layout aids for placing the blocks by hand; nothing in the game calls them.
  void showData();
  void moveLeft();
  void moveRight();
  void moveUp();
  void moveDown();
  void nextDim();
  void autoPlay(TAutoInput& input) override;

  std::array<plat::ImagePtr, 2> img;
  int page = 0;
  plat::ImageFontPtr font;       // body, 30
  plat::ImageFontPtr font2;      // smaller body, 26
  plat::ImageFontPtr titleFont;  // titles, 72
  std::vector<std::string> txtPage0Info1, txtPage0Info2, txtPage0Info3;
  std::string txtPage0Title1, txtPage0Title2;
  std::vector<std::string> txtPage1Info1, txtPage1Info2, txtPage1Info3, txtPage1Info4,
      txtPage1Info5;
  std::string txtPage1Title1, txtPage1Title2, txtPage1Title3;
  std::string txtContinue;
  std::array<TDim, 3> dim1{};
  std::array<TDim, 5> dim2{};
  int dimN = 0;
  int aktInstr = 0;

 private:
  TDim& movedDim();
};

// The help pages the pause menu opens, and those the state "TUTORIAL" runs.
extern TTutorialScreen tutorial;
extern TTutorialScreen tutorialScreen;
