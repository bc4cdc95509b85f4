#pragma once

namespace plat {

// How a drawn pixel meets the one already on the screen.
enum class Blend {
  Mask,   // pixels with alpha below one half are skipped, the rest are copied
  Solid,  // copied, alpha ignored
  Alpha,  // ordinary alpha blending
  Light,  // additive: src * alpha + dst
  Shade,  // multiplying: dst * src, weighted by the source alpha
};

}  // namespace plat
