#pragma once

#include <string>

#include "platform/files.h"

// A system font (Debian's fonts-dejavu-core) for the tests that need real
// glyphs; where the machine lacks it they skip.
inline const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline bool haveDejaVu() { return plat::fileType(kDejaVu) == plat::FileType::File; }
