/*
 * Keeps a shared list of flashes that grow, brighten and fade at random spots. loadSpots fills the
 * spots, CreateFlash lists a flash with its start time, and updateAll and drawAll pass over those
 * whose time has not come. A flash takes itself off the list when its brightness is back at zero.
 */
#include "screens/flasheffect.h"

#include <algorithm>
#include <cmath>

#include "datafile/delta.h"
#include "datafile/numeric.h"
#include "datafile/vcmfile.h"
#include "platform/graphics.h"
#include "platform/system.h"

std::vector<TDim> TFlashEffect::spots;
std::vector<std::shared_ptr<TFlashEffect>> TFlashEffect::flashesList;
plat::ImagePtr TFlashEffect::img;

namespace {
using plat::sinDegf;
// The spots file describes a picture of 1024 x 768; larger counts are damage.
constexpr int kMaxSpots = 10000;
}  // namespace

void TFlashEffect::loadSpots(const std::string& path) {
  auto file = loadVCMFile(path);
  spots.clear();
  const int n = std::clamp(truncInt(file->getFloat("spots::i")), 0, kMaxSpots);
  for (int i = 1; i <= n; ++i) {
    const std::string key = "spots::spot" + std::to_string(i);
    TDim spot;
    spot.x = file->getFloat(key, 0);
    spot.y = file->getFloat(key, 1);
    spots.push_back(spot);
  }
}

const TDim* TFlashEffect::getRandomSpot() {
  if (spots.empty()) return nullptr;
  const int r = plat::rand(1, static_cast<int>(spots.size()));
  // r runs from 1 to the size, hence the r - 1. The pointer is good only until spots changes, so
  // callers should copy the values at once.
  return &spots[static_cast<size_t>(r - 1)];
}

int TFlashEffect::CreateFlash(int delay) {
  const TDim* spot = getRandomSpot();
  if (!spot) return 0;  // nowhere to shine
  auto flash = std::make_shared<TFlashEffect>();
  flash->a = 0.5f;
  flash->da = 1.1f;
  flash->s = plat::rndf(0.0f, 0.5f);
  flash->ds = plat::rndf(0.6f, 1.0f);
  flash->x = truncInt(spot->x);
  flash->y = truncInt(spot->y);
  flash->time = plat::millisecs() + delay;
  flashesList.push_back(flash);
  return 0;
}

void TFlashEffect::update() {
  if (plat::millisecs() < time) return;
  // a climbs from 0.5 to 1.1, then da turns to 0 and a falls at half the speed: at delta 1, about
  // 6 updates up and 22 down. A step past da is cut back to it, which lets the exact comparisons
  // work; a step landing right on 1.1 is turned round here on the next update.
  if (a == da) da = 0;
  if (a < da) {
    a += 0.1f * delta;
    if (a > da) {
      a = da;
      da = 0;
    }
  }
  if (a > da) {
    a -= 0.05f * delta;
    if (a < da) {
      a = da;
      da = 0;
    }
  }
  if (s < ds) s = std::min(ds, s + 0.05f * delta);
  if (s > ds) s = std::max(ds, s - 0.1f * delta);
  if (a == 0 && da == 0) destroy();
}

void TFlashEffect::draw() {
  if (plat::millisecs() < time) return;
  // The sine softens the ends: a = 0.5 gives about 0.71, 1 gives full brightness and the peak of
  // 1.1 about 0.99.
  const float v = sinDegf(90.0f * a);
  plat::setColor(255, 255, 255);
  plat::setScale(s, s);
  plat::setAlpha(v);
  plat::setBlend(plat::Blend::Alpha);
  plat::drawImage(img, static_cast<float>(x), static_cast<float>(y));
  // A second pass, a tenth larger and at a tenth of the opacity, adds a glow. Light blending stays
  // set afterwards, so later drawing must choose its own.
  plat::setBlend(plat::Blend::Light);
  plat::setAlpha(v * 0.1f);
  plat::setScale(1.1f * s, 1.1f * s);
  plat::drawImage(img, static_cast<float>(x), static_cast<float>(y));
}

void TFlashEffect::destroy() {
  // The copy that updateAll walks still owns the flash, so the object outlives its own update.
  std::erase_if(flashesList,
                [this](const std::shared_ptr<TFlashEffect>& f) { return f.get() == this; });
}

void TFlashEffect::updateAll() {
  // A flash may remove itself; walk a copy so the next one is not skipped.
  const auto list = flashesList;
  for (const auto& flash : list) flash->update();
}

void TFlashEffect::drawAll() {
  for (const auto& flash : flashesList) flash->draw();
}
