#include "datafile/filecount.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scratch.h"

namespace {

using Numbers = std::vector<int>;

// A list's items are read by their numbers 1..count, whatever else the group holds: a missing
// item reads as an empty one at its own number (or, for the lists that drop empty items, is left
// out), each run of missing items is said in one line, and a count far above any real list is
// held at the limit.
TEST(NumberedItems, ReadByNumberBoundedAndEachGapSaidOnce) {
  const struct {
    const char* what;
    const char* group;  // the body of "cards { ... }"
    bool nested;
    int limit;
    Numbers numbers;  // the ones the file holds
    std::vector<std::string> problems;
  } cases[] = {
      {"whole", "i = 3\nc1 {\n}\nc2 {\n}\nc3 {\n}\n", true, 100, {1, 2, 3}, {}},
      {"a gap", "i = 3\nc1 {\n}\nc3 {\n}\n", true, 100, {1, 3}, {"cards::c2 is missing"}},
      {"a gap first", "i = 2\nc2 {\n}\n", true, 100, {2}, {"cards::c1 is missing"}},
      {"gaps and a missing tail",
       "i = 9\nc2 {\n}\nc3 {\n}\nc6 {\n}\n",
       true,
       100,
       {2, 3, 6},
       {"cards::c1 is missing", "cards::c4 to cards::c5 are missing",
        "cards::c7 to cards::c9 are missing"}},
      {"more items than the count", "i = 1\nc1 {\n}\nc2 {\n}\n", true, 100, {1}, {}},
      {"entries", "i = 3\nc1 = 1\nc3 = 3\n", false, 100, {1, 3}, {"cards::c2 is missing"}},
      {"entries are not groups", "i = 1\nc1 = 1\n", true, 100, {}, {"cards::c1 is missing"}},
      {"names as the lookup finds them",
       "i = 4\nC1 {\n}\nc02 {\n}\nc2x {\n}\nc3 {\n}\nc3 {\n}\n",
       true,
       100,
       {1, 3},
       {"cards::c2 is missing", "cards::c4 is missing"}},
      {"a huge count",
       "i = 1000000000\nc1 {\n}\nc2 {\n}\n",
       true,
       100,
       {1, 2},
       {"cards::i is 1000000000, more than 100; only items up to 100 are read",
        "cards::c3 to cards::c100 are missing"}},
      {"an endless count",
       "i = 1e39\nc1 {\n}\n",
       true,
       100,
       {1},
       {"cards::i is 1e39, more than 100; only items up to 100 are read",
        "cards::c2 to cards::c100 are missing"}},
      {"a count of nothing", "i = 0\nc1 {\n}\n", true, 100, {}, {}},
      {"a negative count", "i = -3\nc1 {\n}\n", true, 100, {}, {}},
      {"a count that is no number", "i = \"many\"\nc1 {\n}\n", true, 100, {}, {}},
      {"no count", "c1 {\n}\n", true, 100, {}, {}},
      {"a broken fraction", "i = 2.9\nc1 {\n}\nc2 {\n}\nc3 {\n}\n", true, 100, {1, 2}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TVCMFile file;
    file._path = "list.dat";
    file.LoadText(std::string("cards {\n") + c.group + "}\n");
    std::string expected;
    for (const auto& p : c.problems) expected += "Napotkano problem : list.dat: " + p + "\n";
    const int count = readListCount(file, "cards::i", c.limit);
    Numbers every;
    for (int n = 1; n <= count; ++n) every.push_back(n);
    Numbers numbers;
    EXPECT_EQ(captureStdout([&] {
                numbers = numberedItems(file, "cards::i", "cards::c", c.nested, c.limit);
              }),
              expected);
    EXPECT_EQ(numbers, every);
    EXPECT_EQ(captureStdout(
                  [&] { numbers = listedItems(file, "cards::i", "cards::c", c.nested, c.limit); }),
              expected);
    EXPECT_EQ(numbers, c.numbers);
  }
}

// A file without the list reads as an empty one, without a word.
TEST(NumberedItems, NoGroupNoItems) {
  TVCMFile file;
  file._path = "none.dat";
  std::vector<int> numbers{7};
  const std::string out =
      captureStdout([&] { numbers = numberedItems(file, "cards::i", "cards::c", true); });
  EXPECT_TRUE(numbers.empty());
  EXPECT_TRUE(listedItems(file, "cards::i", "cards::c", true).empty());
  EXPECT_EQ(out, "");
  EXPECT_TRUE(presentItems(file, "cards::c", true, 1, 5).empty());
}

}  // namespace
