/*
 * Edits the settings over the screen that opened the overlay. Each frame `update` reads the bars
 * and steps the fade, `draw` paints the caller, the widgets, the bars and the mouse in that order,
 * and `overlayControls` answers keys and clicks. `last` carries the bar being dragged from frame
 * to frame. Closing only sets `dAlpha` to 0, and the loop runs on until `alpha` has followed it
 * down.
 */
#include <cmath>

#include "gui/mouse.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "shellbase/options.h"
#include "shellbase/shellhooks.h"
#include "shellbase/systemtick.h"

// The overlay: three bars (music, sound effects, commentary) whose knob sits
// a few pixels inside either end (options_layout.h), the full-screen and mute toggles, plus and
// minus buttons for music and sound, and "ok" (or Escape) to close. Every change applies at once;
// the settings file is written when the overlay has faded out.

namespace {

void showWidget(const TGuiPtr& gui, const char* id, bool shown) {
  if (!gui) return;
  if (auto w = gui->getItem(id)) w->setState(shown ? 1 : 0, shown ? 1 : 0);
}

}  // namespace

void TOptions::setup() {
  Gui = loadGui("gfx/gui/options/options.gui");
  pasek = plat::loadImage("gfx/gui/options/pasek.png");
  rect = plat::loadImage("gfx/gui/options/rect.png");
  // Puts the knob's handle at its centre, since `_drawBars` passes the point where the centre
  // belongs.
  plat::midHandleImage(rect);
}

// Points straight at the setting, so writing through it changes the volume. Any number outside 1
// to 3 gives null, including the 0 that means no drag.
float* TOptions::barValue(int bar) {
  switch (bar) {
    case 1:
      return &musicVol;
    case 2:
      return &soundVol;
    case 3:
      return &commentVol;
    default:
      return nullptr;
  }
}

void TOptions::sendBar(int bar) {
  if (bar == 1) callHook(shellHooks.setMusicVol, musicVol);
  if (bar == 2) callHook(shellHooks.setSoundVol, soundVol);
  if (bar == 3) callHook(shellHooks.setCommentVol, commentVol);
}

void TOptions::_updateGUIOperations() {
  // Any value other than 0 or 1 leaves both widgets of the pair as they stand.
  if (fullScreen == 1) {
    showWidget(Gui, "on", true);
    showWidget(Gui, "off", false);
  } else if (fullScreen == 0) {
    showWidget(Gui, "off", true);
    showWidget(Gui, "on", false);
  }
  if (mute == 1) {
    showWidget(Gui, "onMute", true);
    showWidget(Gui, "offMute", false);
  } else if (mute == 0) {
    showWidget(Gui, "offMute", true);
    showWidget(Gui, "onMute", false);
  }

  // Without a bar image there is nothing to measure a drag against.
  const int w = plat::imageWidth(pasek);
  const int h = plat::imageHeight(pasek);
  // Stops before the divisions by `w` below, and drops a drag under way.
  if (w <= 0) {
    last = 0;
    return;
  }

  // A drag follows the mouse even off the bar, by its x alone. With a picture 260 wide, x 510
  // gives 130 / 260 = 0.5, and x 700 is held to 260 and gives 1.
  if (last != 0) {
    if (mouse.leftHolded) {
      int x = mouse.x - barX;
      if (x < 0) x = 0;
      if (x > w) x = w;
      if (float* v = barValue(last)) {
        *v = static_cast<float>(x) / static_cast<float>(w);
        sendBar(last);
      }
    } else {
      last = 0;
    }
  }
  if (last == 0) {
    for (int bar = 1; bar <= 3; ++bar) {
      const int y = barY[bar - 1];
      if (mouse.leftHolded && mouse.inRect(barX, y, w, h)) {
        const float v = static_cast<float>(mouse.x - barX) / static_cast<float>(w);
        *barValue(bar) = std::fmin(1.0f, std::fmax(0.0f, v));
        sendBar(bar);
        last = bar;
      }
    }
  }
}

// The tick comes first because the steps after it use its mouse and frame factor. The alpha moves
// before the widgets take it, so they fade level with the bars.
void TOptions::update() {
  _updateSystem();
  _updateGUIOperations();
  _updateAlpha();
  _updateGui();
}

void TOptions::_drawBack() { _drawBehind(); }

void TOptions::_drawBars() {
  plat::setScale(1, 1);
  plat::setAlpha(alpha);
  plat::setColor(255, 255, 255);
  for (int bar = 0; bar < 3; ++bar)
    plat::drawImage(pasek, static_cast<float>(barX), static_cast<float>(barY[bar]));
  const int w = plat::imageWidth(pasek);
  const float values[3] = {musicVol, soundVol, commentVol};
  using optionslayout::kKnobInset;
  // For a picture 260 wide the centre runs from 385 at volume 0 to 635 at volume 1.
  for (int bar = 0; bar < 3; ++bar)
    plat::drawImage(rect,
                    static_cast<float>(barX + kKnobInset) +
                        static_cast<float>(w - 2 * kKnobInset) * values[bar],
                    static_cast<float>(optionslayout::barMiddle(bar)));
  plat::setColor(255, 255, 255);
  plat::setScale(1, 1);
}

void TOptions::draw() {
  _drawBack();
  _drawGui();
  _drawBars();
  _drawMouse();
}

bool TOptions::overlayControls() {
  if (plat::keyHit(plat::key::Escape) > 0 || (Gui && Gui->clickedItem("ok"))) dAlpha = 0;
  if (Gui) {
    if (Gui->clickedItem("on") || Gui->clickedItem("off")) switchScreen();
    if (Gui->clickedItem("onMute") || Gui->clickedItem("offMute")) switchMute();
    if (Gui->clickedItem("plus1")) {
      // `checkSoundStuff` brings the sum back into 0 to 1 and sends it on: 0.98 becomes 1.03, then
      // 1.
      musicVol += 0.05f;
      checkSoundStuff();
    }
    if (Gui->clickedItem("plus2")) {
      soundVol += 0.05f;
      checkSoundStuff();
    }
    if (Gui->clickedItem("minus1")) {
      musicVol -= 0.05f;
      checkSoundStuff();
    }
    if (Gui->clickedItem("minus2")) {
      soundVol -= 0.05f;
      checkSoundStuff();
    }
  }
  // Both are tested because the overlay also opens with `alpha` at 0, while `dAlpha` is 1.
  return dAlpha == 0 && alpha == 0;
}

void TOptions::mainLoop(TEkran* caller) {
  runLoop(
      [&] {
        ekran = caller;
        dAlpha = 1;
        alpha = 0;
      },
      [this] { return !overlayControls(); });
  saveOptions();
}
