// A copy aside counts only once it is whole: a hard link where the file system has them, else a
// file written under a temporary name, flushed and renamed into place. A copy that cannot be made
// whole leaves nothing at its name, nor a temporary file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/backend.h"
#include "profiles/keepaside.h"

namespace {

int linkFails = 0;   // the errno a link() gives while a test asks for it; 0: links work
int fsyncFails = 0;  // the same for fsync()

}  // namespace

// The test program's link() and fsync(), the game's and the standard library's: as the file
// system has them, unless a test makes them fail.
extern "C" int link(const char* from, const char* to) noexcept {
  if (linkFails) {
    errno = linkFails;
    return -1;
  }
  return ::linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

extern "C" int fsync(int fd) {
  if (fsyncFails) {
    errno = fsyncFails;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

namespace fs = std::filesystem;

class KeepAsideCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::startup(plat::BackendKind::Headless);
    dir_ = fs::temp_directory_path() / ("vantorra-copy-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    linkFails = fsyncFails = 0;
    keepaside::setFileOps(nullptr, nullptr);
    fs::remove_all(dir_);
  }
  static std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // A player's profile and level, each of its own bytes.
  void savedGame() const {
    std::ofstream(dir_ / "profile.dat", std::ios::binary) << std::string(70000, 'p') << "end\n";
    std::ofstream(dir_ / "questlevel.lvl", std::ios::binary) << "Level {\n\tid = 3\n}\n";
  }
  // Every name in the folder.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& item : fs::directory_iterator(dir_)) out.push_back(item.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string url() const { return (dir_ / "profile.dat").string(); }
  fs::path dir_;
};

TEST_F(KeepAsideCopyTest, ACopyIsWholeOrNotThere) {
  const struct {
    const char* name;
    int link, fsync;  // the errors of link() and fsync(); 0: they work
    bool whole;
  } cases[] = {
      {"hard links", 0, 0, true},
      {"no hard links on this file system", EXDEV, 0, true},
      {"no hard links, and no room to flush the copy", EXDEV, ENOSPC, false},
      {"no room for the link", ENOSPC, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    savedGame();
    const std::string profile = bytesOf(dir_ / "profile.dat");
    const std::string level = bytesOf(dir_ / "questlevel.lvl");
    linkFails = c.link;
    fsyncFails = c.fsync;
    const auto kept = keepaside::copyOnlyAs(url(), ".visit");
    linkFails = fsyncFails = 0;
    EXPECT_EQ(kept.ok, c.whole);
    EXPECT_TRUE(bytesOf(dir_ / "profile.dat") == profile);
    EXPECT_TRUE(bytesOf(dir_ / "questlevel.lvl") == level);
    if (c.whole) {
      EXPECT_TRUE(bytesOf(dir_ / "profile.dat.visit") == profile);
      EXPECT_TRUE(bytesOf(dir_ / "questlevel.lvl.visit") == level);
    } else {
      EXPECT_EQ(names(), (std::vector<std::string>{"profile.dat", "questlevel.lvl"}));
      EXPECT_NE(keepaside::describeStuck(kept).find("No space left on device"), std::string::npos)
          << keepaside::describeStuck(kept);
    }
  }
}

// A copy that fails half-way (the bytes that fitted stand at its name) is taken away again: the
// files a new player needs room for are then moved aside whole, and the visit's own copies are
// not made at all.
TEST_F(KeepAsideCopyTest, WhatACopyCutShortLeftIsTakenAway) {
  keepaside::setFileOps(
      [](const std::string& from, const std::string& to, std::error_code& ec) {
        const std::string bytes = bytesOf(from);
        std::ofstream(to, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        ec = std::make_error_code(std::errc::no_space_on_device);
        return false;
      },
      nullptr);
  savedGame();
  const std::string profile = bytesOf(dir_ / "profile.dat");
  EXPECT_FALSE(keepaside::copyOnlyAs(url(), ".visit").ok);
  EXPECT_EQ(names(), (std::vector<std::string>{"profile.dat", "questlevel.lvl"}));

  const auto kept = keepaside::copyAsideAs(url(), ".old");
  EXPECT_TRUE(kept.ok);
  EXPECT_EQ(names(), (std::vector<std::string>{"profile.dat.old", "questlevel.lvl.old"}));
  EXPECT_TRUE(bytesOf(dir_ / "profile.dat.old") == profile);
}

}  // namespace
