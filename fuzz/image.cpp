// fuzz-target: platform
// PNG and JPEG bytes through the platform's picture loader, which picks the
// decoder by content. A picture that decodes is read back pixel by pixel in
// a sparse grid and turned into an image of the renderer.
#include "platform/image.h"

#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/pixmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    plat::startup(plat::BackendKind::Headless);
    plat::headless::setQuiet(true);
    return plat::graphics(64, 64);
  }();
  (void)ready;
  const plat::PixmapPtr pixmap =
      plat::loadPixmapFromMemory(std::vector<uint8_t>(data, data + size));
  if (!pixmap) return 0;
  uint32_t sum = 0;
  for (int y = 0; y < pixmap->height(); y += 7)
    for (int x = 0; x < pixmap->width(); x += 7) sum += pixmap->readPixel(x, y);
  (void)sum;
  return 0;
}
