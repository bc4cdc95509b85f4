/*
 * Turns an automatic player's decisions into posted mouse and key events, paced by a count of
 * frames. The hook set by install passes each frame to answer, which either counts down waitFrames
 * or calls the front screen's autoPlay. That method can post input through the helpers here, and
 * each sets the next wait.
 */
#include "shellbase/autoinput.h"

#include <set>

#include "gui/gui.h"
#include "gui/guiobject.h"
#include "platform/headless/headless.h"
#include "platform/system.h"
#include "shellbase/ekran.h"

void TAutoInput::click(int x, int y, int settle) {
  // The display is opened at the virtual size, so virtual points are the
  // display's own pixels.
  plat::headless::postMove(x, y);
  plat::headless::postClick(1);
  wait(settle);
}

bool TAutoInput::clickWidget(const TEkran& screen, const std::string& id, int settle) {
  if (!screen.Gui) return false;
  const auto widget = screen.Gui->getItem(id);
  if (!widget) return false;
  const TDim d = widget->drawnRect();
  click(static_cast<int>((d.x1 + d.x2) / 2), static_cast<int>((d.y1 + d.y2) / 2), settle);
  return true;
}

void TAutoInput::press(int x, int y, int settle) {
  plat::headless::postMove(x, y);
  plat::headless::post({0, plat::headless::EventKind::Down, 1, 0, {}});
  wait(settle);
}

void TAutoInput::release(int settle) {
  plat::headless::post({0, plat::headless::EventKind::Up, 1, 0, {}});
  wait(settle);
}

void TAutoInput::key(int vk, int settle) {
  plat::headless::postKey(vk);
  wait(settle);
}

void TAutoInput::type(const std::string& utf8, int settle) {
  plat::headless::postType(utf8);
  wait(settle);
}

// The qualified call runs the base class's autoPlay even when the screen overrides it, so an
// override can call giveUp without recursing. gaveUp keeps the Quit event to one.
void TAutoInput::giveUp(TEkran& screen) {
  screen.TEkran::autoPlay(*this);
  if (gaveUp) return;
  gaveUp = true;
  plat::headless::post({0, plat::headless::EventKind::Quit, 0, 0, {}});
}

namespace autoinput {

void answer(TAutoInput& input, int frame) {
  input.frame = frame - input.frameOrigin;
  // After wait(20), twenty calls return here and the twenty-first asks the screen.
  if (input.waitFrames > 0) {
    --input.waitFrames;
    return;
  }
  if (TEkran* front = TEkran::inFront()) front->autoPlay(input);
}

void install(TAutoInput& input) {
  plat::headless::setInputHook([&input](int frame) { answer(input, frame); });
}

void uninstall() { plat::headless::setInputHook(nullptr); }

}  // namespace autoinput
