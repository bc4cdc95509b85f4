// The free-play panel, faded in over a black screen.

#include "extras/freeplay.h"
#include "gallery.h"
#include "platform/graphics.h"

namespace {

void showFreePlay(const gallery::Shot& shot) {
  freePlay.setup();
  freePlay.prepare(nullptr);
  for (int frame = 0; frame < 30; ++frame) {
    plat::cls();
    freePlay.update();
    freePlay.draw();
    if (frame == 29) shot.captureNextFrame();
    plat::flip();
  }
}

}  // namespace

VANTORRA_GALLERY_SCREEN(freePlay, "free-play", "the free-play panel", showFreePlay);
