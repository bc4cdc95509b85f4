#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/temp_dir.h"

namespace {

using Bytes = std::vector<unsigned char>;

TEST(Files, PathPartsTable) {
  const struct {
    const char* path;
    const char* dir;
    const char* file;
    const char* ext;
    const char* noExt;
  } cases[] = {
      {"a/b/c.txt", "a/b", "c.txt", "txt", "a/b/c"},
      {"c.txt", "", "c.txt", "txt", "c"},
      {"/c.txt", "/", "c.txt", "txt", "/c"},
      {"data/levels/", "data/levels", "", "", "data/levels/"},
      {"a.dir/file", "a.dir", "file", "", "a.dir/file"},
      {"archive.tar.gz", "", "archive.tar.gz", "gz", "archive.tar"},
      {"", "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(plat::extractDir(c.path), c.dir);
    EXPECT_EQ(plat::stripDir(c.path), c.file);
    EXPECT_EQ(plat::extractExt(c.path), c.ext);
    EXPECT_EQ(plat::stripExt(c.path), c.noExt);
  }
}

TEST(Files, FailedSaveReturnsFalseAndKeepsTheOldFile) {
  TempDir dir;
  dir.write("blocker", "a file, not a folder");
  EXPECT_FALSE(plat::saveText("x", dir / "blocker/out.txt"));
  EXPECT_FALSE(plat::saveText("x", dir / "missing/out.txt"));
  EXPECT_FALSE(plat::saveText("x", dir.path()));  // a folder is never replaced

  // The temporary name is taken by a folder, so the write cannot start.
  dir.write("keep.txt", "old contents");
  std::filesystem::create_directory(dir / ("keep.txt.tmp-" + std::to_string(::getpid())));
  EXPECT_FALSE(plat::saveText("new contents", dir / "keep.txt"));
  EXPECT_EQ(plat::loadText(dir / "keep.txt").value_or(""), "old contents");

  if (::geteuid() != 0) {  // permissions do not stop root
    dir.write("ro/keep.txt", "old contents");
    ::chmod((dir / "ro").c_str(), 0555);
    EXPECT_FALSE(plat::saveText("new contents", dir / "ro/keep.txt"));
    EXPECT_EQ(plat::loadText(dir / "ro/keep.txt").value_or(""), "old contents");
    ::chmod((dir / "ro").c_str(), 0755);
  }
}

// A read with a limit refuses a larger file without reading it, and nothing but a regular file is
// read: a FIFO would otherwise wait for a writer for ever, a device never end.
TEST(Files, ReadsOnlyRegularFilesWithinTheLimit) {
  TempDir dir;
  dir.write("ten", "0123456789");
  std::filesystem::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink(dir / "loop", dir / "loop");
  std::filesystem::create_symlink("/dev/zero", dir / "device");
  const struct {
    const char* name;
    size_t limit;
    bool read;
  } cases[] = {
      {"ten", SIZE_MAX, true}, {"ten", 10, true},         {"ten", 9, false},
      {"folder", 100, false},  {"fifo", SIZE_MAX, false}, {"loop", 100, false},
      {"device", 100, false},  {"missing", 100, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.limit));
    EXPECT_EQ(plat::loadBytes(dir / c.name, c.limit).has_value(), c.read);
    EXPECT_EQ(plat::loadText(dir / c.name, c.limit).has_value(), c.read);
  }
}

// A rewritten file keeps the mode the player gave it, unless that mode would not let the game read
// it back (a profile index of mode 000 would otherwise be made again at every start).
TEST(Files, ASavedFileKeepsItsModeOnlyWhenItsOwnerCanReadAndWriteIt) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  const mode_t normal = 0666 & ~mask;
  const struct {
    const char* what;
    int before;  // -1: no file yet
    mode_t after;
  } cases[] = {
      {"new", -1, normal},           {"private", 0600, 0600},      {"shared", 0664, 0664},
      {"mode 000", 0000, normal},    {"write only", 0200, normal}, {"read only", 0444, normal},
      {"others only", 0066, normal},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir / (std::string(c.what) + ".dat");
    if (c.before >= 0) {
      dir.write(std::string(c.what) + ".dat", "old");
      ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.before)), 0);
    }
    ASSERT_TRUE(plat::saveText("new", path));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.after);
  }
}

TEST(Files, SaveReplacesWholeFileAndLeavesNoTemporary) {
  TempDir dir;
  dir.write("f.txt", "a much longer old text");
  ASSERT_TRUE(plat::saveText("short", dir / "f.txt"));
  EXPECT_EQ(plat::loadText(dir / "f.txt").value_or(""), "short");
  EXPECT_EQ(plat::readDir(dir.path()), std::vector<std::string>{"f.txt"});
}

// Whatever stands at the temporary name (a link planted there, dangling or leading to a file
// elsewhere, a hard link, a leftover file) is not written through: the save lands in its own
// folder and the file elsewhere keeps its bytes.
TEST(Files, SaveNeverWritesThroughWhatStandsAtTheTemporaryName) {
  enum class Planted { Link, DanglingLink, HardLink, File };
  const struct {
    const char* what;
    Planted planted;
  } cases[] = {
      {"a link to a file elsewhere", Planted::Link},
      {"a dangling link", Planted::DanglingLink},
      {"a hard link to a file elsewhere", Planted::HardLink},
      {"a leftover file", Planted::File},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    TempDir elsewhere;
    elsewhere.write("theirs.dat", "someone else's");
    dir.write("profiles.dat", "old");
    const std::string temp = dir / ("profiles.dat.tmp-" + std::to_string(::getpid()));
    switch (c.planted) {
      case Planted::Link:
        std::filesystem::create_symlink(elsewhere / "theirs.dat", temp);
        break;
      case Planted::DanglingLink:
        std::filesystem::create_symlink(elsewhere / "new.dat", temp);
        break;
      case Planted::HardLink:
        std::filesystem::create_hard_link(elsewhere / "theirs.dat", temp);
        break;
      case Planted::File:
        dir.write(plat::stripDir(temp), "half a save");
        break;
    }
    EXPECT_TRUE(plat::saveText("new", dir / "profiles.dat"));
    EXPECT_EQ(plat::loadText(dir / "profiles.dat").value_or(""), "new");
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::symlink_status(dir / "profiles.dat")));
    EXPECT_EQ(plat::readDir(dir.path()), std::vector<std::string>{"profiles.dat"});
    EXPECT_EQ(plat::loadText(elsewhere / "theirs.dat").value_or(""), "someone else's");
    EXPECT_EQ(plat::readDir(elsewhere.path()), std::vector<std::string>{"theirs.dat"});
  }
}

TEST(Files, PathsResolveWithoutRegardToCase) {
  TempDir dir;
  dir.write("Data/Levels/Level1.LVL", "level");
  dir.write("Data/twin.txt", "lower");
  dir.write("Data/TWIN.TXT", "upper");

  EXPECT_EQ(plat::loadText(dir / "data/levels/level1.lvl").value_or(""), "level");
  EXPECT_EQ(plat::fileType(dir / "DATA/LEVELS"), plat::FileType::Folder);
  EXPECT_EQ(plat::fileType(dir / "data/LEVELS/level1.lvl"), plat::FileType::File);
  EXPECT_EQ(plat::resolvePath(dir / "data/levels/level1.lvl"), dir / "Data/Levels/Level1.LVL");
  // Several matches: the first in sorted order wins; an exact match always does.
  EXPECT_EQ(plat::loadText(dir / "data/Twin.txt").value_or(""), "upper");
  EXPECT_EQ(plat::loadText(dir / "Data/twin.txt").value_or(""), "lower");
  // Nothing matches: the path is given back and reads fail.
  EXPECT_EQ(plat::resolvePath(dir / "data/nope.txt"), dir / "data/nope.txt");
  EXPECT_EQ(plat::fileType(dir / "data/nope.txt"), plat::FileType::None);
  EXPECT_FALSE(plat::loadBytes(dir / "data/nope.txt").has_value());
  EXPECT_FALSE(plat::loadBytes(dir / "data").has_value());  // a folder is not a file

  // A new file goes into the folder that exists in another case.
  ASSERT_TRUE(plat::saveText("new", dir / "data/levels/new.lvl"));
  EXPECT_EQ(dir.read("Data/Levels/new.lvl"), (Bytes{'n', 'e', 'w'}));
  ASSERT_TRUE(plat::saveText("changed", dir / "DATA/LEVELS/LEVEL1.lvl"));
  EXPECT_EQ(plat::readDir(dir / "Data/Levels"),
            (std::vector<std::string>{"Level1.LVL", "new.lvl"}));
}

TEST(Files, FolderOperations) {
  TempDir dir;
  EXPECT_FALSE(plat::createDir(dir / "a/b/c"));
  ASSERT_TRUE(plat::createDir(dir / "a/b/c", true));
  EXPECT_TRUE(plat::createDir(dir / "A/B", true));  // exists already, in another case
  EXPECT_EQ(plat::readDir(dir.path()), std::vector<std::string>{"a"});
  EXPECT_EQ(plat::fileType(dir / "a/b/c"), plat::FileType::Folder);

  dir.write("a/b/x.txt", "x");
  EXPECT_TRUE(plat::copyFile(dir / "A/b/X.txt", dir / "a/y.txt"));
  EXPECT_TRUE(plat::renameFile(dir / "a/y.txt", dir / "a/z.txt"));
  EXPECT_EQ(plat::readDir(dir / "a"), (std::vector<std::string>{"b", "z.txt"}));
  EXPECT_FALSE(plat::deleteFile(dir / "a/b"));  // a folder is not deleted as a file
  EXPECT_TRUE(plat::deleteFile(dir / "a/Z.TXT"));
  EXPECT_FALSE(plat::deleteDir(dir / "a"));  // not empty
  EXPECT_TRUE(plat::deleteDir(dir / "a", true));
  EXPECT_EQ(plat::fileType(dir / "a"), plat::FileType::None);
  EXPECT_TRUE(plat::readDir(dir / "a").empty());
}

// The clean-up at start-up removes the temporary files a killed save left in the per-user folder
// and its own subfolders, and nothing reached through a link: a link there may lead to any folder
// of the player's. A link at a temporary name goes itself, its target stays.
TEST(Files, StaleTemporaryFilesGoButNothingBehindALink) {
  TempDir dir;
  const std::string stale = ".tmp-" + std::to_string(::getpid());  // an earlier run's number
  dir.write("user/profile.dat" + stale, "half");
  dir.write("user/profiles/one/profile.dat" + stale, "half");
  dir.write("user/profile.dat.tmp-1", "saving now");  // process 1 is always running
  dir.write("user/keep.txt", "kept");
  dir.write("other/notes.txt" + stale, "the player's");
  dir.write("other/deeper/notes.txt" + stale, "the player's");
  dir.write("target.txt" + stale, "the player's");
  std::filesystem::create_directory_symlink(dir / "other", dir / "user/linked");
  std::filesystem::create_directory_symlink(dir / "other", dir / "user/profiles/linked");
  std::filesystem::create_symlink(dir / ("target.txt" + stale), dir / ("user/link.txt" + stale));
  std::filesystem::create_symlink(dir / "nowhere", dir / ("user/dangling.txt" + stale));
  const struct {
    std::string path;
    bool kept;
  } cases[] = {
      {"user/profile.dat" + stale, false},  {"user/profiles/one/profile.dat" + stale, false},
      {"user/profile.dat.tmp-1", true},     {"user/keep.txt", true},
      {"other/notes.txt" + stale, true},    {"other/deeper/notes.txt" + stale, true},
      {"target.txt" + stale, true},         {"user/link.txt" + stale, false},
      {"user/dangling.txt" + stale, false},
  };
  EXPECT_EQ(plat::removeStaleTempFiles(dir / "user"), 4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(std::filesystem::symlink_status(dir / c.path).type() !=
                  std::filesystem::file_type::not_found,
              c.kept);
  }
}

TEST(Files, CurrentAndRealPath) {
  TempDir dir;
  plat::createDir(dir / "sub/deeper", true);
  const std::string before = plat::currentDir();
  ASSERT_TRUE(plat::changeDir(dir / "SUB"));
  const std::string real = plat::realPath(dir.path());
  EXPECT_EQ(plat::realPath("."), real + "/sub");
  EXPECT_EQ(plat::realPath("deeper/../deeper/./"), real + "/sub/deeper");
  EXPECT_EQ(plat::realPath(".."), real);
  EXPECT_FALSE(plat::changeDir("missing"));
  ASSERT_TRUE(plat::changeDir(before));
}

TEST(Files, HomeDirOverride) {
  const std::string fromSystem = plat::homeDir();
  EXPECT_FALSE(fromSystem.empty());
  plat::setHomeDir("/somewhere/else");
  EXPECT_EQ(plat::homeDir(), "/somewhere/else");
  plat::setHomeDir(fromSystem);
}

TEST(ByteStream, LittleEndianAndZerosPastTheEnd) {
  plat::ByteStream s({0x01, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 'B', 'M'});
  EXPECT_EQ(s.readByte(), 0x01);
  EXPECT_EQ(s.readShort(), 0x1234);
  EXPECT_EQ(s.readInt(), 0x12345678);
  EXPECT_EQ(s.readShort(), 'B' | ('M' << 8));
  EXPECT_TRUE(s.eof());
  EXPECT_EQ(s.readByte(), 0);
  EXPECT_EQ(s.readInt(), 0);
  EXPECT_EQ(s.readFloat(), 0.0f);

  // A read that crosses the end gets zeros for the missing bytes.
  s.seek(7);
  EXPECT_EQ(s.readInt(), 'B' | ('M' << 8));
  s.seek(7);
  EXPECT_EQ(s.readString(5), "BM");  // only what exists; the position moves on fully
  EXPECT_EQ(s.pos(), 12u);
  s.seek(1);
  EXPECT_EQ(s.readBytes(2), (std::vector<uint8_t>{0x34, 0x12}));

  plat::ByteStream negative({0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F});
  EXPECT_EQ(negative.readInt(), -2);
  EXPECT_EQ(negative.readFloat(), 1.0f);

  // A length field read from a broken file must not allocate gigabytes.
  s.seek(0);
  EXPECT_EQ(s.readString(SIZE_MAX).size(), s.size());
  EXPECT_EQ(s.readByte(), 0);
}

TEST(ByteStream, OpenWithOrWithoutPrefix) {
  TempDir dir;
  dir.write("Font.fnt", Bytes{'B', 'M', 'F', 3});
  for (const std::string prefix : {"", "littleendian::"}) {
    SCOPED_TRACE(prefix);
    auto s = plat::openStream(prefix + (dir / "font.fnt"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->readString(3), "BMF");
    EXPECT_EQ(s->readByte(), 3);
  }
  EXPECT_EQ(plat::openStream("littleendian::" + (dir / "missing.fnt")), nullptr);
}

}  // namespace
