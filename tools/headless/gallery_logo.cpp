// The logo intro in its hold stage: plate, bar, arc, frame, all letters and the motto.

#include "extras/logo.h"
#include "gallery.h"
#include "platform/graphics.h"

namespace {

void showLogo(const gallery::Shot& shot) {
  TLogoGO logo;
  logo.stage = 7;
  logo.timer.reset();
  plat::setClsColor(180, 200, 220);
  plat::cls();
  logo.Draw();
  shot.captureNextFrame();
  plat::flip();
  plat::setClsColor(0, 0, 0);
}

}  // namespace

VANTORRA_GALLERY_SCREEN(logo, "logo-intro", "the logo intro at rest, before its fade to black",
                        showLogo);
