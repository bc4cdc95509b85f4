/*
 * Plays the game by answering the screen in front with posted input. Registrars fill one shared
 * list; after install, each present first counts down any pending wait, then hands the front
 * screen to its responder, whose clicks and keys start the next wait.
 */
#include "questplay.h"

#include <set>

#include "gui/gui.h"
#include "gui/guiobject.h"
#include "platform/headless/headless.h"
#include "platform/system.h"
#include "shell/base/ekran.h"

namespace questplay {

namespace {

// A function-local static is built on first use, so registrars in other source files can add to it
// during static initialisation, whatever their order.
std::vector<Responder>& registry() {
  static std::vector<Responder> list;
  return list;
}

// The display is opened at the virtual size, so virtual points are the
// display's own pixels.
void postClickAt(int x, int y) {
  plat::headless::postMove(x, y);
  plat::headless::postClick(1);
}

}  // namespace

void Run::click(int x, int y, int settle) {
  postClickAt(x, y);
  wait(settle);
}

bool Run::clickWidget(const TEkran& screen, const std::string& id, int settle) {
  if (!screen.Gui) return false;
  const auto widget = screen.Gui->getItem(id);
  if (!widget) return false;
  const TDim& d = widget->dim;
  click(static_cast<int>((d.x1 + d.x2) / 2), static_cast<int>((d.y1 + d.y2) / 2), settle);
  return true;
}

void Run::key(int vk, int settle) {
  plat::headless::postKey(vk);
  wait(settle);
}

void Run::type(const std::string& utf8, int settle) {
  plat::headless::postType(utf8);
  wait(settle);
}

const std::vector<Responder>& responders() { return registry(); }

void install(Run& run) {
  // The hook keeps a reference to run, so run must outlive it: call uninstall before run is
  // destroyed.
  plat::headless::setPresentHook([&run](const plat::Pixmap&, int frame) {
    static std::set<const TEkran*> reported;
    run.frame = frame;
    // A settle of 20 skips the next 20 presents; the responder is asked again on the 21st.
    if (run.waitFrames > 0) {
      --run.waitFrames;
      return;
    }
    TEkran* front = TEkran::inFront();
    if (!front) return;
    for (const auto& r : registry()) {
      // The first match registered wins; a second responder for the same screen is never asked.
      if (r.screen == front) {
        r.act(run, *front);
        return;
      }
    }
    if (reported.insert(front).second) plat::print("QUEST-PLAYER : no responder for " + front->id);
  });
}

void uninstall() { plat::headless::setPresentHook(nullptr); }

Registrar::Registrar(const Responder& responder) { registry().push_back(responder); }

}  // namespace questplay
