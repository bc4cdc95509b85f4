#pragma once

// Small helpers the card, level and table code share. Each file brings them
// into its own unnamed namespace with a using-declaration, so that they sit
// beside (and overload like) the <cmath> functions of the same name, as a
// file-local definition would.

#include <cctype>
#include <string>

#include "datafile/numeric.h"
#include "gui/dim.h"
#include "platform/system.h"

namespace tablehelp {

// Whole pixels: the fraction dropped toward zero.
inline int trunc(float v) { return truncInt(v); }

// ASCII upper case (card ranks and table states are plain ASCII).
inline std::string upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A card's place on screen, in whole pixels.
inline TDim spot(float x, float y) { return createSimpleDim(trunc(x), trunc(y)); }

// True until the given time of the system clock.
inline bool waiting(int time) { return plat::millisecs() < time; }

}  // namespace tablehelp
