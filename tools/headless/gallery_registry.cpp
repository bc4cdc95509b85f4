/*
 * Keeps the list of screens that static registrars fill, and runs a screen's frames or deals the
 * quest level for them.
 */
#include <algorithm>

#include "gallery.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "profiles/profile.h"
#include "shellbase/ekran.h"
#include "table/maingame.h"
#include "table/tablestates.h"

namespace gallery {

namespace {
std::vector<Entry>& registry() {
  // Built on the first call, so registrars in other files can add to it whatever order their
  // statics are initialised in.
  static std::vector<Entry> list;
  return list;
}
}  // namespace

void Shot::captureNextFrame() const { plat::headless::captureNext(path); }

const std::vector<Entry>& entries() { return registry(); }

void runFrames(TEkran& screen, int frames, const Shot* shot) {
  for (int i = 1; i <= frames; ++i) {
    plat::cls();
    screen.update();
    screen.draw();
    if (shot && i == frames) shot->captureNextFrame();
    plat::flip();
  }
}

void dealQuestLevel() {
  auto profile = currentProfile();
  if (profile && profile->questLevel && profile->mecz)
    mainGame.setLevel(profile->questLevel, profile->mecz);
  mainGame.prepare(0);
  mainGame.fade = mainGame.dFade = 0;
  mainGame.state = TableState::Game;
}

Registrar::Registrar(const Entry& entry) {
  auto& list = registry();
  // Entries marked last stay behind the others: with A and B (last) listed, a plain C goes in
  // before B, giving A, C, B.
  if (entry.last)
    list.push_back(entry);
  else
    list.insert(std::find_if(list.begin(), list.end(), [](const Entry& e) { return e.last; }),
                entry);
}

}  // namespace gallery
