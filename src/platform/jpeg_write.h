#pragma once

#include <string>

#include "platform/pixmap.h"

namespace plat {

// Writes a baseline JPEG (RGB; alpha is dropped) at quality 1..100 (clamped).
// Atomic like the other savers; false when the file cannot be written.
bool savePixmapJPEG(const Pixmap& pixmap, const std::string& path, int quality = 90);

}  // namespace plat
