// The level editor with a small layout under way: single cards, a bent card
// line under edit with its handle and icons, a padlock, reserves and the deck.

#include "editor/editor.h"
#include "gallery.h"
#include "gui/mouse.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "platform/system.h"

namespace {

void showEditor(const gallery::Shot& shot) {
  plat::seedRnd(21);
  editor.setup();
  editor.prepare();
  editor.fade = 0;
  for (const auto& [x, y] : {std::pair{300, 300}, {340, 320}, {380, 300}, {620, 260}})
    editor.addCard(x, y);
  editor.mouseRot = 20;
  editor.edited = editor.addCard(180, 520);
  editor.addCardsLine();
  editor.point[2] = createSimpleDim(760, 520);
  editor.point[1] = createSimpleDim(470, 380);
  editor._updateEdited();
  editor.checkCards();
  editor.mouseRot = 0;
  const auto pointAt = [](int x, int y) {
    plat::headless::postMove(x, y);
    plat::pollSystem();
    mouse.update();
  };
  pointAt(700, 420);
  editor.addKlodka();
  pointAt(880, 560);
  editor.addRezerwa();
  pointAt(600, 640);
  for (int frame = 0; frame < 30; ++frame) {
    plat::cls();
    editor.update();
    editor.draw();
    if (frame == 29) shot.captureNextFrame();
    plat::flip();
  }
}

}  // namespace

VANTORRA_GALLERY_SCREEN(editor, "editor", "the level editor with cards, a card line and reserves",
                        showEditor);
