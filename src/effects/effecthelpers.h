#pragma once

// What the effects' files share. Each brings it into its own unnamed
// namespace with a using-declaration.

#include "platform/image.h"

namespace effecthelp {

// Effects' pictures are drawn scaled and turned: filtered, with mipmaps.
inline constexpr int kEffectImageFlags = plat::FILTEREDIMAGE | plat::MIPMAPPEDIMAGE;

inline float f(int v) { return static_cast<float>(v); }

}  // namespace effecthelp
