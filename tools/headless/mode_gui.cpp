// Shows one GUI description file over a plain background, with the pointer
// drawn as a small arrow, and prints the id of every widget clicked. With an
// input script it replays a session on the layout; with captures it shows how
// the screen looks while it is being built.

#include <cstdio>

#include "datafile/delta.h"
#include "gui/gui.h"
#include "gui/mouse.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "runner.h"

namespace {

// A plain background: a dark blue-green gradient in bands.
void drawBackground() {
  plat::setBlend(plat::Blend::Solid);
  plat::setAlpha(1);
  plat::setScale(1, 1);
  plat::setRotation(0);
  for (int y = 0; y < 768; y += 8) {
    const int shade = 20 + y * 30 / 768;
    plat::setColor(shade / 2, shade + 10, shade + 20);
    plat::drawRect(0, static_cast<float>(y), 1024, 8);
  }
  plat::setBlend(plat::Blend::Alpha);
}

// The pointer: the game shows the system's, which captures do not contain.
void drawPointer(int x, int y) {
  plat::setColor(0, 0, 0);
  plat::setAlpha(1);
  plat::setScale(1, 1);
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  for (int i = 0; i < 3; ++i) {
    if (i == 2) plat::setColor(255, 255, 255);
    const float o = i == 2 ? 0.0f : (i == 0 ? -1.0f : 1.0f);
    plat::drawLine(fx + o, fy, fx + o, fy + 14);
    plat::drawLine(fx + o, fy, fx + o + 10, fy + 10);
    plat::drawLine(fx + o, fy + 14, fx + o + 10, fy + 10);
  }
}

int runGui(const runner::Options& options) {
  if (!plat::graphics(1024, 768, 0, 60)) {
    std::fprintf(stderr, "vantorra-headless: no display\n");
    return 1;
  }
  TGuiPtr gui = loadGui(options.file);
  int widgets = 0;
  for (const auto& w : gui->_listaObiektow) widgets += w ? 1 : 0;
  std::printf("GUI %s : %d widgets, %zu fonts\n", options.file.c_str(), widgets,
              gui->_fonts.size());

  int last = plat::millisecs();
  while (!runner::shouldStop()) {
    const int now = plat::millisecs();
    delta = static_cast<float>(now - last) / (1000.0f / 60.0f);
    last = now;
    mouse.update();
    gui->update();
    if (!gui->_clicked.empty()) std::printf("CLICKED : %s\n", gui->_clicked.c_str());

    plat::setClsColor(0, 0, 0);
    plat::cls();
    drawBackground();
    gui->draw();
    drawPointer(mouse.x, mouse.y);
    plat::flip();
  }
  return 0;
}

}  // namespace

VANTORRA_HEADLESS_MODE(gui, "gui", "a GUI description file, its clicks printed", true, runGui);
