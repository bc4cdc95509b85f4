#pragma once

#include <cstddef>
#include <string_view>

// How many times `what` stands in `text`, each place it starts counted: the
// lines of a kind a run printed, for one.
inline size_t timesIn(std::string_view text, std::string_view what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
  return n;
}
