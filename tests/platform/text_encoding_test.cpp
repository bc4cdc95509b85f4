/*
 * Checks how text files are decoded to UTF-8 in memory and encoded again on saving. A byte-order
 * mark selects UTF-8 or UTF-16 in either byte order, and bytes without a mark are read as Latin-1.
 * Some tests call decodeText and encodeText on bytes directly; others go through loadText and
 * saveText with files in a TempDir, whose own raw reads and writes keep the code under test out of
 * the expected bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/temp_dir.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// "Café\r\nnaïve\n" in each of the encodings the loader understands.
const std::string kLatinText = "Caf\xC3\xA9\r\nna\xC3\xAFve\n";
const Bytes kLatin1 = {'C', 'a', 'f', 0xE9, '\r', '\n', 'n', 'a', 0xEF, 'v', 'e', '\n'};
const Bytes kUtf8 = {0xEF, 0xBB, 0xBF, 'C',  'a',  'f', 0xC3, 0xA9, '\r',
                     '\n', 'n',  'a',  0xC3, 0xAF, 'v', 'e',  '\n'};
const Bytes kUtf16Le = {0xFF, 0xFE, 'C', 0,   'a', 0,    'f', 0,   0xE9, 0,   '\r', 0,    '\n',
                        0,    'n',  0,   'a', 0,   0xEF, 0,   'v', 0,    'e', 0,    '\n', 0};
const Bytes kUtf16Be = {0xFE, 0xFF, 0,   'C', 0,   'a', 0,    'f', 0,   0xE9, 0,   '\r', 0,
                        '\n', 0,    'n', 0,   'a', 0,   0xEF, 0,   'v', 0,    'e', 0,    '\n'};

TEST(TextEncoding, EveryEncodingLoadsTheSameText) {
  TempDir dir;
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"latin1.txt", kLatin1}, {"utf8.txt", kUtf8}, {"le.txt", kUtf16Le}, {"be.txt", kUtf16Be}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write(c.name, c.bytes);
    const auto text = plat::loadText(dir / c.name);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, kLatinText);
  }
}

TEST(TextEncoding, DecodesBeyondLatin1) {
  // "Łódź 😀" (the emoji needs a surrogate pair in UTF-16).
  const std::string text = "\xC5\x81\xC3\xB3\x64\xC5\xBA \xF0\x9F\x98\x80";
  // The emoji is U+1F600. Less 0x10000 that is 0xF600, whose upper ten bits 0x3D give 0xD83D and
  // lower ten bits 0x200 give 0xDE00, stored low byte first as 3D D8 00 DE.
  const Bytes le = {0xFF, 0xFE, 0x41, 0x01, 0xF3, 0x00, 0x64, 0x00,
                    0x7A, 0x01, 0x20, 0x00, 0x3D, 0xD8, 0x00, 0xDE};
  Bytes be;
  // Swapping each pair turns the mark FF FE into FE FF along with the text, which makes the
  // big-endian form.
  for (size_t i = 0; i < le.size(); i += 2) be.insert(be.end(), {le[i + 1], le[i]});
  EXPECT_EQ(plat::decodeText(le), text);
  EXPECT_EQ(plat::decodeText(be), text);
  EXPECT_EQ(plat::decodeText(cat({0xEF, 0xBB, 0xBF}, Bytes(text.begin(), text.end()))), text);
  // Ł is U+0141 and does not fit in one byte, so the encoder has to pick UTF-16LE with its mark.
  EXPECT_EQ(plat::encodeText(text), le);
}

TEST(TextEncoding, BrokenInputStillGivesWellFormedText) {
  // A lone surrogate becomes U+FFFD (EF BF BD), and half a UTF-16 unit at the end is dropped. In
  // marked UTF-8 a stray byte is taken as Latin-1 instead: 0xC5 alone becomes U+00C5, which is C3
  // 85.
  const struct {
    const char* what;
    Bytes bytes;
    std::string text;
  } cases[] = {
      {"empty file", {}, ""},
      {"mark only", {0xFF, 0xFE}, ""},
      {"odd trailing byte of UTF-16", {0xFF, 0xFE, 'A', 0, 'B'}, "A"},
      {"lone high surrogate",
       {0xFF, 0xFE, 0x3D, 0xD8, 'A', 0},
       "\xEF\xBF\xBD"
       "A"},
      {"lone low surrogate", {0xFE, 0xFF, 0xDE, 0x00}, "\xEF\xBF\xBD"},
      {"bad byte in UTF-8 keeps its Latin-1 meaning",
       {0xEF, 0xBB, 0xBF, 'a', 0xE9, 'b'},
       "a\xC3\xA9"
       "b"},
      {"truncated UTF-8 sequence", {0xEF, 0xBB, 0xBF, 0xC5}, "\xC3\x85"},
      {"NUL characters are kept", {'a', 0, 'b'}, std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(plat::decodeText(c.bytes), c.text);
  }
}

TEST(TextEncoding, SaveChoosesLatin1OrUtf16AndRoundTrips) {
  TempDir dir;
  const struct {
    const char* what;
    std::string text;
    Bytes bytes;
  } cases[] = {
      {"plain ASCII, line ends untouched", "a\r\nb\nc\r", {'a', '\r', '\n', 'b', '\n', 'c', '\r'}},
      {"Latin-1 characters stay one byte", "Caf\xC3\xA9", {'C', 'a', 'f', 0xE9}},
      {"empty text", "", {}},
      {"a character above 255 switches to UTF-16LE",
       "a\xC5\x82\n",
       {0xFF, 0xFE, 'a', 0, 0x42, 0x01, '\n', 0}},
      // Latin-1 text that starts like a byte-order mark would read back as
      // UTF-16; it is written as UTF-16 so the text survives.
      {"text starting like a mark", "\xC3\xBF\xC3\xBEx", {0xFF, 0xFE, 0xFF, 0, 0xFE, 0, 'x', 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one file name, so each save must also replace what the one before left; the
    // empty text has to leave no bytes of "Café".
    const std::string path = dir / "out.txt";
    ASSERT_TRUE(plat::saveText(c.text, path));
    EXPECT_EQ(dir.read("out.txt"), c.bytes);
    EXPECT_EQ(plat::loadText(path).value_or("<missing>"), c.text);
  }
}

}  // namespace
