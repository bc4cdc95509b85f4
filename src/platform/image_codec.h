#pragma once

#include <cstdint>
#include <vector>

#include "platform/pixmap.h"

// PNG and JPEG decoding and PNG encoding, kept apart from Pixmap so only this
// pair of files sees libpng and libjpeg.
namespace plat::codec {

bool isPng(const std::vector<uint8_t>& bytes);
bool isJpeg(const std::vector<uint8_t>& bytes);

// Any PNG colour type and depth comes back as RGBA8888; hasAlpha tells
// whether the file carried alpha (an alpha channel or a transparency chunk).
// Null when the data is broken or truncated.
PixmapPtr decodePng(const std::vector<uint8_t>& bytes);
// JPEG comes back as opaque RGBA8888 with hasAlpha false.
PixmapPtr decodeJpeg(const std::vector<uint8_t>& bytes);

// Reads only as much as tells whether decoding can start (the header, and for
// PNG that no chunk up to the pixel data is cut short) and the size the
// decoder will give. Pixel data broken in other ways fails only when decoded.
bool probePng(const std::vector<uint8_t>& bytes, int& width, int& height);
bool probeJpeg(const std::vector<uint8_t>& bytes, int& width, int& height);

// An 8-bit RGBA PNG (A8 pixmaps as white with their alpha).
bool encodePng(const Pixmap& pixmap, std::vector<uint8_t>& out);

}  // namespace plat::codec
