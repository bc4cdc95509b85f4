#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/pixmap.h"

// The asset generator's registry. Each generator lives in a file of its own
// (gen_<name>.cpp) and registers itself with VANTORRA_ASSET_GENERATOR, so a new
// generator is one new file and no list elsewhere changes. Generators must be
// deterministic: the same program writes the same bytes every time (take
// random numbers only from Context::random).
namespace assets {

class Context {
 public:
  Context(std::string outDir, std::string generator);

  // out/relative, with its parent folders made.
  std::string path(const std::string& relative) const;

  // Writers; each prints what it wrote and returns false on failure.
  bool savePNG(const plat::Pixmap& pixmap, const std::string& relative) const;
  bool saveJPEG(const plat::Pixmap& pixmap, const std::string& relative, int quality = 90) const;
  // 16-bit PCM, `channels` interleaved.
  bool saveWAV(const std::vector<int16_t>& samples, int channels, int rate,
               const std::string& relative) const;
  // Through plat::saveText (Latin-1, or UTF-16LE when a character needs it).
  bool saveText(const std::string& text, const std::string& relative) const;

  // A generator of its own, seeded from the generator's name and `salt`.
  std::mt19937 random(uint32_t salt = 0) const;

  // Draws with the platform's renderer into a w x h picture with alpha: the
  // drawing runs twice, over black and over white, and the two results give
  // each pixel's colour and coverage. `draw` starts from a reset drawing
  // state (white, alpha 1, alpha blending, no transform).
  plat::PixmapPtr render(int width, int height, const std::function<void()>& draw) const;
  // The same over an opaque background colour (one pass), for pictures
  // without alpha such as JPEG backgrounds.
  plat::PixmapPtr renderOpaque(int width, int height, uint32_t backgroundRgb,
                               const std::function<void()>& draw) const;

  const std::string& outDir() const { return outDir_; }

 private:
  std::string outDir_;
  std::string generator_;
};

struct Generator {
  const char* name;
  const char* summary;
  bool (*run)(const Context& context);
};

const std::vector<Generator>& generators();

struct Registrar {
  explicit Registrar(const Generator& generator);
};

}  // namespace assets

#define VANTORRA_ASSET_GENERATOR(id, ...) \
  static const assets::Registrar asset_generator_##id(assets::Generator{__VA_ARGS__})
