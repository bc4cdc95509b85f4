// fuzz-target: gui
// Feeds arbitrary text to both animation languages: as the schema of an ANIM
// widget ("[NAME ms LOOP] cells...") and as the schema of an animated button
// ("NAME (ms) frames..."), then plays, steps on the clock, hovers, clicks and
// draws whatever was read.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz_folder.h"
#include "gui/button.h"
#include "gui/mouse.h"
#include "gui/vgmanimation.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/image.h"
#include "platform/pixmap.h"

namespace {

std::string folder;
plat::ImagePtr strip;

void setUp() {
  plat::startup(plat::BackendKind::Headless);
  plat::headless::setQuiet(true);
  plat::graphics(320, 240);
  folder = fuzzFolder("gui");
  plat::Pixmap p(64, 8);
  for (int x = 0; x < 64; ++x)
    for (int y = 0; y < 8; ++y) p.writePixel(x, y, 0xFF000000u | (x * 0x040201u));
  plat::savePixmapPNG(p, folder + "strip.png");
  strip = plat::loadAnimImage(folder + "strip.png", 16, 8, 0, 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (setUp(), true);
  (void)ready;
  const std::string schema(reinterpret_cast<const char*>(data), size);

  TVGMAnimationPtr anim = createAnimation("a", folder + "strip.png", 10, 10, schema, 1, 1);
  auto button = std::make_shared<TButton>();
  button->_typ = ANIM_BUTTON;
  button->_image = strip;
  button->dim = createDim(100, 100, 16, 8);
  button->interpretujSchemat(schema, 0);

  for (int frame = 0; frame < 8; ++frame) {
    mouse.x = frame % 2 ? 105 : 300;
    mouse.y = 104;
    mouse.leftPressed = frame == 3;
    button->setState(1, frame < 6);
    anim->update(0, 0);
    button->update(0, 0);
    anim->draw(0, 0);
    button->draw(0, 0);
    plat::flip(0);
    if (frame == 4) {
      anim->playAnim("HIT");
      button->playAnim("OVER");
    }
  }
  plat::headless::clearMessages();
  return 0;
}
