#pragma once

#include <cstddef>
#include <string>

// Game strings are UTF-8; one character is one Unicode code point. These
// helpers count and cut by characters, never by bytes. A byte that starts no
// valid sequence counts as one character of its own, so no input can make
// them read past the end of a string.
namespace utf8 {

// Bytes taken by the character that starts at byte `pos` (1 for a stray
// byte; 0 at or past the end).
size_t charBytes(const std::string& s, size_t pos);
// Byte offset of the start of the last character; s.size() for "".
size_t lastCharStart(const std::string& s, size_t begin, size_t end);

// The number of characters.
size_t length(const std::string& s);
// The code point of character `index` (from 0); 0 beyond the end.
char32_t at(const std::string& s, size_t index);
// Up to `count` characters from character `start` (npos: to the end).
std::string substr(const std::string& s, size_t start, size_t count = std::string::npos);
// Byte offset of character `index` (s.size() beyond the end).
size_t byteOffset(const std::string& s, size_t index);

// Decodes the character at byte `pos` and moves `pos` behind it.
char32_t next(const std::string& s, size_t& pos);
std::string encode(char32_t code);

// Upper case: a to z and the letters of Latin-1, Latin Extended-A, Greek and
// Cyrillic that have an upper-case form; every other character unchanged.
char32_t upperChar(char32_t code);
std::string upper(const std::string& s);
// Equal after upper-casing both (without building the upper-case copies).
bool equalsNoCase(const std::string& a, const std::string& b);

}  // namespace utf8
