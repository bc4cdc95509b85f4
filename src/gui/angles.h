#pragma once

#include <cmath>

namespace guihelp {

// The sine of an angle in degrees, as the screens' swaying and pulsing
// animations give their angles.
inline float sinDeg(float degrees) { return std::sin(degrees * 3.14159265358979f / 180.0f); }

}  // namespace guihelp
