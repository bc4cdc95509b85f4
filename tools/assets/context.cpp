/*
 * Collects the generators as they register and gives each one its file paths, writers, random
 * numbers and pictures. A drawing callback runs inside a display opened just for it, and the
 * framebuffer comes back as a pixmap, either directly or as two passes combined into one with
 * alpha. The writers resolve their path, which also makes the folders, then report the outcome.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "assets.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/jpeg_write.h"

namespace assets {
namespace {

std::vector<Generator>& registry() {
  // Built on first use, so registrars in other files can add to it whatever order static
  // initialisation takes.
  static std::vector<Generator> list;
  return list;
}

void resetDrawing() {
  plat::setColor(255, 255, 255);
  plat::setAlpha(1);
  plat::setBlend(plat::Blend::Alpha);
  plat::setScale(1, 1);
  plat::setRotation(0);
  plat::setOrigin(0, 0);
  plat::setHandle(0, 0);
}

// One pass: a display of the picture's size cleared to `rgb`, the drawing,
// and the framebuffer back.
plat::PixmapPtr pass(int width, int height, uint32_t rgb, const std::function<void()>& draw) {
  if (!plat::graphics(width, height, 0, 60)) return nullptr;
  // A drawing may leave any state behind; without this the second pass of `render` could differ
  // from the first in more than its background.
  resetDrawing();
  plat::setClsColor(int(rgb >> 16 & 255), int(rgb >> 8 & 255), int(rgb & 255));
  plat::cls();
  draw();
  // Must come before endGraphics, while the display still holds the drawing.
  auto picture = plat::grabFramebuffer();
  plat::endGraphics();
  return picture;
}

bool report(bool ok, const std::string& path) {
  std::printf(ok ? "wrote %s\n" : "FAILED to write %s\n", path.c_str());
  return ok;
}

}  // namespace

const std::vector<Generator>& generators() {
  // Registration follows the link order; the name order is the same everywhere.
  auto& list = registry();
  // Turning one name into a std::string makes this compare text; two plain pointers would compare
  // addresses.
  std::sort(list.begin(), list.end(),
            [](const Generator& a, const Generator& b) { return std::string(a.name) < b.name; });
  return list;
}

// Copies the struct but not the text its pointers refer to, so names and summaries must outlive
// the registry, as literals do.
Registrar::Registrar(const Generator& generator) { registry().push_back(generator); }

Context::Context(std::string outDir, std::string generator)
    : outDir_(std::move(outDir)), generator_(std::move(generator)) {}

std::string Context::path(const std::string& relative) const {
  const std::filesystem::path full = std::filesystem::path(outDir_) / relative;
  std::error_code ec;
  // An error here lands in `ec` and is not thrown. An absolute `relative` would replace outDir_
  // altogether.
  std::filesystem::create_directories(full.parent_path(), ec);
  return full.string();
}

bool Context::savePNG(const plat::Pixmap& pixmap, const std::string& relative) const {
  return report(plat::savePixmapPNG(pixmap, path(relative)), relative);
}

bool Context::saveJPEG(const plat::Pixmap& pixmap, const std::string& relative, int quality) const {
  return report(plat::savePixmapJPEG(pixmap, path(relative), quality), relative);
}

bool Context::saveWAV(const std::vector<int16_t>& samples, int channels, int rate,
                      const std::string& relative) const {
  std::vector<uint8_t> bytes;
  // Emits the low byte first on any machine, as WAV requires: put(16, 4) gives 16, 0, 0, 0.
  auto put = [&](uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  // `samples` already holds every channel's values, so the channel count does not enter here.
  const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
  bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
  // This size leaves out the 8 bytes up to and including itself: 44 header bytes less 8 is 36.
  put(36 + dataSize, 4);
  bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(16, 4);
  put(1, 2);  // PCM
  put(static_cast<uint32_t>(channels), 2);
  put(static_cast<uint32_t>(rate), 4);
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  put(static_cast<uint32_t>(rate * channels * 2), 4);
  put(static_cast<uint32_t>(channels * 2), 2);
  put(16, 2);
  bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
  put(dataSize, 4);
  for (int16_t s : samples) put(static_cast<uint16_t>(s), 2);
  return report(plat::saveBytes(bytes, path(relative)), relative);
}

bool Context::saveText(const std::string& text, const std::string& relative) const {
  return report(plat::saveText(text, path(relative)), relative);
}

// Each call restarts the same sequence for a given salt, so keep one engine for a run of numbers
// and use different salts for independent ones.
std::mt19937 Context::random(uint32_t salt) const {
  uint32_t hash = 2166136261u;  // FNV-1a of the generator's name
  for (unsigned char c : generator_) hash = (hash ^ c) * 16777619u;
  return std::mt19937(hash ^ salt);
}

plat::PixmapPtr Context::render(int width, int height, const std::function<void()>& draw) const {
  // `draw` must paint the same thing both times; a random engine that carries on from one pass to
  // the next would spoil the comparison.
  const auto black = pass(width, height, 0x000000, draw);
  const auto white = pass(width, height, 0xFFFFFF, draw);
  if (!black || !white) return nullptr;
  auto out = std::make_shared<plat::Pixmap>(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t b = black->readPixel(x, y);
      const uint32_t w = white->readPixel(x, y);
      // Over black a pixel shows colour * alpha; over white it shows
      // colour * alpha + (1 - alpha) * 255. The difference is the coverage.
      int alpha = 255;
      // Takes the lowest alpha of the three channels. A channel reading 100 over black and 228
      // over white gives 255 - 128 = 127.
      for (int shift = 0; shift <= 16; shift += 8)
        alpha = std::min(alpha, 255 - (int(w >> shift & 255) - int(b >> shift & 255)));
      alpha = std::clamp(alpha, 0, 255);
      uint32_t argb = uint32_t(alpha) << 24;
      if (alpha > 0)
        for (int shift = 0; shift <= 16; shift += 8) {
          // Undoes the multiplication by alpha, with alpha / 2 for rounding: 100 at alpha 127
          // gives 201. The cap catches results that rounding pushes past 255.
          const int c = std::min(255, (int(b >> shift & 255) * 255 + alpha / 2) / alpha);
          argb |= uint32_t(c) << shift;
        }
      out->writePixel(x, y, argb);
    }
  return out;
}

plat::PixmapPtr Context::renderOpaque(int width, int height, uint32_t backgroundRgb,
                                      const std::function<void()>& draw) const {
  auto picture = pass(width, height, backgroundRgb, draw);
  // A failed pass stays null for the caller to test.
  if (picture) picture->setHasAlpha(false);
  return picture;
}

}  // namespace assets
