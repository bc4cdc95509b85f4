/*
 * Puts developerMarker() through one chain of folder changes and checks its answer after each. The
 * fixture makes two empty temporary folders and starts inside the first. The steps then work on
 * these in table order, each building on what the earlier ones left, so a step cannot be moved or
 * run alone.
 */
#include "shellbase/devmarker.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

// The screens ask for the marker every frame and its answer is kept between
// changes of the working folder: every change must show at the next call.
class DevMarker : public ::testing::Test {
 protected:
  void SetUp() override {
    start_ = plat::currentDir();
    for (fs::path* dir : {&first_, &second_}) {
      // mkdtemp() writes the chosen name over the X's, so the pattern must be a writable string
      // and is kept only after the call.
      std::string pattern = (fs::temp_directory_path() / "vantorra-marker-XXXXXX").string();
      ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
      *dir = pattern;
    }
    ASSERT_TRUE(plat::changeDir(first_.string()));
  }
  void TearDown() override {
    // The working folder belongs to the whole process: it is set back before the temporary folders
    // go, so that later tests do not start in a deleted one.
    plat::changeDir(start_);
    std::error_code ec;
    fs::remove_all(first_, ec);
    fs::remove_all(second_, ec);
  }

  std::string start_;
  fs::path first_;
  fs::path second_;
};

TEST_F(DevMarker, EveryChangeOfTheWorkingFolderShowsAtTheNextCall) {
  const struct {
    const char* step;
    std::function<void(const fs::path& first, const fs::path& second)> act;
    bool marker;
  } steps[] = {
      {"no marker", [](auto&, auto&) {}, false},
      {"a marker file", [](auto& a, auto&) { std::ofstream(a / "cheats.txt") << ""; }, true},
      {"the file removed", [](auto& a, auto&) { fs::remove(a / "cheats.txt"); }, false},
      {"a folder in capitals", [](auto& a, auto&) { fs::create_directory(a / "CHEATS.TXT"); },
       true},
      {"renamed away", [](auto& a, auto&) { fs::rename(a / "CHEATS.TXT", a / "other"); }, false},
      {"renamed back", [](auto& a, auto&) { fs::rename(a / "other", a / "Cheats.txt"); }, true},
      {"another file beside it", [](auto& a, auto&) { std::ofstream(a / "x.txt") << ""; }, true},
      {"into a folder without one", [](auto&, auto& b) { plat::changeDir(b.string()); }, false},
      {"back", [](auto& a, auto&) { plat::changeDir(a.string()); }, true},
      {"the folder made anew, empty",
       [](auto& a, auto&) {
         // Removing the working folder leaves the process in a deleted one; the new folder of the
         // same path is entered only by changeDir().
         fs::remove_all(a);
         fs::create_directory(a);
         plat::changeDir(a.string());
       },
       false},
      {"a marker in the new folder", [](auto& a, auto&) { fs::create_directory(a / "cheats.TXT"); },
       true},
  };
  for (const auto& s : steps) {
    s.act(first_, second_);
    EXPECT_EQ(developerMarker(), s.marker) << s.step;
    // Nothing changes between the two calls, so this one checks the kept answer.
    EXPECT_EQ(developerMarker(), s.marker) << s.step << ", asked again";
  }
}

}  // namespace
