/*
 * Turns the text values of a GUI description into numbers, flags and word lists. Bad input gets a
 * plain result instead of an error: text without leading digits and missing pieces give 0, and
 * numbers out of range are clamped. SharedKeys stores the keys it knows and returns false for
 * others, so a caller can tell which are left to handle.
 */
#include "gui/guiparse.h"

#include <algorithm>
#include <climits>

#include "datafile/textutil.h"
#include "datafile/utf8.h"

namespace guiparse {

int toInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && static_cast<unsigned char>(text[i]) <= 32) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Held one past INT_MAX, so more digits cannot overflow the long long, while a minus sign can
    // still reach INT_MIN.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  return static_cast<int>(value);
}

std::vector<std::string> pieces(const std::string& value) {
  return rozbijTekst(usunCytat(value), " ");
}

int pieceInt(const std::vector<std::string>& p, size_t i) { return i < p.size() ? toInt(p[i]) : 0; }

int toCoord(const std::string& text) { return std::clamp(toInt(text), -kCoordReach, kCoordReach); }

int pieceCoord(const std::vector<std::string>& p, size_t i) {
  return i < p.size() ? toCoord(p[i]) : 0;
}

int isTrue(const std::string& value) { return utf8::upper(value) == "TRUE" ? 1 : 0; }

std::string upper(const std::string& text) { return utf8::upper(text); }

bool SharedKeys::take(const std::string& upperKey, const std::string& value) {
  if (upperKey == "POSITION") {
    position = pieces(value);
    x = pieceCoord(position, 0);
    y = pieceCoord(position, 1);
  } else if (upperKey == "VISIBLE") {
    visible = isTrue(value);
  } else if (upperKey == "ACTIVE") {
    active = isTrue(value);
  } else {
    return false;
  }
  return true;
}

}  // namespace guiparse
