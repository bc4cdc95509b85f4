/*
 * Rains confetti from one static list: an update adds at most one piece, then moves them all, and
 * a piece past the bottom takes itself out; drawing goes through the same list. setup() has to
 * come first, because a piece is made only when its picture is loaded. Movement scales with delta,
 * while new pieces follow the millisecond clock.
 */
#include "effects/konfetti.h"

#include "datafile/delta.h"
#include "effects/effectlist.h"
#include "platform/graphics.h"
#include "platform/system.h"

std::array<plat::ImagePtr, 10> TKonfetti::img;
TKonfettiList TKonfetti::konfettiList;
int TKonfetti::nextKon = 0;

int TKonfetti::setup() {
  static const char* const files[6] = {"gfx/konfetti/img-1.png",      "gfx/konfetti/img-2.png",
                                       "gfx/konfetti/img-3.png",      "gfx/konfetti/img-blur-1.png",
                                       "gfx/konfetti/img-blur-2.png", "gfx/konfetti/img-4.png"};
  for (int i = 0; i < 6; ++i) {
    img[i] = plat::loadImage(files[i], plat::FILTEREDIMAGE | plat::MIPMAPPEDIMAGE);
    if (img[i]) plat::midHandleImage(img[i]);
  }
  return 0;
}

TKonfettiPtr TKonfetti::createNew() {
  const int n = plat::rand(0, 5);
  if (!img[n]) return nullptr;
  auto k = std::make_shared<TKonfetti>();
  k->n = n;
  k->x = static_cast<float>(plat::rand(0, 1024));
  // The handle is the picture's centre: a 40 px high picture starts at y = -40, its lower edge at
  // -20 or higher.
  k->y = -static_cast<float>(plat::imageHeight(img[n]));
  k->ax = 0;
  // The blurred pieces and the last one fall slower, as if farther away.
  k->ay = n <= 2 ? plat::rndf(3, 5) : plat::rndf(1, 3);
  k->a = 1;
  k->s = plat::rndf(0.5f, 1);
  k->sx = 1;
  k->dsx = -1;
  k->ar = static_cast<float>(plat::rand(3, 5));
  k->r = 0;
  konfettiList.push_back(k);
  return k;
}

int TKonfetti::update() {
  x += ax * delta;
  y += ay * delta;
  r += ar * delta;
  // The width swings from 1 to -1 and back: the piece seems to turn over.
  if (sx < dsx) {
    sx += 0.05f * delta;
    if (sx >= dsx) {
      sx = dsx;
      dsx = -1;
    }
  } else if (sx > dsx) {
    sx -= 0.05f * delta;
    // Stopping at the target before reversing keeps sx within -1 to 1 even when delta is large;
    // one swing takes 2 / 0.05 = 40 frame units.
    if (sx <= dsx) {
      sx = dsx;
      dsx = 1;
    }
  }
  // walkEffects still holds the piece here, so it outlives its own removal.
  if (y > 800) leaveList(&konfettiList, this);
  return 0;
}

int TKonfetti::draw() {
  if (n < 0 || n >= static_cast<int>(img.size()) || !img[n]) return 0;
  plat::setColor(255, 255, 255);
  plat::setAlpha(a);
  plat::setScale(s * sx, s);
  plat::setRotation(r);
  plat::setBlend(plat::Blend::Alpha);
  plat::drawImage(img[n], x, y, 0);
  return 0;
}

int TKonfetti::_updateAll() {
  const int now = plat::millisecs();
  if (now > nextKon) {
    createNew();
    // Counted from now, so a long pause brings one piece, not a burst.
    nextKon = now + 50;
  }
  walkEffects(konfettiList, [](TKonfetti& k) { k.update(); });
  return 0;
}

int TKonfetti::_drawAll() {
  for (const auto& k : konfettiList) k->draw();
  return 0;
}

int TKonfetti::reset() {
  // The pictures and nextKon are kept.
  konfettiList = TKonfettiList();
  return 0;
}

int _prepareKonfetti() { return TKonfetti::reset(); }
int _updateKonfetti() { return TKonfetti::_updateAll(); }
int _drawKonfetti() { return TKonfetti::_drawAll(); }
