#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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
    fs::remove_all(home_ + "/.local");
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

TEST_F(UserFolderTest, XdgDataHomeWhenAbsoluteAndNonAsciiNames) {
  const std::string xdg = home_ + "/dané ☺";
  ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  systemSetup();
  EXPECT_EQ(myDocsFolder, xdg + "/Vantorra");
  EXPECT_TRUE(fs::is_directory(xdg + "/Vantorra/Profiles"));
  ::setenv("XDG_DATA_HOME", "relative/path", 1);
  systemSetup();
  EXPECT_EQ(myDocsFolder, dataFolder());
  ::unsetenv("XDG_DATA_HOME");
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
