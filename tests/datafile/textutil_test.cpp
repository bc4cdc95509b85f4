/*
 * Pins how the text helpers split, clean and compare strings, including odd results that callers
 * may depend on. The splitting tests share one case type and compare whole lists of pieces, so a
 * lost or extra empty piece fails. The remaining tests cover cleaning, error reports and UTF-8,
 * where positions count characters except in lastCharStart, which works in bytes.
 */
#include "datafile/textutil.h"

#include <gtest/gtest.h>

#include "datafile/utf8.h"
#include "scratch.h"

namespace {

using Pieces = std::vector<std::string>;

// Empty `open` and `close` mean that no character quotes.
struct SplitCase {
  const char* text;
  const char* separator;
  const char* open;
  const char* close;
  Pieces pieces;
};

// A separator ends a piece, so a leading one gives an empty piece but a trailing one adds nothing:
// " a" gives "" and "a", "a b " just "a" and "b". Quote marks are dropped without ending the
// piece, so "[ł ó]x" becomes "ł óx". A second opening mark inside a quote is plain text, and an
// unclosed quote runs to the end.
TEST(RozbijTekst, CutsAsTheWalkSays) {
  const SplitCase cases[] = {
      {"", "::", "", "", {}},
      {"", " ", "", "", {}},
      {" ", " ", "", "", {""}},
      {"   ", " ", "", "", {"", "", ""}},
      {"a b", " ", "", "", {"a", "b"}},
      {"a b ", " ", "", "", {"a", "b"}},
      {" a", " ", "", "", {"", "a"}},
      {"a  b", " ", "", "", {"a", "", "b"}},
      {"cup::stage::rgb", "::", "", "", {"cup", "stage", "rgb"}},
      {"cup::", "::", "", "", {"cup"}},
      {"::cup", "::", "", "", {"", "cup"}},
      {"a:", "::", "", "", {"a:"}},
      {":::", "::", "", "", {"", ":"}},
      {"id = 7", "=", "", "", {"id ", " 7"}},
      {"a==b", "=", "", "", {"a", "", "b"}},
      {"x|y|z", "|", "", "", {"x", "y", "z"}},
      // Bracket quotes, as the button scripts use them.
      {"go [a b c] end", " ", "[", "]", {"go", "a b c", "end"}},
      {"a] b", " ", "[", "]", {"a", "b"}},
      {"[a [b] c", " ", "[", "]", {"a [b", "c"}},
      {"x [a b c", " ", "[", "]", {"x", "a b c"}},
      // Without quote characters brackets and double quotes are ordinary.
      {"[a b]", " ", "", "", {"[a", "b]"}},
      {"\"a b\"", " ", "", "", {"\"a", "b\""}},
      // Characters, not bytes: a multi-byte letter is never cut.
      {"żółw ąę", " ", "", "", {"żółw", "ąę"}},
      {"[ł ó]x y", " ", "[", "]", {"ł óx", "y"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(rozbijTekst(c.text, c.separator, c.open, c.close), c.pieces)
        << "text '" << c.text << "' at '" << c.separator << "'";
}

// Unlike bracket quotes in rozbijTekst, the double quotes stay in the pieces, as do the blanks
// around them; only the commas between them stop splitting.
TEST(RozbijTekstQ, KeepsDoubleQuotedStretchesWhole) {
  const SplitCase cases[] = {
      {" \"Spring, final\"", ",", "", "", {" \"Spring, final\""}},
      {" \"\", \"\", \"MAIN-MENU\"", ",", "", "", {" \"\"", " \"\"", " \"MAIN-MENU\""}},
      {" 255, 0.5", ",", "", "", {" 255", " 0.5"}},
      {"a,,b,", ",", "", "", {"a", "", "b"}},
      {"\"a,b", ",", "", "", {"\"a,b"}},  // an unbalanced quote protects the rest
      {"", ",", "", "", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(rozbijTekstQ(c.text, c.separator, c.open, c.close), c.pieces)
        << "text '" << c.text << "'";
}

TEST(TextCleaning, QuotesBlanksAndWholeNumbers) {
  EXPECT_EQ(usunCytat("BUTTON \"a b\" \"\""), "BUTTON a b ");
  EXPECT_EQ(usunCytat(""), "");

  // Pieces of nothing but white space go, yet the kept ones are not trimmed: " b " keeps both
  // blanks.
  EXPECT_EQ(usunPuste({"a", "", "  ", "\t\r\n", " b ", "ł"}), (Pieces{"a", " b ", "ł"}));

  // Only ASCII digits count, so a sign, a blank or the Arabic digit one fails, but the empty
  // string passes. A caller that needs a number must check for empty text itself.
  const struct {
    const char* text;
    int whole;
  } numbers[] = {{"", 1},   {"0", 1},  {"007", 1}, {"123", 1}, {"-1", 0},
                 {"1 ", 0}, {" 1", 0}, {"1.5", 0}, {"+1", 0},  {"١", 0}};
  for (const auto& n : numbers) EXPECT_EQ(jestCalkowita(n.text), n.whole) << n.text;

  // Control characters are trimmed along with the blanks.
  EXPECT_EQ(trim(" \t\r\n a b \x01\x1f"), "a b");
  EXPECT_EQ(trim("\xc2\xa0x\xc2\xa0"), "\xc2\xa0x\xc2\xa0");  // no-break space is a character
}

TEST(TextCleaning, ErrorMsgShowsTheReportAndReturns) {
  std::string out = captureStdout([] { EXPECT_EQ(errorMsg(""), 0); });
  EXPECT_NE(out.find(" >> BLAD! << : \n"), std::string::npos) << out;
  out = captureStdout([] { errorMsg("no theme"); });
  EXPECT_NE(out.find(" >> BLAD! << : no theme\n"), std::string::npos) << out;
}

TEST(Utf8, CountsCutsAndUpperCasesCharacters) {
  const std::string s = "Zażółć x";
  EXPECT_EQ(utf8::length(s), 8u);
  EXPECT_EQ(utf8::at(s, 3), U'ó');
  EXPECT_EQ(utf8::at(s, 99), 0u);
  EXPECT_EQ(utf8::substr(s, 2, 4), "żółć");
  EXPECT_EQ(utf8::substr(s, 6), " x");
  EXPECT_EQ(utf8::substr(s, 20), "");

  // Each character maps to exactly one character, which is why "ß" stays instead of becoming "SS",
  // and both forms of small sigma give the same capital.
  const struct {
    const char* in;
    const char* up;
  } upper[] = {
      {"musicVolume", "MUSICVOLUME"},
      {"zażółć gęślą jaźń", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"},
      {"àéîõüÿ", "ÀÉÎÕÜŸ"},
      {"straße", "STRAßE"},
      {"αβγ ς", "ΑΒΓ Σ"},
      {"привет ёж", "ПРИВЕТ ЁЖ"},
      {"1-2_x", "1-2_X"},
  };
  for (const auto& u : upper) EXPECT_EQ(utf8::upper(u.in), u.up) << u.in;

  EXPECT_TRUE(utf8::equalsNoCase("Settings", "SETTINGS"));
  EXPECT_TRUE(utf8::equalsNoCase("gęś", "GĘŚ"));
  EXPECT_FALSE(utf8::equalsNoCase("gęś", "GĘS"));
  EXPECT_FALSE(utf8::equalsNoCase("ab", "abc"));

  // Broken bytes are characters of their own and come back unchanged.
  const std::string broken = "a\xff\xc3";
  // 0xff can never start a character and 0xc3 lacks its second byte, so with the "a" that makes
  // three.
  EXPECT_EQ(utf8::length(broken), 3u);
  EXPECT_EQ(utf8::upper(broken), "A\xff\xc3");
  // "ż" fills bytes 1 and 2, so the last character before byte 3 starts at 1; a lone lead byte
  // counts as a start too.
  EXPECT_EQ(utf8::lastCharStart("aż", 0, 3), 1u);
  EXPECT_EQ(utf8::lastCharStart("a\xc5", 0, 2), 1u);
}

}  // namespace
