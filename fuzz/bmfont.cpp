// fuzz-target: fonts
// Feeds arbitrary bytes to the bitmap-font reader as a .fnt file, then
// measures and draws with whatever loaded. The scratch folder holds a small
// page image under the names the seed fonts use, so page loading, channel
// decoding and drawing from real pages are reached too.
#include "fonts/bmfont.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_folder.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/pixmap.h"

namespace {

std::string folder;
plat::ImagePtr texture;

void setUp() {
  plat::startup(plat::BackendKind::Headless);
  plat::graphics(320, 240);
  folder = fuzzFolder("bmfont");

  plat::Pixmap page(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      page.writePixel(x, y, (static_cast<uint32_t>((x * 4) ^ (y * 4)) << 24) | 0xFFFFFFu);
  for (const char* name : {"whitesmall_22_0.png", "page0.png"})
    plat::savePixmapPNG(page, folder + name);

  auto tex = std::make_shared<plat::Pixmap>(8, 8);
  tex->clear(0xFF80C0FFu);
  texture = plat::loadImage(tex);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (setUp(), true);
  (void)ready;
  {
    std::ofstream out(folder + "f.fnt", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const TBMFontPtr font = TBMFont::Create(folder, "f.fnt");
  const std::string text = "Vantorra 2:1\n\xC3\xA9t\xC4\x99 AV\xE2\x82\xAC";
  font->TextWidth(text, -1);
  font->TextWidth(text, 1);
  font->TextHeight(text);
  for (int align : {-1, 0, 1}) {
    font->Align = align;
    font->DrawText(text, 160, 20);
  }
  font->ApplyTexture(texture);
  font->DrawText(text, 10, 100);
  return 0;
}
