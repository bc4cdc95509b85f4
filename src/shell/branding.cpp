#include "shell/branding.h"

#include <string>

#include "platform/drawstate.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "shellbase/deltatime.h"

TBranding branding;

void TBranding::setup() {
  imgList.clear();
  for (int n = 1; n <= kFiles; ++n) {
    const std::string path = "gfx/branding/partnerscreen-" + std::to_string(n) + ".jpg";
    if (plat::fileType(path) == plat::FileType::None) continue;
    // A file that is there but cannot be read keeps its place, empty: in its
    // turn the screen stays black for a picture's time, and then, all black
    // with no picture taken, the splash ends (in first place, before anything
    // shows).
    imgList.push_back(plat::loadImage(path));
  }
}

void TBranding::getNextImg() {
  if (!imgList.empty()) {
    aktImg = imgList.front();
    imgList.erase(imgList.begin());
    dFade = 0;
    time = plat::millisecs() + kShowMs;
  } else {
    aktImg.reset();
  }
}

int TBranding::prepare() {
  fade = 1;
  dFade = 0;
  _prepareDelta();
  getNextImg();
  plat::flushMouse();
  return aktImg ? 0 : 1;
}

void TBranding::_updateTime() {
  if (plat::millisecs() > time) dFade = 1;
  if (fade == 1 && dFade == 1) getNextImg();
}

void TBranding::update() {
  deltaUpdate();
  _updateTime();
  _updateFade();
}

void TBranding::draw() {
  {
    const plat::DrawState plain;
    if (aktImg) plat::drawImage(aktImg, 0, 0);
  }
  // The veil sets the whole drawing state itself.
  _drawFade();
}

void TBranding::mainLoop() {
  // Without a splash image the loop ends before its first frame.
  bool shown = false;
  runLoop(
      [&] {
        shown = prepare() != 1;
        return shown;
      },
      [this] {
        // A click counts once the picture has been up for half a second.
        if (plat::mouseHit(1) > 0 && plat::millisecs() > time - (kShowMs - kClickAfterMs))
          dFade = 1;
        return !(fade == 1 && dFade == 1 && !aktImg);
      });
  if (shown) plat::flushMouse();
}
