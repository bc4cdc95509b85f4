/*
 * Loads and draws two full-screen pages of help and steps the fade that leads from one to the
 * other. setup has to run before drawing, since it fills the texts, pictures, fonts and block
 * positions that the draw methods read. In the loop a key or a click sets dFade to 1; once fade
 * has reached 1, _updatePages turns the first page, or mainLoop ends on the second. page, fade and
 * dFade carry that state, and prepare sets them back for a new run.
 */
#include "tutorial/tutorialscreen.h"

#include <cstdio>

#include "datafile/txtfile.h"
#include "gui/mouse.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "shellbase/autoinput.h"
#include "shellbase/states.h"
#include "shellbase/systemtick.h"

// Two separate objects: each has its own texts, page and fade, so each needs its own setup.
TTutorialScreen tutorial;
TTutorialScreen tutorialScreen;

namespace {

// Lines of a text file count from 1, and they go after whatever block already holds.
void appendLines(std::vector<std::string>& block, const std::string& path) {
  const auto file = loadTxtFile(path);
  for (int i = 1; i <= file->lines(); ++i) block.push_back(readTxtData(file, i));
}

}  // namespace

void TTutorialScreen::setup() {
  const auto titles = loadTxtFile("txt/tutorial.txt");
  txtPage0Title1 = readTxtData(titles, 1);
  txtPage0Title2 = readTxtData(titles, 2);
  txtPage1Title1 = readTxtData(titles, 3);
  txtPage1Title2 = readTxtData(titles, 4);
  txtPage1Title3 = readTxtData(titles, 5);
  txtContinue = readTxtData(titles, 6);
  appendLines(txtPage0Info1, "txt/page-1-text1.txt");
  appendLines(txtPage0Info2, "txt/page-1-text2.txt");
  appendLines(txtPage0Info3, "txt/page-1-text3.txt");
  appendLines(txtPage1Info1, "txt/page-2-text1.txt");
  appendLines(txtPage1Info2, "txt/page-2-text2.txt");
  appendLines(txtPage1Info3, "txt/page-2-text3.txt");
  appendLines(txtPage1Info4, "txt/page-2-text4.txt");
  appendLines(txtPage1Info5, "txt/page-2-text5.txt");
  img[0] = plat::loadImage("gfx/tutorial/tutorial-page-1.jpg");
  img[1] = plat::loadImage("gfx/tutorial/tutorial-page-2.jpg");
  font = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 30, true);
  font2 = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 26, true);
  titleFont = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 72, true);
  // The drawing code pairs these positions with the text blocks by index, so their order matters.
  dim1 = {createSimpleDim(235, 100), createSimpleDim(84, 237), createSimpleDim(570, 291)};
  dim2 = {createSimpleDim(331, 100), createSimpleDim(104, 256), createSimpleDim(632, 295),
          createSimpleDim(173, 612), createSimpleDim(544, 555)};
}

// ---------------------------------------------------------------- drawing

void TTutorialScreen::_drawBack() {
  plat::setColor(255, 255, 255);
  plat::setAlpha(1);
  plat::setBlend(plat::Blend::Alpha);
  plat::setScale(1, 1);
  plat::setRotation(0);
  // A missing picture leaves the cleared screen behind the texts.
  if (img[page]) plat::drawImage(img[page], 0, 0);
}

// Leaves titleFont and white set, so whoever draws body text next has to choose font and colour
// again.
void TTutorialScreen::_drawTitle(const std::string& text, int x, int y) {
  plat::setImageFont(titleFont);
  plat::setColor(0, 0, 0);
  plat::drawText(text, static_cast<float>(x + 2), static_cast<float>(y + 2));
  plat::setColor(255, 255, 255);
  plat::drawText(text, static_cast<float>(x), static_cast<float>(y));
}

void TTutorialScreen::_drawTexts(const std::vector<std::string>& lines, int x, int y) {
  for (const auto& line : lines) {
    plat::drawText(line, static_cast<float>(x), static_cast<float>(y));
    // The height is that of the font set by the caller: at 30, lines starting at y 100 stand at
    // 100, 130 and 160.
    y += plat::textHeight("A");
  }
}

namespace {

void black() { plat::setColor(0, 0, 0); }
int px(float v) { return static_cast<int>(v); }

}  // namespace

void TTutorialScreen::_drawInfo1() {
  plat::setImageFont(font);
  black();
  _drawTexts(txtPage0Info1, px(dim1[0].x), px(dim1[0].y));
  black();
  _drawTexts(txtPage0Info2, px(dim1[1].x), px(dim1[1].y));
  plat::setImageFont(font2);
  black();
  _drawTexts(txtPage0Info3, px(dim1[2].x), px(dim1[2].y));
  // The titles come after the blocks because _drawTitle changes the current font.
  _drawTitle(txtPage0Title1, 254, 33);
  _drawTitle(txtPage0Title2, 530, 222);
}

void TTutorialScreen::_drawInfo2() {
  plat::setImageFont(font);
  const std::vector<std::string>* blocks[] = {&txtPage1Info1, &txtPage1Info2, &txtPage1Info3,
                                              &txtPage1Info4, &txtPage1Info5};
  // The loop runs over dim2, so blocks needs an entry for each of its positions.
  for (size_t i = 0; i < dim2.size(); ++i) {
    black();
    _drawTexts(*blocks[i], px(dim2[i].x), px(dim2[i].y));
  }
  _drawTitle(txtPage1Title1, 271, 35);
  _drawTitle(txtPage1Title2, 533, 225);
  // The third title ends at x 493 whatever its length.
  _drawTitle(txtPage1Title3, 493 - plat::fontTextWidth(titleFont, txtPage1Title3), 536);
}

void TTutorialScreen::_drawInfo() {
  if (page == 0)
    _drawInfo1();
  else
    _drawInfo2();
  // The titles left titleFont set, and textWidth measures the current font. A prompt 201 wide
  // gives h 100, so the white text starts at x 412 and its shadow at 413.
  plat::setImageFont(font);
  const int h = plat::textWidth(txtContinue) / 2;
  plat::setColor(0, 0, 0);
  plat::drawText(txtContinue, static_cast<float>(513 - h), 736);
  plat::setColor(255, 255, 255);
  plat::drawText(txtContinue, static_cast<float>(512 - h), 735);
}

void TTutorialScreen::draw() {
  _drawBack();
  _drawInfo();
  _drawGui();
  // The fade goes last so that it covers the picture, the texts and the gui alike.
  _drawFade();
}

// ---------------------------------------------------------------- the loop

void TTutorialScreen::_updatePages() {
  // The page turns only at full black, where the swap can't be seen, and dFade 0 then brings the
  // new page in. The test of page keeps it at 1, the last index of img.
  if (dFade == 1 && fade == 1 && page == 0) {
    page = 1;
    dFade = 0;
    aktInstr = 0;
  }
}

void TTutorialScreen::update() {
  _updateSystem();
  // The page test comes before the fade step, so a fade that reaches 1 in this update turns the
  // page in the next one.
  _updatePages();
  _updateGui();
  _updateFade();
}

void TTutorialScreen::prepare() {
  page = 0;
  // Starting black with a goal of 0 makes the first page fade in.
  fade = 1;
  dFade = 0;
  aktInstr = 0;
}

// Only sets the goal of the fade; the page turns, or the loop ends, when the fade gets there.
void TTutorialScreen::nextInfo() { dFade = 1; }

std::string TTutorialScreen::mainLoop() {
  runLoop([this] { prepare(); },
          [this] {
            // A key also counts while a page is still fading in; a click counts only at fade 0.
            if (plat::keyHit(plat::key::Escape) > 0 || plat::keyHit(plat::key::Space) > 0 ||
                plat::keyHit(plat::key::Enter) > 0)
              dFade = 1;
            if (mouse.leftPressed && fade == 0) nextInfo();
            // The black between the pages does not end the loop, because _updatePages sets dFade
            // to 0 together with page 1.
            if (fade == 1 && dFade == 1 && page == 1) return false;
            // A closed window ends every loop.
            return !plat::appTerminate();
          });
  // Whoever runs the pages as a state goes back to the menu they came from.
  return states::MAIN_MENU;
}

void TTutorialScreen::autoPlay(TAutoInput& input) {
  // One key per page, once the page is fully shown.
  if (fade == 0 && dFade == 0)
    input.key(plat::key::Escape, 5);
  else
    input.wait(1);
}

// ---------------------------------------------------------------- layout aids

TDim& TTutorialScreen::movedDim() {
  // The index may have grown on the second page; it wraps into the array of
  // the page shown.
  if (page == 0) return dim1[static_cast<size_t>(dimN) % dim1.size()];
  return dim2[static_cast<size_t>(dimN) % dim2.size()];
}

// Steps dimN through 0 to 2 on the first page and 0 to 4 on the second. These limits repeat the
// sizes of dim1 and dim2, so change them together. A 4 carried over to the first page makes
// movedDim pick dim1[1], as 4 % 3 is 1.
void TTutorialScreen::nextDim() {
  ++dimN;
  if (dimN > (page == 0 ? 2 : 4)) dimN = 0;
}

void TTutorialScreen::moveLeft() { movedDim().x -= 1; }
void TTutorialScreen::moveRight() { movedDim().x += 1; }
void TTutorialScreen::moveUp() { movedDim().y -= 1; }
void TTutorialScreen::moveDown() { movedDim().y += 1; }

void TTutorialScreen::showData() {
  char line[128];
  for (size_t i = 0; i < dim1.size(); ++i) {
    // Nine significant digits are enough to give back the same float, and # keeps the trailing
    // zeros: 235 prints as 235.000000.
    std::snprintf(line, sizeof line, "dim1[%zu] = createSimpleDim( %#.9g, %#.9g )", i,
                  static_cast<double>(dim1[i].x), static_cast<double>(dim1[i].y));
    std::puts(line);
  }
  for (size_t i = 0; i < dim2.size(); ++i) {
    std::snprintf(line, sizeof line, "dim2[%zu] = createSimpleDim( %#.9g, %#.9g )", i,
                  static_cast<double>(dim2[i].x), static_cast<double>(dim2[i].y));
    std::puts(line);
  }
}
