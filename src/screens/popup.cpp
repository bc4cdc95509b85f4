/*
 * Runs a modal box over another screen and hands the answer back as a number. Both free functions
 * share one global box and differ only in whether the "no" button shows. Each call fits the layout
 * to the message, drops pending input, then loops until a button or key sets the answer. setup()
 * has to come first, because the other methods use the loaded layout directly.
 */
#include "screens/popup.h"

#include "gui/button.h"
#include "gui/mouse.h"
#include "gui/text.h"
#include "gui/textdraw.h"
#include "gui/window.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "shellbase/autoinput.h"
#include "shellbase/deltatime.h"

TPopUp myPopUp;

void TPopUp::setup() {
  gui = loadGui("gfx/gui/popUp/popUp.gui");
  _font = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 14, true);
}

void TPopUp::oblicz() {
  mySetImageFont(_font);
  plat::setScale(1, 1);
  auto label = gui->getItemAs<TText>("t1");
  // Without a label the height counts as 0. A text 40 high gives a window of 240 and buttons at y
  // 360.
  const int h = label ? label->countH() : 0;
  if (auto window = gui->getItemAs<TWindow>("main")) {
    window->dim.h = static_cast<float>(h + 200);
    window->obliczSkale();
  }
  for (const char* name : {"yes", "no"}) {
    if (auto button = gui->getItemAs<TButton>(name)) {
      button->dim.y = static_cast<float>(h + 320);
      button->CountDims();
    }
  }
}

void TPopUp::prepare(const std::string& message, TEkran* behind, int showNo) {
  txt = message;
  ekran = behind;
  if (auto no = gui->getItem("no")) no->setState(showNo, showNo);
  // The text goes in before oblicz(), which measures this label to size the window.
  if (auto label = gui->getItemAs<TText>("t1")) label->_txt = txt;
  oblicz();
  // Input left from the screen behind is dropped, so the press that opened the box cannot answer
  // it.
  plat::flushMouse();
  plat::flushKeys();
  mouse.clear();
}

void TPopUp::update() { gui->update(); }

void TPopUp::draw() {
  if (ekran) ekran->draw();
  // The screen behind may leave any colour, blend, alpha or rotation set, so these are reset
  // before the box is drawn.
  plat::setColor(255, 255, 255);
  plat::setBlend(plat::Blend::Alpha);
  plat::setAlpha(1);
  plat::setRotation(0);
  gui->draw();
}

void TPopUp::autoPlay(TAutoInput& input) { input.key(plat::key::Enter, 5); }

int TPopUp::mainLoop(const std::string& message, TEkran* behind, int showNo) {
  // Negative means unanswered and keeps the loop going.
  int answer = -1;
  runLoop([&] { prepare(message, behind, showNo); },
          [&] {
            if (gui->clickedItem("yes") || plat::keyHit(plat::key::Enter) > 0)
              answer = 1;
            else if (gui->clickedItem("NO") || plat::keyHit(plat::key::Escape) > 0)
              answer = 0;
            // A closed window does not answer the box: the quit request stays
            // and ends the game at the caller's next full system tick.
            return answer < 0;
          });
  plat::flushMouse();
  plat::flushKeys();
  return answer;
}

// The box runs without the system tick: its frame refreshes the frame factor
// and the mouse itself, and draws the cursor over everything.
void TPopUp::_updateAndDraw() {
  deltaUpdate();
  mouse.update();
  update();
  draw();
  mouse.draw();
}

int yesOrNo(const std::string& message, TEkran* behind) {
  return myPopUp.mainLoop(message, behind, 1);
}

int popUp(const std::string& message, TEkran* behind) {
  return myPopUp.mainLoop(message, behind, 0);
}
