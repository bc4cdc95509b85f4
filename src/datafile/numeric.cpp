#include "datafile/numeric.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

int truncInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

int truncTally(double value) { return std::clamp(truncInt(value), -kTallyReach, kTallyReach); }

float calcRange(float x1, float y1, float x2, float y2) {
  // 64-bit sum: far-off coordinates must not overflow the squares.
  const int64_t dx = truncInt(std::fabs(static_cast<double>(x2) - x1));
  const int64_t dy = truncInt(std::fabs(static_cast<double>(y2) - y1));
  return static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

std::string cutFloat(float value) {
  // The product is rounded to single precision on purpose: 1.3 * 10 is then
  // exactly 13 and reads back as "1.3", not "1.2".
  const float t = value * 10.0f;
  const int whole = truncInt(t / 10.0f);
  const int tenth = std::abs(truncInt(std::fmod(t, 10.0f)));
  return std::to_string(whole) + "." + std::to_string(tenth);
}
