/*
 * Cuts and cleans texts and reports errors. Both public splitters run the same walk, split, which
 * steps by whole UTF-8 characters and differs between them only in whether double quotes shield a
 * separator. The error half shares two file-wide flags: errorMsg reads and sets them, and each
 * OneErrorBox saves them on entry and puts them back on exit, so guards must end in the reverse
 * order of their start.
 */
#include "datafile/textutil.h"

#include <string_view>

#include "datafile/utf8.h"
#include "platform/system.h"

std::string trim(const std::string& text) {
  size_t first = 0;
  // The casts to unsigned char below keep UTF-8 bytes from 128 up, negative where char is signed,
  // from counting as white space.
  size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= 32) ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32) --last;
  return text.substr(first, last - first);
}

namespace {

// The walk shared by both splitters. `guardDoubleQuotes` turns on the second
// flag of rozbijTekstQ: a double quote flips it before the separator test at
// its own position, and stays in its piece.
std::vector<std::string> split(const std::string& text, const std::string& separator,
                               const std::string& openQuote, const std::string& closeQuote,
                               bool guardDoubleQuotes) {
  std::vector<std::string> pieces;
  std::string current;
  const bool quotes = !openQuote.empty() || !closeQuote.empty();
  bool quoted = false;
  bool inDoubleQuotes = false;
  size_t pos = 0;
  while (pos < text.size()) {
    if (guardDoubleQuotes && text[pos] == '"') inDoubleQuotes = !inDoubleQuotes;
    // An empty separator would match everywhere without moving pos, so it is ruled out first. With
    // ":", "[" and "]", the text "a[b:c]d:e" gives "ab:cd" and "e".
    if (!separator.empty() && !inDoubleQuotes && (!quotes || !quoted) &&
        text.compare(pos, separator.size(), separator) == 0) {
      pieces.push_back(current);
      current.clear();
      pos += separator.size();
      continue;
    }
    // At least 1 here, so the walk always moves on; quotes are compared with one whole character,
    // so a longer quote string never matches.
    const size_t len = utf8::charBytes(text, pos);
    const std::string_view ch(text.data() + pos, len);
    pos += len;
    if (!quotes) {
      current += ch;
    } else if (!quoted && ch == openQuote) {
      quoted = true;
    } else if (ch == closeQuote) {
      quoted = false;
    } else {
      current += ch;
    }
  }
  if (!current.empty()) pieces.push_back(current);
  return pieces;
}

}  // namespace

std::vector<std::string> rozbijTekst(const std::string& text, const std::string& separator,
                                     const std::string& openQuote, const std::string& closeQuote) {
  return split(text, separator, openQuote, closeQuote, false);
}

std::vector<std::string> rozbijTekstQ(const std::string& text, const std::string& separator,
                                      const std::string& openQuote, const std::string& closeQuote) {
  return split(text, separator, openQuote, closeQuote, true);
}

std::string usunCytat(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '"') out += c;
  return out;
}

std::vector<std::string> usunPuste(const std::vector<std::string>& items) {
  std::vector<std::string> out;
  for (const auto& item : items)
    if (!trim(item).empty()) out.push_back(item);
  return out;
}

int jestCalkowita(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return 0;
  return 1;
}

namespace {

bool errorBoxOpen = false;   // a OneErrorBox lives
bool errorBoxShown = false;  // and its one box has been shown

}  // namespace

int errorMsg(const std::string& text) {
  const std::string message = " >> BLAD! << : " + text;
  if (errorBoxOpen && errorBoxShown) {
    plat::print(message);
    return 0;
  }
  // Outside a guard this stays false, so every such report opens a box; inside one, the first
  // report sets it.
  errorBoxShown = errorBoxOpen;
  plat::notify(message, false);
  return 0;
}

// A file read inside another's load (none does today) gets its own box.
OneErrorBox::OneErrorBox() : outerBoxShown_(errorBoxShown), outerOpen_(errorBoxOpen) {
  // The members must be filled before this line, as both flags are overwritten here.
  errorBoxOpen = true;
  errorBoxShown = false;
}

OneErrorBox::~OneErrorBox() {
  errorBoxOpen = outerOpen_;
  errorBoxShown = outerBoxShown_;
}
