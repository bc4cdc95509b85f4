/*
 * Pins the group and entry format that TVCMFile reads and writes, down to the single byte. Text is
 * parsed into a tree of groups, whose entries hold numbers or strings as text; the tests compare
 * that tree through dump() and the saved files through their raw bytes. Key paths such as
 * "cup::stage::rgb" reach into the tree to read or set one value. Many expected results are quirks
 * of the parser that existing data files may rely on, so a change in any of them changes how files
 * load.
 */
#include "datafile/vcmfile.h"

#include <gtest/gtest.h>

#include <limits>

#include "scratch.h"

namespace {

// A compact picture of a tree: group{entry;entry;child{...}}, an entry as
// key, # (number) or $ (string), then each value in <>.
std::string dump(const TVCMGroupPtr& group) {
  // Entries come before child groups whatever their order in the text, because the tree keeps them
  // in separate lists. The angle brackets make blanks and empty values visible: `id = 7` shows as
  // id#< 7>;.
  std::string out = group->_id + "{";
  for (const auto& entry : group->_listaWpisow) {
    out += entry->_id + (entry->_type == _VCM_number ? "#" : "$");
    for (const auto& value : entry->_value) out += "<" + value + ">";
    out += ";";
  }
  for (const auto& child : group->_listaGrup) out += dump(child);
  return out + "}";
}

// A text that was read has its root named MAINGROUP, while a refused one leaves the new file's
// unnamed root and gives "{}". That is how the tests tell an empty file from a refused one.
std::string readTree(const std::string& text) {
  TVCMFile file;
  file.LoadText(text);
  return dump(file._grupa);
}

// The example file of the format: every kind of value, a nested group, a
// group without entries, an empty string value and a negative number.
const char kExample[] =
    "cup {\n"
    "\tid = 7\n"
    "\ttitle = \"Spring, final\"\n"
    "\tstage {\n"
    "\t\trgb = 255, 0.500000000\n"
    "\t\tnames = \"\", \"\", \"MAIN-MENU\"\n"
    "\t}\n"
    "\n"
    "}\n"
    "\n"
    "box {\n"
    "\n"
    "\tinner {\n"
    "\t\tx = -2\n"
    "\t}\n"
    "\n"
    "}\n"
    "\n";
// Numbers keep the blank that followed the equals sign or comma, so 255 is held as " 255"; strings
// lose both that blank and their quotes.
const char kExampleTree[] =
    "MAINGROUP{cup{id#< 7>;title$<Spring, final>;stage{rgb#< 255>< 0.500000000>;"
    "names$<><><MAIN-MENU>;}}box{inner{x#< -2>;}}}";

// Setting index 2 of "names" first fills indexes 0 and 1 with empty strings, which is where the
// two "" in the example text come from. Groups and entries are written in the order in which they
// were made, so the order of these calls matters.
TVCMFilePtr buildExample() {
  auto file = createVCMFile();
  file->setFloat("cup::id", 7, 0);
  file->setString("cup::title", "Spring, final", 0);
  file->setFloat("cup::stage::rgb", 255, 0);
  file->setFloat("cup::stage::rgb", 0.5f, 1);
  file->setString("cup::stage::names", "MAIN-MENU", 2);
  file->setFloat("box::inner::x", -2, 0);
  return file;
}

using VcmFiles = ScratchDir;

// The example is built through the setters, saved, compared with the expected bytes and loaded
// again, so writer and reader are checked against the same text.
TEST_F(VcmFiles, ExampleIsWrittenByteForByteAndReadBack) {
  ASSERT_TRUE(buildExample()->save(path("example.dat")));
  EXPECT_EQ(readBytes("example.dat"), kExample);

  auto file = loadVCMFile(path("example.dat"));
  EXPECT_EQ(dump(file->_grupa), kExampleTree);
  EXPECT_FLOAT_EQ(file->getFloat("CUP::Stage::RGB", 1), 0.5f);
  EXPECT_EQ(file->_path, path("example.dat"));

  // Written again unchanged, a value that is not whole gains the blank it
  // was read with.
  ASSERT_TRUE(file->save(path("again.dat")));
  // The value is held as " 0.5..." and the writer adds its own ", " in front, giving two blanks. A
  // whole value such as " 255" is rewritten as an integer and so loses its blank.
  std::string expected = kExample;
  expected.replace(expected.find(", 0.5"), 5, ",  0.5");
  EXPECT_EQ(readBytes("again.dat"), expected);
}

TEST_F(VcmFiles, WhatIsWrittenReadsBackAsWritten) {
  // Texts a player or a program could hand the writer, beside arbitrary
  // printable ones: the reader must find each value as the writer stored it,
  // and writing the read file again must give the same bytes.
  std::vector<std::string> texts = {
      "A{B",        "}",     "{",   "a=b", "==",   "\"",         "say \"hi\"",
      "two\nlines", "\n",    "",    ",",   " , ",  "  padded  ", "x\ty",
      "Łukasz {=}", "\"{\"", "1.5", "-7",  "0x10", "end\r"};
  // The fixed seed gives the same 200 texts on every run, so a failure can be repeated. The
  // unsigned arithmetic may wrap, and each length lies between 0 and 23.
  uint32_t seed = 12345;
  const std::string alphabet = std::string(" {}=\",\n\t\\:") + "abcXYZ019-.";
  for (int n = 0; n < 200; ++n) {
    std::string text;
    const int length = static_cast<int>((seed = seed * 1103515245u + 12345u) >> 16) % 24;
    for (int k = 0; k < length; ++k) {
      seed = seed * 1103515245u + 12345u;
      const uint32_t pick = seed >> 16;
      // Mostly the characters with a meaning, the rest any printable ASCII.
      text += pick % 3 ? alphabet[pick % alphabet.size()] : static_cast<char>(32 + pick % 95);
    }
    texts.push_back(text);
  }

  auto file = createVCMFile();
  // Each key gets one text at index 0, 1 or 2 and another at index 3, so the gaps between them
  // must be written and read as empty strings. For k = 5 the key is "g5::v5", with texts[5] at
  // index 2 and texts[155] at index 3.
  for (size_t k = 0; k < texts.size(); ++k) {
    const std::string key = "g" + std::to_string(k % 7) + "::v" + std::to_string(k);
    file->setString(key, texts[k], static_cast<int>(k % 3));
    file->setString(key, texts[(k * 31) % texts.size()], 3);
  }
  ASSERT_TRUE(file->save(path("first.dat")));

  auto back = loadVCMFile(path("first.dat"));
  // If the reader refused the file, each comparison below would fail; stopping here names the real
  // cause.
  ASSERT_TRUE(back->readOk());
  for (size_t k = 0; k < texts.size(); ++k) {
    const std::string key = "g" + std::to_string(k % 7) + "::v" + std::to_string(k);
    // The reader cannot bring back characters that the writer had to replace, so the value is
    // compared with storableText() of the original.
    EXPECT_EQ(back->getString(key, static_cast<int>(k % 3)), storableText(texts[k]))
        << "value " << k << ": " << texts[k];
    EXPECT_EQ(back->getString(key, 3), storableText(texts[(k * 31) % texts.size()])) << k;
  }
  ASSERT_TRUE(back->save(path("second.dat")));
  EXPECT_EQ(readBytes("second.dat"), readBytes("first.dat"));

  // A number entry given a text that is no number keeps the file whole.
  auto numbers = createVCMFile();
  // The first call decides that "x" is a number entry, and the later setString does not change
  // that. The stray text must neither open a group nor add a value: index 1 reads as 2.5 and index
  // 2 is empty.
  numbers->setFloat("n::x", 1.5f, 0);
  numbers->setString("n::x", "2.5{, \"x\"}=\n", 1);
  numbers->setFloat("n::y", 3, 0);
  ASSERT_TRUE(numbers->save(path("numbers.dat")));
  auto numbersBack = loadVCMFile(path("numbers.dat"));
  ASSERT_TRUE(numbersBack->readOk());
  EXPECT_FLOAT_EQ(numbersBack->getFloat("n::x", 0), 1.5f);
  EXPECT_FLOAT_EQ(numbersBack->getFloat("n::x", 1), 2.5f);
  EXPECT_EQ(numbersBack->getString("n::x", 2), "");
  EXPECT_FLOAT_EQ(numbersBack->getFloat("n::y", 0), 3);

  // Only the five characters the format cannot hold in a value change.
  EXPECT_EQ(storableText("A{B} = \"x\"\ny, z"), "A(B) - 'x' y, z");
  EXPECT_EQ(storableText("Zoë, Łucja: 1.5 \\ ok"), "Zoë, Łucja: 1.5 \\ ok");
}

// "ë" fits in Latin-1 and is written as the single byte 0xeb, without a mark. "Ł" is U+0141,
// beyond Latin-1, so the whole file turns to little-endian UTF-16 behind the mark ff fe. Both must
// load back to the same UTF-8 text.
TEST_F(VcmFiles, OutputIsLatin1UnlessACharacterNeedsMore) {
  auto file = createVCMFile();
  file->setString("p::name", "Zoë", 0);
  ASSERT_TRUE(file->save(path("latin1.dat")));
  EXPECT_EQ(readBytes("latin1.dat"), "p {\n\tname = \"Zo\xeb\"\n}\n\n");

  file->setString("p::name", "Łukasz", 0);
  ASSERT_TRUE(file->save(path("utf16.dat")));
  const std::string bytes = readBytes("utf16.dat");
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xff\xfep\0", 4));

  EXPECT_EQ(loadVCMFile(path("utf16.dat"))->getString("P::NAME"), "Łukasz");
  EXPECT_EQ(loadVCMFile(path("latin1.dat"))->getString("p::name"), "Zoë");
}

// The string rows follow from one rule: the first two characters and the last are cut, which fits
// a blank, an opening quote and a closing quote. So ` "x"` gives x, ` abc` gives b, `"xy"` with no
// blank gives y, and ` +5` gives nothing. The first value alone decides whether the entry is a
// number or a string. An entry also needs its line feed, which is why "x = 1}" is lost.
TEST(VcmReader, ReadsEveryLayoutAsTheAlgorithmSays) {
  const struct {
    const char* what;
    const char* text;
    const char* tree;
  } cases[] = {
      {"no line feed behind the last brace", "cup {\n\tid = 7\n}", "MAINGROUP{cup{id#< 7>;}}"},
      {"carriage returns", "cup {\r\n\tid = 7\r\n}\r\n", "MAINGROUP{cup{id#< 7>;}}"},
      {"blank lines, odd indentation, name touching the brace",
       "\n \t\n  cup{\n  \n id = 7\n\t\n}\n\n", "MAINGROUP{cup{id#< 7>;}}"},
      {"key and value touching the equals", "a {\nid=7\n}\n", "MAINGROUP{a{id#<7>;}}"},
      {"entry cut off by the brace", "a {\nx = 1}\n", "MAINGROUP{a{}}"},
      {"stray line runs into the next key", "a {\nstray\nid = 7\n}\n",
       "MAINGROUP{a{strayid#< 7>;}}"},
      {"stray line runs into the next name", "junk\ncup {\n}\n", "MAINGROUP{junkcup{}}"},
      {"entry behind a nested group", "a {\nb {\nx = 1\n}\ny = 2\n}\n",
       "MAINGROUP{a{y#< 2>;b{x#< 1>;}}}"},
      {"duplicate keys both kept", "a {\nx = 1\nx = 2\n}\n", "MAINGROUP{a{x#< 1>;x#< 2>;}}"},
      {"commas inside quotes", "a {\nt = \"p, q\", \"r\"\n}\n", "MAINGROUP{a{t$<p, q><r>;}}"},
      {"equals inside quotes cuts the value", "a {\nt = \"a=b\"\n}\n", "MAINGROUP{a{t$<>;}}"},
      {"unquoted word", "a {\nw = abc\n}\n", "MAINGROUP{a{w$<b>;}}"},
      {"plus sign makes a string", "a {\nv = +5\n}\n", "MAINGROUP{a{v$<>;}}"},
      {"point first makes a string", "a {\nv = .55\n}\n", "MAINGROUP{a{v$<5>;}}"},
      {"number entry keeps later quotes", "a {\nn = 1, \"x\"\n}\n",
       "MAINGROUP{a{n#< 1>< \"x\">;}}"},
      {"string entry cuts later bare numbers", "a {\ns = \"x\", 5\n}\n", "MAINGROUP{a{s$<x><>;}}"},
      {"two blanks keep the opening quote", "a {\ns =  \"x\"\n}\n", "MAINGROUP{a{s$<\"x>;}}"},
      {"no blank loses the first character", "a {\ns =\"xy\"\n}\n", "MAINGROUP{a{s$<y>;}}"},
      {"empty string value", "a {\ns = \"\"\n}\n", "MAINGROUP{a{s$<>;}}"},
      {"nothing after the equals", "a {\nk =\nj ==x\n}\n", "MAINGROUP{a{k$;j$;}}"},
      {"characters beyond Latin-1", "żółw {\nimię = \"Łucja\"\n}\n",
       "MAINGROUP{żółw{imię$<Łucja>;}}"},
      {"empty text", "", "MAINGROUP{}"},
      {"closing brace first ends the root", "x = 1\n}\na {\nb = 2\n", "MAINGROUP{x#< 1>;}"},
      // Braces inside quotes pass the check but still delimit groups, and
      // what a group that meets no "}" read is read again by its parent.
      {"brace inside quotes", "a {\nt = \"{\"\n}\n", "MAINGROUP{a{t = \"{}}}"},
      {"unclosed groups read twice", "\"{{\"\n", "MAINGROUP{\"{{}}{}}"},
  };
  for (const auto& c : cases) EXPECT_EQ(readTree(c.text), c.tree) << c.what;
}

// Braces are counted before the tree is touched, so a failed load keeps what the file already
// held. Here a, b and c open three groups and only two are closed.
TEST(VcmReader, RefusesUnbalancedBracesWithOneLine) {
  TVCMFile file;
  file.setString("kept", "yes", 0);
  const std::string out = captureStdout([&] { file.LoadText("a {\nb {\n}\nc {\n}\n"); });
  EXPECT_EQ(out, "Napotkano problem : Blad nawiasow klamrowych! \"{\" - 3 \"}\" - 2\n");
  EXPECT_EQ(file.getString("kept"), "yes");  // the root is left as it was

  // An odd double quote hides every brace behind it from the check.
  std::string tree;
  // The quote before x never closes, so only the first "{" is counted and all the later braces are
  // taken as quoted.
  EXPECT_EQ(captureStdout([&] { tree = readTree("a {\ns = \"x\n}\nb {\n}\n"); }),
            "Napotkano problem : Blad nawiasow klamrowych! \"{\" - 1 \"}\" - 0\n");
  EXPECT_EQ(tree, "{}");
}

TEST(VcmReader, HostileNestingIsRefusedNotFollowed) {
  const std::string deep = std::string(100000, '{') + std::string(100000, '}');
  // Every quoted brace would double the work of the reader.
  const std::string quoted = "a {\nt = \"" + std::string(60, '{') + "\"\n}\n";
  // Both texts pass the brace count, the first because it is balanced and the second because its
  // 60 braces are quoted. They must therefore be stopped by the separate check of the group
  // structure, which has its own message.
  for (const auto& text : {deep, quoted}) {
    TVCMFile file;
    const std::string out = captureStdout([&] { file.LoadText(text); });
    EXPECT_EQ(out, "Napotkano problem : Nieprawidlowa struktura grup!\n");
    EXPECT_EQ(dump(file._grupa), "{}");
  }
  // A few levels and a few quoted braces still read.
  EXPECT_EQ(readTree("a{b{c{d{x=1\n}}}}"), "MAINGROUP{a{b{c{d{x#<1>;}}}}}");
}

// A plain whole value loses its fraction, blank and plus sign, so "7.00000000" gives "7", and text
// with no number in front gives "0". Anything else comes back unchanged, including its leading
// blank and texts with an exponent. 16777217 is the first whole number that a float cannot hold,
// so passing it through float would turn it into 16777216.
TEST(VcmNumbers, NumberFormWritesWholeValuesAsIntegers) {
  const struct {
    const char* text;
    const char* written;
  } cases[] = {
      {"", "0"},
      {"abc", "0"},
      {" 7", "7"},
      {"7.00000000", "7"},
      {"-2.00000000", "-2"},
      {"255.000000", "255"},
      {"1.50000000", "1.50000000"},
      {" 1.5", " 1.5"},
      {"0.300000012", "0.300000012"},
      {"9.99999975e-05", "9.99999975e-05"},
      {"1.00000000e+10", "1.00000000e+10"},
      {"1e5", "1e5"},
      {"+3", "3"},
      {"-0", "0"},
      {"12abc", "12"},
      {"16777217", "16777217"},
      {"99999999999999999999", "99999999999999999999"},
  };
  for (const auto& c : cases) EXPECT_EQ(numberForm(c.text), c.written) << "'" << c.text << "'";
}

TEST(VcmNumbers, FloatTextsAndReadings) {
  const struct {
    float value;
    const char* held;
  } held[] = {{1, "1.00000000"},    {0, "0.00000000"},           {-2, "-2.00000000"},
              {255, "255.000000"},  {0.3f, "0.300000012"},       {0.4f, "0.400000006"},
              {1.5f, "1.50000000"}, {0.0001f, "9.99999975e-05"}, {1e10f, "1.00000000e+10"}};
  // Nine significant digits are enough to tell any two floats apart, so a stored value reads back
  // as the same float. Trailing zeros are kept, which is why 255 is held as "255.000000".
  for (const auto& h : held) EXPECT_EQ(floatText(h.value), h.held) << h.value;

  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* text;
    float value;
  } read[] = {{" 7", 7},       {"abc", 0},     {"12abc", 12},
              {"-2.5e1", -25}, {".5", 0.5f},   {"5.", 5},
              {"1e", 1},       {"+3", 3},      {"\t 0.25x", 0.25f},
              {"nan", 0},      {"inf", 0},     {"0x10", 0},
              {"-", 0},        {"1e400", inf}, {"-1e400", -inf},
              {"1e-400", 0},   {"1e39", inf},  {"0.300000012", 0.3f}};
  for (const auto& r : read) EXPECT_EQ(textToFloat(r.text), r.value) << "'" << r.text << "'";
}

// The two groups differ only in case and "dup" occurs twice, so a lookup that ignores case has two
// candidates for each and must settle on the first.
const char kSettings[] =
    "Settings {\n"
    "\tmusicVolume = 0.75\n"
    "\tname = \"12 monkeys\"\n"
    "\tword = \"abc\"\n"
    "\tlist = 1, 2, 3\n"
    "\tdup = 1\n"
    "\tdup = 2\n"
    "}\n"
    "settings {\n"
    "\tmusicVolume = 9\n"
    "}\n";

// An index outside the list, negative ones included, reads as "" and 0, just like a missing key or
// group. A path without a group looks in the root alone, so "musicVolume" finds nothing, and a
// separator at the end of a path is ignored.
TEST(VcmKeyPaths, ReadsMatchWithoutCaseAndFirstWins) {
  TVCMFile file;
  file.LoadText(kSettings);
  const struct {
    const char* path;
    int index;
    const char* text;
    float number;
  } cases[] = {
      {"settings::MUSICVOLUME", 0, " 0.75", 0.75f},
      {"SETTINGS::musicvolume", 0, " 0.75", 0.75f},
      {"Settings::name", 0, "12 monkeys", 12},
      {"Settings::word", 0, "abc", 0},
      {"Settings::list", 2, " 3", 3},
      {"Settings::list", 3, "", 0},
      {"Settings::list", -1, "", 0},
      {"Settings::dup", 0, " 1", 1},
      {"Settings::missing", 0, "", 0},
      {"Nothing::musicVolume", 0, "", 0},
      {"musicVolume", 0, "", 0},
      {"Settings::musicVolume::", 0, " 0.75", 0.75f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(file.getString(c.path, c.index), c.text) << c.path << " " << c.index;
    EXPECT_EQ(file.getFloat(c.path, c.index), c.number) << c.path << " " << c.index;
  }
}

// An entry keeps its type when it is set. The text "x" put into the number entry "dup" is
// therefore written as 0, and 0.5 put into the string entry "word" is written in quotes. The
// second "dup" and the lower-case group must come through untouched.
TEST_F(VcmFiles, SettingMakesWhatIsMissingAndChangesOnlyTheFirstMatch) {
  auto file = createVCMFile();
  file->LoadText(kSettings);
  file->setFloat("SETTINGS::MusicVolume", 0.5f, 0);  // reaches the first group and entry
  file->setString("settings::DUP", "x", 0);          // a number entry stays one
  file->setString("Settings::New::Key", "v", 2);     // groups and key spelled as given
  file->setString("settings::list", "9", 0);
  file->setFloat("settings::word", 0.5f, 0);  // a string entry stays one
  file->setString("rootKey", "r", 0);
  EXPECT_EQ(file->getString("rootkey"), "r");

  ASSERT_TRUE(file->save(path("set.dat")));
  EXPECT_EQ(readBytes("set.dat"),
            "Settings {\n"
            "\tmusicVolume = 0.500000000\n"
            "\tname = \"12 monkeys\"\n"
            "\tword = \"0.500000000\"\n"
            "\tlist = 9, 2, 3\n"
            "\tdup = 0\n"
            "\tdup = 2\n"
            "\tNew {\n"
            "\t\tKey = \"\", \"\", \"v\"\n"
            "\t}\n"
            "\n"
            "}\n"
            "\n"
            "settings {\n"
            "\tmusicVolume = 9\n"
            "}\n"
            "\n");
  // Entries of the root are not written.
  EXPECT_EQ(loadVCMFile(path("set.dat"))->getString("rootKey"), "");
}

// An empty part of a path makes a group without a name, which writes its contents but no name or
// braces. "a::::y" puts one between a and y, and after reading back y belongs directly to a, so
// such a level does not survive a save.
TEST(VcmKeyPaths, GroupsWithoutNameAreWrittenFlat) {
  auto file = createVCMFile();
  file->setFloat("::x", 1, 0);
  file->setFloat("a::::y", 2, 0);
  std::string text;
  for (const auto& g : file->_grupa->_listaGrup) text += g->save("");
  EXPECT_EQ(text, "\tx = 1\na {\n\n\t\ty = 2\n}\n\n");
  EXPECT_EQ(readTree(text), "MAINGROUP{x#< 1>;a{y#< 2>;}}");
}

TEST(VcmPrinting, PrintAllAndMisses) {
  auto file = createVCMFile();
  file->setFloat("a::x", 1, 0);
  EXPECT_EQ(captureStdout([&] { file->printAll(); }), "{\n\n\ta{\n\t\tx = 1\n\t}\n}\n");
  // The third argument makes getFloat print the group that holds the entry.
  EXPECT_EQ(captureStdout([&] { file->getFloat("a::x", 0, 1); }), "a{\n\tx = 1\n}\n");

  // The developer switch shows each miss; reads still give "" and 0.
  VSM_Notify = 1;
  const std::string out = captureStdout([&] {
    EXPECT_EQ(file->getString("b::x"), "");
    EXPECT_EQ(file->getString("a::y"), "");
    EXPECT_EQ(file->getFloat("a::y"), 0);
  });
  // The switch is global, so leaving it on would add lines to the output that later tests capture
  // and compare exactly.
  VSM_Notify = 0;
  EXPECT_NE(out.find("Cant find group: 'b::x' in file : ' !"), std::string::npos) << out;
  // A string read and a number read both miss a::y, and their reports differ in the quotes around
  // the empty file path, so each form is looked for.
  EXPECT_NE(out.find("Cant find entry: a::y' in file : '' !"), std::string::npos) << out;
  EXPECT_NE(out.find("Cant find entry: a::y' in file : ' !"), std::string::npos) << out;
}

// A failed load still returns a usable file with an empty root, so callers need no null check. A
// failed save returns false. Each failure prints exactly one line naming the path.
TEST_F(VcmFiles, MissingUnreadableAndUnwritableFilesAreReportedOnce) {
  TVCMFilePtr file;
  std::string out = captureStdout([&] { file = loadVCMFile(path("none.dat")); });
  EXPECT_EQ(out, "Napotkano problem : Nie znaleziono pliku : " + path("none.dat") + "\n");
  EXPECT_EQ(dump(file->_grupa), "{}");

  out = captureStdout([&] { file = loadVCMFile(dir_); });
  EXPECT_EQ(out, "Napotkano problem : Nie mozna odczytac pliku : " + dir_ + "\n");
  EXPECT_EQ(dump(file->_grupa), "{}");

  auto example = buildExample();
  for (const std::string& target : {path("no-folder/x.dat"), dir_}) {
    // Starts as true, so the check below proves that save() returned false.
    bool saved = true;
    out = captureStdout([&] { saved = example->save(target); });
    EXPECT_FALSE(saved);
    EXPECT_EQ(out, "Napotkano problem : Nie mozna zapisac pliku : " + target + "\n");
  }

  // A successful save replaces the old file whole.
  writeBytes("old.dat", std::string(5000, 'x'));
  ASSERT_TRUE(example->save(path("old.dat")));
  EXPECT_EQ(readBytes("old.dat"), kExample);
}

}  // namespace
