#include "datafile/txtfile.h"

#include <gtest/gtest.h>

#include "scratch.h"

namespace {

using Lines = std::vector<std::string>;
const char kBeyond[] = "(BEYOND TEXT ARRAY LENGTH!)";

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

  out = captureStdout([&] { file = loadTxtFile(dir_); });
  EXPECT_EQ(out, "Napotkano problem : Nie mozna odczytac pliku : " + dir_ + "\n");
  EXPECT_EQ(file->lines(), 0);
}

// The notice says what is wrong with the file; nothing crashes for a missing picture.
TEST_F(TxtFiles, LoadImage2NamesTheImageAndWhatIsWrongOnce) {
  writeBytes("damaged.jpg", "not a picture at all");
  writeBytes("empty.png", "");
  ASSERT_TRUE(plat::createDir(path("folder.png")));
  const struct {
    const char* name;
    const char* why;
  } cases[] = {
      {"nope.png", "the file is missing"},
      {"damaged.jpg", "the file is damaged or not a picture"},
      {"empty.png", "the file is damaged or not a picture"},
      {"folder.png", "the file is damaged or not a picture"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::ImagePtr image;
    const std::string out = captureStdout([&] { image = loadImage2(path(c.name), -1); });
    EXPECT_EQ(image, nullptr);
    const std::string notice = "Couldn't load image file: " + path(c.name) + " - " + c.why + "\n";
    const size_t at = out.find(notice);
    EXPECT_NE(at, std::string::npos) << out;
    EXPECT_EQ(out.find(notice, at + 1), std::string::npos) << out;
    EXPECT_EQ(out.find("crash"), std::string::npos) << out;
  }
}

}  // namespace
