/*
 * Pins how a text file becomes numbered lines and how failed loads are reported. Text goes through
 * parseTxtFile or, from disk in any of four encodings, loadTxtFile, and readTxtData then picks a
 * line by number. A text file that cannot be loaded still gives a usable, empty object, whereas a
 * picture that cannot be loaded gives null and a message. The disk tests use a scratch folder, and
 * the picture test reads the headless platform's message list.
 */
#include "datafile/txtfile.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/image.h"
#include "scratch.h"

namespace {

using Lines = std::vector<std::string>;
// What readTxtData returns for any line outside the file, and for a null file.
const char kBeyond[] = "(BEYOND TEXT ARRAY LENGTH!)";

// A line feed ends a line rather than starting one, so "a\nb\n" and "a\nb" both give two lines
// while "\n" gives one empty line. Carriage returns and outer blanks stay in the line.
TEST(TxtFile, CutsAtLineFeedsOnly) {
  const struct {
    const char* text;
    Lines lines;
  } cases[] = {
      {"a\nb\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"", {}},
      {"\n", {""}},
      {"\n\n", {"", ""}},
      {"  a \t\n", {"  a \t"}},
      {"a\r\nb\r\n", {"a\r", "b\r"}},
      {"a\rb", {"a\rb"}},
      {"Zażółć\n", {"Zażółć"}},
  };
  for (const auto& c : cases) EXPECT_EQ(parseTxtFile(c.text)->txt, c.lines) << c.text;
}

TEST(TxtFile, LinesCountFromOne) {
  const auto file = parseTxtFile("first\nsecond\nlast\n");
  EXPECT_EQ(file->lines(), 3);
  const struct {
    int line;
    const char* text;
  } cases[] = {{1, "first"},  {2, "second"}, {3, "last"},       {0, kBeyond},
               {-1, kBeyond}, {4, kBeyond},  {1 << 30, kBeyond}};
  for (const auto& c : cases) EXPECT_EQ(readTxtData(file, c.line), c.text) << c.line;
  EXPECT_EQ(readTxtData(nullptr, 1), kBeyond);
}

using TxtFiles = ScratchDir;

TEST_F(TxtFiles, Utf16AndLatin1FilesGiveTheSameLines) {
  writeBytes("latin1.txt", "Zo\xeb\nna\xefve\n");
  // The explicit length is needed because the literal holds zero bytes: 2 for the byte order mark
  // and 2 for each of 10 characters make 22.
  writeBytes("utf16le.txt", std::string("\xff\xfeZ\0o\0\xeb\0\n\0n\0a\0\xef\0v\0e\0\n\0", 22));
  writeBytes("utf16be.txt", std::string("\xfe\xff\0Z\0o\0\xeb\0\n\0n\0a\0\xef\0v\0e\0\n", 22));
  writeBytes("utf8.txt", "\xef\xbb\xbfZo\xc3\xab\nna\xc3\xafve\n");
  for (const char* name : {"latin1.txt", "utf16le.txt", "utf16be.txt", "utf8.txt"})
    EXPECT_EQ(loadTxtFile(path(name))->txt, (Lines{"Zoë", "naïve"})) << name;
}

TEST_F(TxtFiles, MissingFileReadsAsEmptyAfterOneLine) {
  TTxtFilePtr file;
  std::string out = captureStdout([&] { file = loadTxtFile(path("gone.txt")); });
  EXPECT_EQ(out, "Napotkano problem : Nie znaleziono pliku : " + path("gone.txt") + "\n");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->lines(), 0);
  EXPECT_EQ(readTxtData(file, 1), kBeyond);

  // The folder exists but cannot be read as a file, so the report differs from that for a missing
  // path.
  out = captureStdout([&] { file = loadTxtFile(dir_); });
  EXPECT_EQ(out, "Napotkano problem : Nie mozna odczytac pliku : " + dir_ + "\n");
  EXPECT_EQ(file->lines(), 0);
}

// Whatever is wrong with the file, the notice is the game's own text, shown
// once as information (not as an error), and the caller gets null.
TEST_F(TxtFiles, LoadImage2ShowsTheGamesNoticeOnce) {
  writeBytes("damaged.jpg", "not a picture at all");
  writeBytes("empty.png", "");
  ASSERT_TRUE(plat::createDir(path("folder.png")));
  const char kEnd[] = " - program will probably crash!";
  const struct {
    const char* name;
    plat::PixmapPtr pixmap;  // used when name is null
    std::string notice;
  } cases[] = {
      {"nope.png", nullptr, "Couldn't load image file: " + path("nope.png") + kEnd},
      {"damaged.jpg", nullptr, "Couldn't load image file: " + path("damaged.jpg") + kEnd},
      {"empty.png", nullptr, "Couldn't load image file: " + path("empty.png") + kEnd},
      {"folder.png", nullptr, "Couldn't load image file: " + path("folder.png") + kEnd},
      // A picture in memory has no path to name.
      {nullptr, nullptr, std::string("Couldn't load image file: ") + kEnd},
      {nullptr, std::make_shared<plat::Pixmap>(0, 0),
       std::string("Couldn't load image file: ") + kEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "a picture in memory");
    // Messages pile up in the headless platform, so without this the count of one below would fail
    // from the second case on.
    plat::headless::clearMessages();
    // Starts as a real image, so the null check proves that loadImage2 returned null.
    plat::ImagePtr image = plat::createImage(1, 1);
    captureStdout(
        [&] { image = c.name ? loadImage2(path(c.name), -1) : loadImage2(c.pixmap, -1); });
    EXPECT_EQ(image, nullptr);
    // Must be an ASSERT, since the next lines index the first message.
    ASSERT_EQ(plat::headless::messages().size(), 1u);
    EXPECT_EQ(plat::headless::messages()[0].text, c.notice);
    EXPECT_FALSE(plat::headless::messages()[0].serious);
  }
}

}  // namespace
