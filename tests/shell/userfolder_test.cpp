#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/headless/headless.h"
#include "profiles/profilemanager.h"
#include "shell/paths.h"
#include "shelltest.h"

namespace {

namespace fs = std::filesystem;

using UserFolderTest = ShellTest;

// What stands under the per-user folder before and after the set-up; "d" a
// folder, "f" a file, "" nothing.
TEST_F(UserFolderTest, CreatesWhatIsMissingAndLeavesTheRest) {
  struct Case {
    const char* name;
    const char* before[3];  // folder, Data, Profiles
    const char* after[3];
  } cases[] = {
      {"first run", {"", "", ""}, {"d", "d", "d"}},
      {"second run", {"d", "d", "d"}, {"d", "d", "d"}},
      {"no Data yet", {"d", "", "d"}, {"d", "d", "d"}},
      {"no Profiles yet", {"d", "d", ""}, {"d", "d", "d"}},
      {"a file named Data", {"d", "f", ""}, {"d", "f", "d"}},
      {"a file named like the folder", {"f", "", ""}, {"f", "", ""}},
  };
  for (const auto& c : cases) {
    fs::remove_all(home_ + "/Library");
    const std::string paths[3] = {dataFolder(), dataFolder() + "/Data", dataFolder() + "/Profiles"};
    for (int i = 0; i < 3; ++i) {
      if (std::string(c.before[i]) == "d") fs::create_directories(paths[i]);
      if (std::string(c.before[i]) == "f") writeHome(paths[i].substr(home_.size() + 1), "x");
    }
    systemSetup();
    EXPECT_EQ(myDocsFolder, dataFolder()) << c.name;
    for (int i = 0; i < 3; ++i) {
      const std::string want = c.after[i];
      const std::string got = fs::is_directory(paths[i])      ? "d"
                              : fs::is_regular_file(paths[i]) ? "f"
                                                              : "";
      EXPECT_EQ(got, want) << c.name << ": " << paths[i];
    }
  }
}

TEST_F(UserFolderTest, TemporaryFilesOfKilledSavesGoAtTheNextStart) {
  // A process number that is surely gone: a child that has ended.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  const std::string dead = std::to_string(child);
  const std::string alive = std::to_string(::getppid());
  const std::string own = std::to_string(::getpid());
  systemSetup();
  const std::string base = dataFolder().substr(home_.size() + 1);
  const struct {
    std::string name;
    bool stays;
  } files[] = {
      {"/Data/settings.dat.tmp-" + dead, false},
      {"/Data/settings.dat.tmp-" + own, false},  // an earlier process of the same number
      {"/Profiles/Ola/profile.dat.tmp-" + dead, false},
      {"/Profiles/Ola/questlevel.lvl.tmp-" + dead, false},
      {"/Profiles/profiles.dat.tmp-" + alive, true},  // that process may be saving now
      {"/Profiles/Ola/profile.dat", true},
      {"/Profiles/Ola/notes.tmp-x1", true},
      {"/Profiles/Ola/.tmp-" + dead, true},
      {"/Profiles/Ola/name.tmp-", true},
      {"/settings.dat.tmp-" + dead, false},
  };
  for (const auto& f : files) writeHome(base + f.name, "x");
  systemSetup();
  for (const auto& f : files) EXPECT_EQ(fs::exists(dataFolder() + f.name), f.stays) << f.name;
}

TEST_F(UserFolderTest, ProfilePathsFollowTheFolder) {
  systemSetup();
  EXPECT_EQ(TProfileManager::path, dataFolder() + "/Profiles/");
  EXPECT_EQ(TProfileManager::mainFile, dataFolder() + "/Profiles/profiles.dat");
  EXPECT_EQ(TOptions::settingsPath(), dataFolder() + "/Data/settings.dat");
}

// The folder is hidden in the home's Library/Preferences, made with those
// parents where the home lacks them, whatever the environment names as the
// user's data folder, and under a home of any name.
TEST_F(UserFolderTest, TheFolderIsHiddenInTheHomesPreferences) {
  const std::string elsewhere = home_ + "/xdg";
  ::setenv("XDG_DATA_HOME", elsewhere.c_str(), 1);
  const std::string homes[] = {home_, home_ + "/dané ☺"};
  for (const auto& home : homes) {
    SCOPED_TRACE(home);
    fs::create_directories(home);
    plat::setHomeDir(home);
    systemSetup();
    EXPECT_EQ(myDocsFolder, home + "/Library/Preferences/.Vantorra");
    EXPECT_TRUE(fs::is_directory(home + "/Library/Preferences/.Vantorra/Data"));
    EXPECT_TRUE(fs::is_directory(home + "/Library/Preferences/.Vantorra/Profiles"));
    EXPECT_EQ(TOptions::settingsPath(), home + "/Library/Preferences/.Vantorra/Data/settings.dat");
  }
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_FALSE(fs::exists(elsewhere));
}

// A file where a parent folder should be stays, and the folder stays missing.
TEST_F(UserFolderTest, AFileWhereAParentShouldBeIsLeftAlone) {
  writeHome("Library/Preferences", "mine");
  systemSetup();
  EXPECT_EQ(myDocsFolder, dataFolder());
  EXPECT_TRUE(fs::is_regular_file(home_ + "/Library/Preferences"));
  EXPECT_EQ(fs::file_size(home_ + "/Library/Preferences"), 4u);
}

TEST_F(UserFolderTest, WithoutAHomeNothingIsSavedAndThatIsSaidOnce) {
  plat::setHomeDir("");
  plat::headless::clearMessages();
  systemSetup();
  EXPECT_EQ(myDocsFolder, "");
  EXPECT_FALSE(canSaveUserData());
  EXPECT_EQ(plat::headless::messages().size(), 1u);
  options.loadOptions();
  options.saveOptions();
  EXPECT_EQ(plat::headless::messages().size(), 1u);
  EXPECT_EQ(options.fullScreen, 1);  // the defaults stay
  // Never the folder counted from the root of the file system.
  EXPECT_FALSE(fs::exists("/Library/Preferences/.Vantorra"));
  EXPECT_FALSE(fs::exists("/Data/settings.dat"));
  // No profile path either: the player's profile lives in memory, its saves write nothing.
  EXPECT_EQ(TProfileManager::path, "");
  EXPECT_EQ(TProfileManager::mainFile, "");
  auto player = std::make_shared<TProfile>();
  player->name = "Ala";
  profileManager.profile = player;
  profileManager.save();
  profileManager.profile = nullptr;
  EXPECT_EQ(plat::headless::messages().size(), 1u);
  EXPECT_FALSE(fs::exists("/Profiles"));
}

}  // namespace
