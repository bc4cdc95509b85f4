/*
 * Exercises the platform layer's random numbers, trigonometry, clock, messages, dialogs, end hook,
 * browser opening, program lookup and printing. Where the desktop would be involved, a test starts
 * the headless backend and steers it through plat::headless, which queues answers and switches the
 * browser or the dialogs on and off. Those switches, the random seed and the end hook outlive a
 * single test, so the tests that turn the browser or the dialogs off turn them on again. The print
 * test works on the process's real standard output, which it redirects to a file for a while.
 */
#include "platform/system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/temp_dir.h"

namespace {

TEST(Random, SameSeedGivesSameSequence) {
  // Integer, double and float draws are interleaved, so a kind of draw that did not follow the
  // seed would break the replay.
  const auto draw = [] {
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(plat::rand(-1000, 1000));
      out.push_back(plat::rnd(0, 10));
      out.push_back(plat::rndf(-1, 1));
    }
    return out;
  };
  plat::seedRnd(42);
  EXPECT_EQ(plat::rndSeed(), 42);
  const auto first = draw();
  plat::seedRnd(7);
  const auto other = draw();
  plat::seedRnd(42);
  EXPECT_EQ(draw(), first);
  EXPECT_NE(other, first);
}

TEST(Random, BoundsAreInclusiveForIntegersAndHalfOpenForReals) {
  plat::seedRnd(1);
  // Reversed bounds such as {3, 1} must give the same range as {1, 3}, and {5, 5} has a single
  // possible value.
  const struct {
    int low, high, min, max;
  } cases[] = {{1, 3, 1, 3}, {3, 1, 1, 3}, {-2, 2, -2, 2}, {5, 5, 5, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.low) + ".." + std::to_string(c.high));
    std::set<int> seen;
    // At most five values share 2000 draws, so missing one by chance is practically impossible,
    // and the fixed seed makes the outcome repeatable.
    for (int i = 0; i < 2000; ++i) seen.insert(plat::rand(c.low, c.high));
    EXPECT_EQ(*seen.begin(), c.min);
    EXPECT_EQ(*seen.rbegin(), c.max);
    EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min + 1);  // every value turns up
  }
  for (int i = 0; i < 2000; ++i) {
    // The range holds 2^32 values, one more than even an unsigned 32-bit count can express, so a
    // width computed as high - low + 1 in int would overflow.
    const int wide = plat::rand(INT_MIN, INT_MAX);  // the full range must not overflow
    (void)wide;
    const double r = plat::rnd();  // defaults: [0, 1)
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
    // Reversed bounds are put in order here too: the lower one, 5, can come up and the upper one,
    // 10, cannot.
    const double s = plat::rnd(10, 5);
    EXPECT_GE(s, 5.0);
    EXPECT_LT(s, 10.0);
    const float f = plat::rndf(0.5f, 0.75f);
    EXPECT_GE(f, 0.5f);
    EXPECT_LT(f, 0.75f);
  }
}

TEST(System, DegreesTrigonometry) {
  // The tolerance is needed because the radians for these angles are not exact in a double.
  EXPECT_NEAR(plat::sinDeg(90), 1.0, 1e-12);
  EXPECT_NEAR(plat::cosDeg(180), -1.0, 1e-12);
  EXPECT_NEAR(plat::sinDeg(-30), -0.5, 1e-12);
}

TEST(System, ClockAndMessagesGoThroughTheBackend) {
  plat::startup(plat::BackendKind::Headless);
  const int before = plat::millisecs();
  plat::delay(250);
  // The comparison is exact, so the headless clock has to advance by the requested delay and not
  // by the real time that passes between the calls.
  EXPECT_EQ(plat::millisecs() - before, 250);
  plat::delay(-5);  // a negative delay is no delay
  EXPECT_EQ(plat::millisecs() - before, 250);

  plat::headless::setQuiet(true);
  // Messages from earlier tests would otherwise be counted in the size check below.
  plat::headless::clearMessages();
  plat::setAppTitle("Vantorra");
  plat::notify("Couldn't load image file: x.png", true);
  ASSERT_EQ(plat::headless::messages().size(), 1u);
  EXPECT_EQ(plat::headless::messages()[0].title, "Vantorra");
  EXPECT_EQ(plat::headless::messages()[0].text, "Couldn't load image file: x.png");
  EXPECT_TRUE(plat::headless::messages()[0].serious);

  // One answer is queued for two requests. The first takes it, and the second finds the queue
  // empty, which counts as a cancelled dialog.
  plat::headless::pushRequestFileAnswer("/levels/a.lvl");
  EXPECT_EQ(plat::requestFile("Open level file", "", false, "/levels/"), "/levels/a.lvl");
  EXPECT_EQ(plat::requestFile("Open level file", "", true, "/levels/"), "");  // cancelled
}

TEST(System, EndHookRunsOnce) {
  int runs = 0;
  plat::onEnd([&] { ++runs; });
  plat::runEndHook();
  plat::runEndHook();
  EXPECT_EQ(runs, 1);
  // Setting a hook after the earlier one has run arms it again, so this one does get called and
  // does throw.
  plat::onEnd([] { throw std::runtime_error("broken hook"); });
  plat::runEndHook();  // an exception from the hook does not escape
  plat::onEnd(nullptr);
}

TEST(System, EndProgramRunsTheHookThenExits) {
  TempDir dir;
  const std::string marker = dir / "ended.txt";
  // The statement runs in a child process, so the hook is installed there alone and a variable set
  // by it would not reach this process. The file is what carries the proof across.
  EXPECT_EXIT(
      {
        plat::onEnd([&] { plat::saveText("saved", marker); });
        plat::endProgram(3);
      },
      testing::ExitedWithCode(3), "");
  EXPECT_EQ(plat::loadText(marker).value_or(""), "saved");
}

// A web address goes to the browser; anything else is refused as no address,
// and a desktop with no browser to start says so for a good address.
TEST(System, OpenUrlTakesOnlyWebAddresses) {
  plat::startup(plat::BackendKind::Headless);  // nothing is launched headless
  using plat::UrlOpened;
  // The scheme is matched without regard to case, and a scheme with nothing after it is refused,
  // as is a line break inside an otherwise good address.
  const struct {
    const char* url;
    bool accepted;
  } cases[] = {
      {"http://example.org/", true},
      {"HTTPS://example.org/a?b=c", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-h", false},
      {"", false},
      {"http://", false},
      {"https://x.org/\nrm -rf", false},
  };
  for (bool browser : {true, false}) {
    plat::headless::setBrowserAvailable(browser);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.url) + (browser ? "" : ", no browser"));
      // A refused address gives NotAWebAddress with or without a browser; the browser's absence
      // shows for accepted addresses alone.
      const UrlOpened good = browser ? UrlOpened::Opened : UrlOpened::NoBrowser;
      EXPECT_EQ(plat::openURL(c.url), c.accepted ? good : UrlOpened::NotAWebAddress);
    }
  }
  plat::headless::setBrowserAvailable(true);
}

// The lookup that tells whether the desktop's file dialogs can open: only an
// executable file counts, found through the search path in its order.
TEST(System, FindProgramSearchesThePathForAnExecutable) {
  TempDir dir;
  const auto make = [&](const std::string& name, std::filesystem::perms perms) {
    dir.write(name, "#!/bin/sh\n");
    std::filesystem::permissions(dir / name, perms);
  };
  // Read and execute for the owner are set in place of the permissions the file was created with.
  const auto exec = std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec;
  make("first/tool", exec);
  make("second/tool", exec);
  make("plain/tool", std::filesystem::perms::owner_read);
  // Folders normally carry execute bits as well, so the lookup has to check the file's type and
  // not just its permissions.
  std::filesystem::create_directories(dir / "folder/tool");
  // The operator / binds tighter than +, so the first path reads
  // "<dir>/empty:<dir>/first:<dir>/second". The folder "empty" is never created, which shows that
  // a missing folder is passed over.
  const struct {
    const char* what;
    std::string name, path, found;
  } cases[] = {
      {"first folder that has it", "tool", dir / "empty:" + dir / "first:" + dir / "second",
       dir / "first/tool"},
      {"order of the path", "tool", dir / "second:" + dir / "first", dir / "second/tool"},
      {"not executable", "tool", dir / "plain", ""},
      {"a folder of that name", "tool", dir / "folder", ""},
      {"executable found past the others", "tool", dir / "plain:" + dir / "folder:" + dir / "first",
       dir / "first/tool"},
      {"nowhere on the path", "missing-tool", dir / "first", ""},
      {"empty path", "tool", "", ""},
      {"a name with a slash stands as it is", dir / "second/tool", dir / "first",
       dir / "second/tool"},
      {"a path to a plain file", dir / "plain/tool", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(plat::findProgram(c.name, c.path), c.found);
  }
}

TEST(System, WithoutADialogProgramNoFileIsChosen) {
  plat::startup(plat::BackendKind::Headless);
  EXPECT_TRUE(plat::fileDialogsAvailable());
  plat::headless::setFileDialogsAvailable(false);
  // The answer is queued while dialogs are off. The request that follows must return empty without
  // using it up, so that it is still there for the last request.
  plat::headless::pushRequestFileAnswer("/levels/a.lvl");
  EXPECT_FALSE(plat::fileDialogsAvailable());
  EXPECT_EQ(plat::requestFile("Open level file", "", false, "/levels/"), "");
  plat::headless::setFileDialogsAvailable(true);
  EXPECT_EQ(plat::requestFile("Open level file", "", false, "/levels/"), "/levels/a.lvl")
      << "the answer waits for a dialog that opens";
}

TEST(System, ZenityArguments) {
  TempDir dir;
  using Args = std::vector<std::string>;
  // In a filter the part before the colon is the label and the rest a comma-separated list. "lvl,
  // .dat" becomes "*.lvl *.dat": spaces and a leading dot are dropped and "*." is put in front,
  // while a bare "*" is passed on unchanged.
  const struct {
    const char* what;
    std::string filter;
    bool save;
    std::string initial;
    Args expected;
  } cases[] = {
      {"open, every file", "", false, "", {"zenity", "--file-selection", "--title=T"}},
      {"save in a folder, slash added",
       "",
       true,
       dir.path(),
       {"zenity", "--file-selection", "--title=T", "--save", "--filename=" + dir.path() + "/"}},
      {"filter with several extensions",
       "Level files:lvl, .dat",
       false,
       "",
       {"zenity", "--file-selection", "--title=T", "--file-filter=Level files | *.lvl *.dat"}},
      {"star keeps its meaning",
       "All:*",
       false,
       "",
       {"zenity", "--file-selection", "--title=T", "--file-filter=All | *"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(plat::zenityArguments("T", c.filter, c.save, c.initial), c.expected);
  }
}

}  // namespace

// The printed lines reach standard output in order; a line that repeats the
// one before may wait in the buffer, but any other line is out at once and
// takes the waiting ones with it (a watcher of the output sees each new
// state as it comes).
TEST(System, PrintedLinesComeOutInOrderAndANewLineAtOnce) {
  TempDir dir;
  const std::string file = dir / "out.txt";
  // Text still in the buffer from earlier output would otherwise be flushed into the file and
  // spoil the comparison.
  std::fflush(stdout);
  const int saved = ::dup(STDOUT_FILENO);
  ASSERT_GE(saved, 0);
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ::dup2(fd, STDOUT_FILENO);
  ::close(fd);
  // Reads the file through a separate stream, so it sees what has left the stdout buffer and
  // nothing that is still waiting there.
  auto written = [&file] {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  plat::print("STATE : BEGIN");
  const std::string afterFirst = written();
  plat::print("STATE : GAME");
  plat::print("STATE : GAME");
  plat::print("STATE : GAME");
  plat::print("STATE : WIN");
  // Taken before the flush: the WIN line must have pushed out the two repeated GAME lines by
  // itself.
  const std::string afterNew = written();
  // Flushing before the descriptor is restored keeps leftover lines in the file instead of letting
  // them reach the real output.
  std::fflush(stdout);
  const std::string atEnd = written();
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  // The checks wait until standard output is restored, so that a failure is reported there and not
  // into the file.
  EXPECT_EQ(afterFirst, "STATE : BEGIN\n");
  EXPECT_EQ(afterNew, "STATE : BEGIN\nSTATE : GAME\nSTATE : GAME\nSTATE : GAME\nSTATE : WIN\n");
  EXPECT_EQ(atEnd, afterNew);
}
