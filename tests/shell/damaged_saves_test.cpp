// A damaged save file never costs the player's campaign: each kind of damage to the profile
// index, a profile file and its quest level file, read back as the game starts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cards/carddata.h"
#include "datafile/vcmfile.h"
#include "levels/level.h"
#include "levels/levelmanager.h"
#include "levels/mecz.h"
#include "levels/team.h"
#include "levels/worldcup.h"
#include "profiles/profilemanager.h"
#include "shell/base/control.h"
#include "shell/paths.h"
#include "shelltest.h"
#include "table/maingame.h"

namespace {

namespace fs = std::filesystem;

enum class SaveFile { Index, Profile, QuestLevel };
enum class Damage {
  Empty,
  Garbage,
  Truncated,
  WrongTypes,
  Folder,
  Missing,
  Huge,
  Fifo,
  LinkLoop,
  Device
};

const char* fileName(SaveFile f) {
  switch (f) {
    case SaveFile::Index:
      return "Index";
    case SaveFile::Profile:
      return "Profile";
    case SaveFile::QuestLevel:
      return "QuestLevel";
  }
  return "";
}

const char* damageName(Damage d) {
  switch (d) {
    case Damage::Empty:
      return "Empty";
    case Damage::Garbage:
      return "Garbage";
    case Damage::Truncated:
      return "Truncated";
    case Damage::WrongTypes:
      return "WrongTypes";
    case Damage::Folder:
      return "Folder";
    case Damage::Missing:
      return "Missing";
    case Damage::Huge:
      return "Huge";
    case Damage::Fifo:
      return "Fifo";
    case Damage::LinkLoop:
      return "LinkLoop";
    case Damage::Device:
      return "Device";
  }
  return "";
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every value of the other type: texts become numbers, numbers texts.
std::string swapTypes(const std::string& text) {
  std::istringstream in(text);
  std::string out, line;
  while (std::getline(in, line)) {
    const size_t eq = line.find(" = ");
    if (eq != std::string::npos)
      line = line.substr(0, eq) + (line[eq + 3] == '"' ? " = 7" : " = \"x\"");
    out += line + "\n";
  }
  return out;
}

// Puts the damage in the file's place.
void damage(const std::string& path, Damage d) {
  const std::string bytes = readFile(path);
  fs::remove(path);
  switch (d) {
    case Damage::Empty:
      writeFile(path, "");
      break;
    case Damage::Garbage:
      writeFile(path, std::string("\x00\xff\x13 noise }{ \x7f\x80", 16));
      break;
    case Damage::Truncated:
      writeFile(path, bytes.substr(0, bytes.size() / 2));
      break;
    case Damage::WrongTypes:
      writeFile(path, swapTypes(bytes));
      break;
    case Damage::Folder:
      fs::create_directory(path);
      break;
    case Damage::Missing:
      break;
    // The whole file, readable as it was, padded past the size limit: only the limit refuses it.
    case Damage::Huge:
      writeFile(path, bytes + std::string(kUserFileLimit + 1 - bytes.size(), '\n'));
      break;
    case Damage::Fifo:
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      break;
    case Damage::LinkLoop:
      fs::create_symlink(path, path);
      break;
    case Damage::Device:
      fs::create_symlink("/dev/zero", path);
      break;
  }
}

// The shipped catalogues, two saved players: Abe without a campaign, saved first, and Ala in the
// middle of the first level of her tournament, current.
class DamagedSavesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    systemSetup();
    setWorldCupTrace(false);
    loadCards();
    loadSpecCards();
    loadPowerUps();
    loadTeams();
    levelManager.setup();
    mainGame.installHooks();
    resetManager();

    abe_ = save(player("Abe", 3));
    fs::last_write_time(abe_->url, fs::file_time_type::clock::now() - std::chrono::hours(1));
    auto ala = player("Ala", 5);
    Control::START_NEW_WORLD_CUP();
    ASSERT_TRUE(ala->questLevel);
    ala->questLevel->cards.pop_back();  // play has taken a card: the level is not as it started
    savedCards_ = ala->questLevel->cards.size();
    meczID_ = ala->meczID;
    levelId_ = ala->levelId;
    ala_ = save(ala);
    profileManager.save();
    indexBytes_ = readFile(TProfileManager::mainFile);
    profileBytes_ = readFile(ala_->url);
    levelBytes_ = readFile(levelPath());
    resetManager();
    mainGame.level.reset();
    plat::headless::clearMessages();
  }

  void TearDown() override {
    resetManager();
    mainGame.level.reset();
    ShellTest::TearDown();
  }

  static void resetManager() {
    profileManager.profile = nullptr;
    setCurrentProfile(nullptr);
    profileManager.profiles.clear();
  }

  TProfilePtr player(const std::string& name, int teamId) {
    auto p = std::make_shared<TProfile>();
    p->name = name;
    p->team = getTeamById(teamId);
    profileManager.profiles.push_back(createProfileData(name, p->getMyID()));
    p->url = profileManager.profiles.back()->url;
    profileManager.profile = p;
    setCurrentProfile(p);
    return p;
  }
  TProfileDataPtr save(const TProfilePtr& p) {
    EXPECT_TRUE(p->save());
    return profileManager.getProfileData(p->getMyID());
  }

  std::string levelPath() const { return fs::path(ala_->url).parent_path() / "questlevel.lvl"; }
  std::string pathOf(SaveFile f) const {
    switch (f) {
      case SaveFile::Index:
        return TProfileManager::mainFile;
      case SaveFile::Profile:
        return ala_->url;
      case SaveFile::QuestLevel:
        return levelPath();
    }
    return "";
  }

  static std::string messages() {
    std::string all;
    for (const auto& m : plat::headless::messages()) all += m.text + "\n";
    return all;
  }

  // Ala with her tournament where it was.
  void expectCampaign(const TProfilePtr& p) {
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "Ala");
    ASSERT_TRUE(p->worldCup);
    EXPECT_EQ(p->canResumeQuest(), 1);
    EXPECT_EQ(p->meczID, meczID_);
    EXPECT_EQ(p->levelId, levelId_);
    ASSERT_TRUE(p->team);
    EXPECT_EQ(p->team->id, 5);
  }

  TProfileDataPtr abe_, ala_;
  size_t savedCards_ = 0;
  int meczID_ = 0, levelId_ = 0;
  std::string indexBytes_, profileBytes_, levelBytes_;
};

class DamageMatrix : public DamagedSavesTest,
                     public testing::WithParamInterface<std::tuple<SaveFile, Damage>> {};

TEST_P(DamageMatrix, KeepsTheCampaign) {
  const auto [file, kind] = GetParam();
  damage(pathOf(file), kind);
  profileManager.loadProfiles();
  const auto& p = profileManager.profile;

  switch (file) {
    case SaveFile::Index: {
      // Made again from the folders, with one word, and the last player who played (not the
      // first folder, Abe's) is current
      // with the level as it was saved.
      ASSERT_EQ(plat::headless::messages().size(), 1u) << messages();
      EXPECT_NE(messages().find("could not be read"), std::string::npos) << messages();
      expectCampaign(p);
      ASSERT_TRUE(p && p->questLevel);
      EXPECT_EQ(p->questLevel->cards.size(), savedCards_);
      EXPECT_TRUE(profileManager.getProfileData(getProfileIdByName("Abe")));
      EXPECT_EQ(profileManager.profiles.size(), 2u);
      break;
    }
    case SaveFile::Profile: {
      // Said once, and nothing of hers is touched, neither by the read nor by the saves that
      // follow; her name cannot be given to a new player.
      ASSERT_EQ(plat::headless::messages().size(), 1u) << messages();
      EXPECT_NE(messages().find("Couldn't read the profile \"Ala\""), std::string::npos);
      EXPECT_FALSE(p);
      profileManager.save();
      EXPECT_EQ(readFile(levelPath()), levelBytes_);
      if (kind != Damage::Missing && kind != Damage::Folder && kind != Damage::Fifo &&
          kind != Damage::LinkLoop && kind != Damage::Device) {
        EXPECT_NE(readFile(ala_->url), profileBytes_);  // still the damaged file
      }
      EXPECT_EQ(fs::exists(fs::symlink_status(ala_->url)), kind != Damage::Missing);
      EXPECT_TRUE(profileManager.nameTaken("ALA", ""));
      // Her file put back, the whole campaign is there, the level as it was saved.
      fs::remove_all(ala_->url);
      writeFile(ala_->url, profileBytes_);
      const auto back = loadProfile(*ala_);
      expectCampaign(back);
      ASSERT_TRUE(back && back->questLevel);
      EXPECT_EQ(back->questLevel->cards.size(), savedCards_);
      break;
    }
    case SaveFile::QuestLevel: {
      // The level starts again from the match's own file, the player is told, and Play resumes
      // the tournament with it.
      ASSERT_EQ(plat::headless::messages().size(), 1u) << messages();
      EXPECT_NE(messages().find("starts again"), std::string::npos) << messages();
      expectCampaign(p);
      ASSERT_TRUE(p && p->questLevel);
      const auto shipped = loadLevel(p->mecz->getLevel(p->levelId)->url);
      EXPECT_EQ(p->questLevel->cards.size(), shipped->cards.size());
      EXPECT_EQ(p->questLevel->id, shipped->id);
      EXPECT_EQ(readFile(ala_->url), profileBytes_) << "the read writes nothing";
      EXPECT_EQ(Control::RESUME_Quest(), "MAIN-GAME");
      EXPECT_EQ(mainGame.level, p->questLevel);
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryFileAndKind, DamageMatrix,
    testing::Combine(testing::Values(SaveFile::Index, SaveFile::Profile, SaveFile::QuestLevel),
                     testing::Values(Damage::Empty, Damage::Garbage, Damage::Truncated,
                                     Damage::WrongTypes, Damage::Folder, Damage::Missing,
                                     Damage::Huge, Damage::Fifo, Damage::LinkLoop, Damage::Device)),
    [](const testing::TestParamInfo<std::tuple<SaveFile, Damage>>& param) {
      return std::string(fileName(std::get<0>(param.param))) + "_" +
             damageName(std::get<1>(param.param));
    });

}  // namespace
