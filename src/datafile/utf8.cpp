#include "datafile/utf8.h"

#include "platform/utf8.h"

namespace utf8 {
namespace {

bool isCont(unsigned char b) { return (b & 0xC0) == 0x80; }

// A byte that starts no valid sequence decodes to a lone surrogate that no
// valid sequence can give (0xDC80-0xDCFF, as Python's "surrogateescape"),
// and encodes back to the same byte, so broken text survives a round trip.
constexpr char32_t kEscape = 0xDC00;

// Length and value of a valid sequence at pos, or 0 when there is none.
size_t decodeAt(const std::string& s, size_t pos, char32_t& code) {
  return plat::utf8::decode(s, pos, code);
}

}  // namespace

size_t charBytes(const std::string& s, size_t pos) {
  if (pos >= s.size()) return 0;
  char32_t code;
  const size_t len = decodeAt(s, pos, code);
  return len ? len : 1;
}

char32_t next(const std::string& s, size_t& pos) {
  if (pos >= s.size()) return 0;
  char32_t code;
  const size_t len = decodeAt(s, pos, code);
  if (len == 0) {
    code = kEscape + static_cast<unsigned char>(s[pos]);
    pos += 1;
  } else {
    pos += len;
  }
  return code;
}

std::string encode(char32_t c) {
  std::string out;
  if (c >= kEscape + 0x80 && c <= kEscape + 0xFF)
    out += static_cast<char>(c - kEscape);
  else if (c <= 0x10FFFF)
    plat::utf8::append(out, c);  // a lone surrogate becomes U+FFFD
  return out;
}

size_t lastCharStart(const std::string& s, size_t begin, size_t end) {
  if (end > s.size()) end = s.size();
  if (begin >= end) return end;
  size_t cand = end - 1;
  for (int back = 0; back < 3 && cand > begin && isCont(static_cast<unsigned char>(s[cand]));
       ++back)
    --cand;
  char32_t code;
  if (decodeAt(s, cand, code) == end - cand) return cand;
  return end - 1;
}

size_t length(const std::string& s) {
  size_t count = 0;
  for (size_t pos = 0; pos < s.size(); pos += charBytes(s, pos)) ++count;
  return count;
}

size_t byteOffset(const std::string& s, size_t index) {
  size_t pos = 0;
  for (size_t k = 0; k < index && pos < s.size(); ++k) pos += charBytes(s, pos);
  return pos;
}

char32_t at(const std::string& s, size_t index) {
  size_t pos = byteOffset(s, index);
  return next(s, pos);
}

std::string substr(const std::string& s, size_t start, size_t count) {
  const size_t from = byteOffset(s, start);
  size_t to = from;
  for (size_t k = 0; k < count && to < s.size(); ++k) to += charBytes(s, to);
  return s.substr(from, to - from);
}

char32_t upperChar(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c < 0xB5) return c;
  if (c == 0xB5) return 0x39C;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  // Latin Extended-A: upper and lower forms alternate, with a shift of
  // parity after the dotless i and the kra.
  if (c == 0x131) return 'I';
  if (c == 0x17F) return 'S';
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c - 1 : c;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
  // Greek.
  if (c == 0x3AC) return 0x386;
  if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
  if (c == 0x3C2) return 0x3A3;
  if (c >= 0x3B1 && c <= 0x3CB) return c - 0x20;
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
  // Cyrillic.
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F))
    return (c & 1) ? c - 1 : c;
  if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? c : c - 1;
  if (c == 0x4CF) return 0x4C0;
  return c;
}

std::string upper(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  size_t pos = 0;
  while (pos < s.size()) {
    const auto b = static_cast<unsigned char>(s[pos]);
    if (b < 0x80) {
      out += static_cast<char>(b >= 'a' && b <= 'z' ? b - 32 : b);
      ++pos;
    } else {
      out += encode(upperChar(next(s, pos)));
    }
  }
  return out;
}

bool equalsNoCase(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[j]);
    if (ca < 0x80 && cb < 0x80) {
      if (ca != cb && upperChar(ca) != upperChar(cb)) return false;
      ++i;
      ++j;
      continue;
    }
    if (upperChar(next(a, i)) != upperChar(next(b, j))) return false;
  }
  return i == a.size() && j == b.size();
}

}  // namespace utf8
