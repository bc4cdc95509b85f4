// The more-games carousel at rest, the pointer over the centre picture.

#include "extras/moregames.h"
#include "gallery.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"

namespace {

void showMoreGames(const gallery::Shot& shot) {
  moreGames.setup();
  moreGames.prepare();
  plat::headless::postMove(210, 330);
  for (int frame = 0; frame < 10; ++frame) {
    if (frame == 9) shot.captureNextFrame();
    moreGames.frame();
  }
}

}  // namespace

VANTORRA_GALLERY_SCREEN(moreGames, "more-games", "the more-games carousel, centre picture hovered",
                        showMoreGames);
