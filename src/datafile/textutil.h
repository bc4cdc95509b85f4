#pragma once

#include <string>
#include <vector>

// Small text operations shared by the whole game: cutting a text into pieces,
// removing double quotes, dropping blank items, testing for a whole number,
// and the GUI layer's error report.

// White space is every character whose code is 32 or less; trimming removes it
// at both ends and nothing else.
std::string trim(const std::string& text);

// Cuts `text` at every `separator` (one or more characters). Every separator
// ends a piece, an empty one included; the piece after the last separator is
// kept only when it is not empty, so "" gives no pieces and "a:" gives {"a"}.
// With quote characters ("[" and "]" in the button scripts) the separator is
// not recognised inside a quoted stretch and the quote characters themselves
// are dropped; quotes do not nest.
std::vector<std::string> rozbijTekst(const std::string& text, const std::string& separator,
                                     const std::string& openQuote = "",
                                     const std::string& closeQuote = "");
// The same, except that the separator is not recognised between double quotes
// either; the double quotes stay in their pieces (data-file values).
std::vector<std::string> rozbijTekstQ(const std::string& text, const std::string& separator,
                                      const std::string& openQuote = "",
                                      const std::string& closeQuote = "");

// The text without any double-quote character.
std::string usunCytat(const std::string& text);
// The items that are not empty once trimmed, each unchanged, in order.
std::vector<std::string> usunPuste(const std::vector<std::string>& items);
// 1 when every character is a digit 0-9 (also for ""), else 0.
int jestCalkowita(const std::string& text);

// The GUI layer's error report: a modal message box " >> BLAD! << : " + text.
// The caller goes on afterwards. (The data file has its own errorMsg, which
// prints to standard output.)
int errorMsg(const std::string& text);

// While one lives, only the first of the GUI layer's error reports opens a box;
// the later ones are printed to standard output. A file loads under one, so a
// damaged file stops the player once, not once for each of its bad lines.
class OneErrorBox {
 public:
  OneErrorBox();
  ~OneErrorBox();
  OneErrorBox(const OneErrorBox&) = delete;
  OneErrorBox& operator=(const OneErrorBox&) = delete;

 private:
  bool outerBoxShown_;
  bool outerOpen_;
};
