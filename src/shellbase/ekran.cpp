/*
 * Drives the frame shared by everything built on `TEkran` and tracks which modal loops are open. A
 * loop repeats `runFrame`, which clears, updates and draws, flips, then lets the controls decide
 * whether to go on. `Running` objects push to and erase from one shared list, which `running` and
 * `inFront` read. The fades all go through `stepToward`, scaled by the global `delta`.
 */
#include "shellbase/ekran.h"

#include <iterator>
#include <set>

#include "datafile/delta.h"
#include "gui/guiobject.h"
#include "gui/mouse.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "shellbase/deltatime.h"

// With `delta` 1 and rate 0.05, a value of 0.98 heading for 1 becomes 1.03 and is pulled back to
// exactly 1.
void stepToward(float& value, float target, float rate) {
  if (value < target) {
    value += rate * delta;
    if (value > target) value = target;
  } else if (value > target) {
    value -= rate * delta;
    if (value < target) value = target;
  }
}

namespace {
std::vector<TEkran*>& runningScreens() {
  static std::vector<TEkran*> screens;
  return screens;
}
}  // namespace

TEkran::Running::Running(TEkran& screen) : screen_(screen) { runningScreens().push_back(&screen); }

TEkran::Running::~Running() {
  // Loops end innermost first; an exception may unwind several at once, so
  // remove this one wherever it stands.
  auto& screens = runningScreens();
  // Searching from the back takes out the innermost entry if a screen is listed twice.
  for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
    if (*it == &screen_) {
      // A reverse iterator's `base()` lies one element further on, so the iterator is advanced
      // first to make it name the match itself.
      screens.erase(std::next(it).base());
      break;
    }
  }
}

const std::vector<TEkran*>& TEkran::running() { return runningScreens(); }

TEkran* TEkran::inFront() { return runningScreens().empty() ? nullptr : runningScreens().back(); }

TEkran::TEkran() = default;
TEkran::~TEkran() = default;

void TEkran::setup() {}

void TEkran::autoPlay(TAutoInput&) {
  static std::set<const TEkran*> reported;
  if (reported.insert(this).second) plat::print("AUTO-PLAYER : nothing answers " + id);
}

void TEkran::_drawGui() {
  if (Gui) Gui->draw();
}

void TEkran::_drawFade() {
  plat::setBlend(plat::Blend::Alpha);
  plat::setScale(1, 1);
  plat::setRotation(0);
  plat::setAlpha(fade);
  plat::setColor(0, 0, 0);
  plat::drawRect(0, 0, plat::virtualResolutionWidth(), plat::virtualResolutionHeight());
}

void TEkran::_drawMouse() { mouse.draw(); }

void TEkran::_drawBehind(float opacity) {
  if (ekran) ekran->draw();
  plat::setColor(255, 255, 255);
  plat::setAlpha(opacity);
  plat::setBlend(plat::Blend::Alpha);
  plat::setScale(1, 1);
  plat::setRotation(0);
}

void TEkran::draw() {}

void TEkran::_updatePer() { stepToward(p, dp, pSpeed); }
void TEkran::_updateFade() { stepToward(fade, dFade, fSpeed); }
void TEkran::_updateAlpha() { stepToward(alpha, dAlpha, aSpeed); }

void TEkran::_updateGui() {
  if (!Gui) return;
  for (const auto& w : Gui->_listaObiektow) {
    if (!w) continue;
    w->_alpha = alpha;
    w->_dAlpha = alpha;
  }
  Gui->update();
}

void TEkran::update() {}

plat::PixmapPtr TEkran::_getMyScreen() {
  plat::cls();
  draw();
  return plat::grabPixmap(0, 0, plat::virtualResolutionWidth() - 1,
                          plat::virtualResolutionHeight() - 1);
}

void TEkran::STANDARD_DATA() {
  alpha = 1;
  dAlpha = 1;
  fade = 0;
  dFade = 0;
}

bool TEkran::runFrame(const std::function<void()>& body, const std::function<bool()>& controls) {
  plat::cls();
  body();
  plat::flip();
  // The picture is already flipped, so what the controls change shows in the next frame at the
  // earliest.
  return controls();
}

bool TEkran::runFrame(const std::function<bool()>& controls) {
  return runFrame([this] { _updateAndDraw(); }, controls);
}

void TEkran::runLoop(const std::function<bool()>& controls) {
  // An empty lambda returns void, which picks the branch that cannot cancel the loop: at least one
  // frame runs.
  runLoop([] {}, controls);
}

void TEkran::_updateAndDraw() {
  update();
  draw();
}

void TEkran::_prepareDelta() {
  for (int i = 0; i < 25; ++i) deltaUpdate();
}
