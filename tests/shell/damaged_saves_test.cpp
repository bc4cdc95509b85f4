// A damaged save file never costs the player's campaign: each kind of damage to the profile
// index, a profile file and its quest level file, read back as the game starts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "cards/carddata.h"
#include "datafile/utf8.h"
#include "datafile/vcmfile.h"
#include "levels/level.h"
#include "levels/levelmanager.h"
#include "levels/mecz.h"
#include "levels/team.h"
#include "levels/worldcup.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "profiles/keepaside.h"
#include "profiles/profilemanager.h"
#include "profiles/teksty.h"
#include "screens/entertext.h"
#include "screens/mainmenu.h"
#include "screens/popup.h"
#include "shell/paths.h"
#include "shellbase/autoinput.h"
#include "shellbase/control.h"
#include "shelltest.h"
#include "table/maingame.h"
#include "tutorial/tutorialobj.h"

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

// A failing case shows the file and the damage by name.
void PrintTo(SaveFile f, std::ostream* os) { *os << fileName(f); }
void PrintTo(Damage d, std::ostream* os) { *os << damageName(d); }

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Whether the file holds exactly these bytes; a failure names the file, not its whole text.
testing::AssertionResult holds(const std::string& path, const std::string& bytes) {
  const std::string found = readFile(path);
  if (found == bytes) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << path << " holds " << found.size() << " other bytes (" << bytes.size() << " expected)";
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
    levelManager.mecze.clear();  // a tournament's fixtures are the catalogue's own objects
    levelManager.setup();
    mainGame.installHooks();
    // The card table's sequence outlives a test; a profile without a sequence card leaves it.
    writeTableSequence(TTableSequence{}, true);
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
    takePlayerNotices();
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
  // What the game has to tell the player about the saved games (the main menu shows each in its
  // message box); taking them leaves none waiting.
  static std::vector<std::string> notices() { return takePlayerNotices(); }
  static std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const auto& t : texts) all += t + "\n";
    return all;
  }
  std::string folder() const { return fs::path(ala_->url).parent_path().string() + "/"; }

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
  const bool plainFile = fs::is_regular_file(fs::symlink_status(pathOf(file)));
  const std::string damaged = plainFile ? readFile(pathOf(file)) : "";
  profileManager.loadProfiles();
  const auto& p = profileManager.profile;
  const auto said = notices();
  // Everything is said in the game's own message box, nothing in the system's.
  EXPECT_TRUE(plat::headless::messages().empty()) << messages();

  switch (file) {
    case SaveFile::Index: {
      // Made again from the folders, with one word; a list made again names nobody current, so
      // the main menu asks for a name, and the name entry refuses both listed names. Her
      // campaign is there as it was saved, with its level.
      ASSERT_EQ(said.size(), 1u) << joined(said);
      EXPECT_NE(said[0].find("could not be read"), std::string::npos) << said[0];
      EXPECT_FALSE(p);
      EXPECT_TRUE(profileManager.getProfileData(getProfileIdByName("Abe")));
      EXPECT_EQ(profileManager.profiles.size(), 2u);
      EXPECT_TRUE(profileManager.nameTaken("ALA", ""));
      EXPECT_TRUE(profileManager.nameTaken("abe", ""));
      profileManager.save();
      // (A folder in the index's place is never written over.)
      if (kind != Damage::Folder) {
        EXPECT_EQ(loadVCMFile(TProfileManager::mainFile)->getString("Profiles::ActProfile"),
                  "NULL");
      }
      EXPECT_EQ(readFile(ala_->url), profileBytes_);
      const auto hers = loadProfile(*profileManager.getProfileData(ala_->getMyID()));
      expectCampaign(hers);
      ASSERT_TRUE(hers && hers->questLevel);
      EXPECT_EQ(hers->questLevel->cards.size(), savedCards_);
      break;
    }
    case SaveFile::Profile: {
      // Said once, and nothing of hers is touched, neither by the read nor by the saves that
      // follow. A file that is not there at all is a player that can be made again (her level
      // is copied aside then); any other file keeps her name taken.
      ASSERT_EQ(said.size(), 1u) << joined(said);
      EXPECT_NE(said[0].find(kind == Damage::Missing ? "No saved game of \"Ala\""
                                                     : "Couldn't read the profile \"Ala\""),
                std::string::npos)
          << said[0];
      // Whether her file is missing or cannot be read, nobody is read in her place: nobody is
      // current, and the other listed player stays listed.
      EXPECT_FALSE(p);
      EXPECT_TRUE(profileManager.nameTaken("ABE", ""));
      profileManager.save();
      EXPECT_EQ(readFile(levelPath()), levelBytes_);
      if (kind != Damage::Missing && kind != Damage::Folder && kind != Damage::Fifo &&
          kind != Damage::LinkLoop && kind != Damage::Device) {
        EXPECT_NE(readFile(ala_->url), profileBytes_);  // still the damaged file
      }
      EXPECT_EQ(fs::exists(fs::symlink_status(ala_->url)), kind != Damage::Missing);
      EXPECT_EQ(profileManager.nameTaken("ALA", ""), kind != Damage::Missing);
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
      // the tournament with it. A level file that is there is first copied aside, with the
      // profile naming it, as the next save writes the level anew.
      ASSERT_EQ(said.size(), 1u) << joined(said);
      EXPECT_NE(said[0].find("starts again"), std::string::npos) << said[0];
      EXPECT_EQ(said[0].find("kept as they were, as profile.dat.damaged and "
                             "questlevel.lvl.damaged") != std::string::npos,
                plainFile)
          << said[0];
      EXPECT_EQ(fs::exists(fs::symlink_status(levelPath() + ".damaged")), plainFile);
      if (plainFile) {
        EXPECT_TRUE(holds(levelPath() + ".damaged", damaged));
        EXPECT_TRUE(holds(ala_->url + ".damaged", profileBytes_));
      }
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

// ---------------------------------------------------------------- campaigns that do not resolve

void setNumber(const std::string& url, const std::string& key, float value) {
  auto file = loadVCMFile(url);
  file->setFloat(key, value);
  ASSERT_TRUE(file->save(url));
}

// The file without the line of `key` in the profile's own group.
void dropKey(const std::string& url, const std::string& key) {
  const std::regex line("\\n\\t" + key + " = [^\\n]*");
  writeFile(url, std::regex_replace(readFile(url), line, ""));
}

// The line of `key` in the profile's own group, with `value` as written.
void setKeyLine(const std::string& url, const std::string& key, const std::string& value) {
  const std::regex line("\\n\\t" + key + " = [^\\n]*");
  writeFile(url, std::regex_replace(readFile(url), line, "\n\t" + key + " = " + value));
}

// A saved level stating more cards than a level holds is no level the game saved: the reader
// would take only the first ones. It starts again from its match's own file, as a level that
// cannot be read does, and the player is told.
TEST_F(DamagedSavesTest, AQuestLevelWithMoreCardsThanALevelHoldsStartsAgain) {
  setNumber(levelPath(), "level::cards::i", kLevelListLimit + 1);
  dropKey(ala_->url, "questLevelSum");  // an older save: no sum to tell the file changed
  const std::string oversized = readFile(levelPath());
  profileManager.loadProfiles();
  const auto said = notices();
  ASSERT_EQ(said.size(), 1u) << joined(said);
  EXPECT_NE(said[0].find("starts again"), std::string::npos) << said[0];
  EXPECT_TRUE(holds(levelPath() + ".damaged", oversized));
  const auto& p = profileManager.profile;
  expectCampaign(p);
  ASSERT_TRUE(p && p->questLevel);
  const auto shipped = loadLevel(p->mecz->getLevel(p->levelId)->url);
  EXPECT_EQ(p->questLevel->cards.size(), shipped->cards.size());
}

// A profile file that reads, but whose campaign the reader cannot put together again.
struct Unresolvable {
  const char* name;
  void (*spoil)(const std::string& url);
};

const Unresolvable kUnresolvable[] = {
    {"NoSuchTeam", [](const std::string& url) { setNumber(url, "Profile::team", 99); }},
    {"NoSuchMatch", [](const std::string& url) { setNumber(url, "Profile::meczID", 999); }},
    {"NoSuchLevel", [](const std::string& url) { setNumber(url, "Profile::levelID", 99); }},
    {"NoSuchPhase", [](const std::string& url) { setNumber(url, "Profile::worldCup::faza", 7); }},
    {"GroupTeamZero",
     [](const std::string& url) {
       setNumber(url, "profile::worldCup::grupy::grupa1::team1::id", 0);
     }},
    {"NoSuchGroup",
     [](const std::string& url) { setNumber(url, "Profile::worldCup::grupy::grupaGracza", 9); }},
    // A missing key reads as 0: a campaign without its level number has no level to resume.
    {"NoLevelNumber", [](const std::string& url) { dropKey(url, "levelID"); }},
    // The tournament's groups and matches are there, but the flags that name them are not.
    {"NoTournamentFlag", [](const std::string& url) { dropKey(url, "worldCup"); }},
    {"TournamentFlagNotANumber",
     [](const std::string& url) { setKeyLine(url, "worldCup", "\"yes\""); }},
    {"NoLevelFlag", [](const std::string& url) { dropKey(url, "questLevel"); }},
    {"LevelFlagZero", [](const std::string& url) { setNumber(url, "Profile::questLevel", 0); }},
};

void PrintTo(const Unresolvable& u, std::ostream* os) { *os << u.name; }

class UnresolvedCampaign : public DamagedSavesTest,
                           public testing::WithParamInterface<Unresolvable> {};

// The player is told, the files as they were are copied aside before anything is written, and
// play goes on with the profile without its tournament.
TEST_P(UnresolvedCampaign, IsKeptAsideAndTold) {
  GetParam().spoil(ala_->url);
  const std::string spoiled = readFile(ala_->url);
  ASSERT_FALSE(spoiled == profileBytes_);
  profileManager.loadProfiles();
  const auto said = notices();

  ASSERT_TRUE(profileManager.profile);
  EXPECT_EQ(profileManager.profile->name, "Ala");
  EXPECT_FALSE(profileManager.profile->worldCup);
  ASSERT_EQ(said.size(), 1u) << joined(said);
  EXPECT_NE(said[0].find("tournament of \"Ala\" could not be read back"), std::string::npos)
      << said[0];
  EXPECT_NE(said[0].find("profile.dat.damaged and questlevel.lvl.damaged"), std::string::npos)
      << said[0];
  EXPECT_TRUE(holds(ala_->url, spoiled)) << "the read writes nothing over her file";
  EXPECT_TRUE(holds(levelPath(), levelBytes_));
  EXPECT_TRUE(holds(folder() + "profile.dat.damaged", spoiled));
  EXPECT_TRUE(holds(folder() + "questlevel.lvl.damaged", levelBytes_));

  // The next save writes the profile as it now is; the copies stay.
  profileManager.save();
  EXPECT_FALSE(holds(ala_->url, spoiled));
  EXPECT_TRUE(holds(folder() + "profile.dat.damaged", spoiled));
  EXPECT_TRUE(holds(folder() + "questlevel.lvl.damaged", levelBytes_));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, UnresolvedCampaign, testing::ValuesIn(kUnresolvable),
                         [](const testing::TestParamInfo<Unresolvable>& param) {
                           return std::string(param.param.name);
                         });

// An index that names no listed player current ("NULL" in any case, a folder that is not there,
// or no line at all) leaves nobody current, while it lists a readable player: the main menu asks
// for a name, the name entry refuses the listed ones, and nobody's game is read or written.
TEST_F(DamagedSavesTest, AnIndexWithoutItsCurrentPlayerNamesNobody) {
  const struct {
    const char* name;
    std::string act;  // the ActProfile line; empty: none
  } cases[] = {
      {"a folder that is not there", "\"" + getProfileIdByName("Zed") + "\""},
      {"NULL", "\"NULL\""},
      {"null in mixed case", "\"nULl\""},
      {"no current player", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetManager();
    const std::regex line("\\n\\tActProfile = [^\\n]*");
    writeFile(
        TProfileManager::mainFile,
        std::regex_replace(indexBytes_, line, c.act.empty() ? "" : "\n\tActProfile = " + c.act));
    ASSERT_NE(readFile(TProfileManager::mainFile), indexBytes_);
    profileManager.loadProfiles();
    EXPECT_FALSE(profileManager.profile);
    EXPECT_EQ(profileManager.profiles.size(), 2u);
    EXPECT_TRUE(notices().empty());
    EXPECT_TRUE(profileManager.nameTaken("ala", ""));
    EXPECT_TRUE(profileManager.nameTaken("ABE", ""));
    profileManager.save();
    EXPECT_EQ(loadVCMFile(TProfileManager::mainFile)->getString("Profiles::ActProfile"), "NULL");
    EXPECT_EQ(readFile(ala_->url), profileBytes_) << "her game as it was";
    EXPECT_TRUE(holds(levelPath(), levelBytes_)) << "her level as it was";
  }
}

// A list read in part (an entry that names no folder of its own is left out) keeps the player it
// names current, also one whose own entry was left out and whose folder is taken up again. A
// folder taken up is said, and the list is written at once; a list that only lost an entry waits
// for the next save.
TEST_F(DamagedSavesTest, AListReadInPartKeepsItsCurrentPlayer) {
  const struct {
    const char* name;
    const char* broken;  // the listed player whose entry names another folder; null: one added
    bool toldAndWritten;
  } cases[] = {
      {"another player's entry", "Abe", true},
      {"the current player's own entry", "Ala", true},
      {"an entry of no player's", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetManager();
    writeFile(TProfileManager::mainFile, indexBytes_);
    auto index = loadVCMFile(TProfileManager::mainFile);
    const int listed = static_cast<int>(index->getFloat("Profiles::i"));
    if (c.broken) {
      for (int n = 1; n <= listed; ++n) {
        const std::string key = "Profiles::Profile" + std::to_string(n);
        if (index->getString(key, 0) == c.broken) index->setString(key, "1-", 1);
      }
    } else {
      const std::string key = "Profiles::Profile" + std::to_string(listed + 1);
      index->setFloat("Profiles::i", static_cast<float>(listed + 1));
      index->setString(key, "Zed", 0);
      index->setString(key, "1-", 1);
    }
    ASSERT_TRUE(index->save(TProfileManager::mainFile));
    const std::string partial = readFile(TProfileManager::mainFile);
    ASSERT_NE(partial, indexBytes_);

    profileManager.loadProfiles();
    expectCampaign(profileManager.profile);
    EXPECT_EQ(profileManager.profiles.size(), 2u);
    const auto said = notices();
    if (c.toldAndWritten) {
      ASSERT_EQ(said.size(), 1u) << joined(said);
      EXPECT_NE(said[0].find("The list of players could not be read"), std::string::npos)
          << said[0];
      const auto written = loadVCMFile(TProfileManager::mainFile);
      EXPECT_EQ(written->getString("Profiles::ActProfile"), ala_->getMyID());
      EXPECT_EQ(written->getFloat("Profiles::i"), 2.0f);
      for (const char* key : {"Profiles::Profile1", "Profiles::Profile2"})
        EXPECT_EQ(written->getString(key, 1), getProfileIdByName(written->getString(key, 0)))
            << key << " is whole again";
    } else {
      EXPECT_TRUE(said.empty()) << joined(said);
      EXPECT_TRUE(holds(TProfileManager::mainFile, partial));
    }
    EXPECT_TRUE(holds(ala_->url, profileBytes_)) << "her game as it was";
    EXPECT_TRUE(holds(levelPath(), levelBytes_)) << "her level as it was";
  }
}

// A copy made earlier is never written over: the next one takes the next free ending.
TEST_F(DamagedSavesTest, EarlierCopiesAsideAreKept) {
  setNumber(ala_->url, "Profile::team", 99);
  writeFile(folder() + "questlevel.lvl.damaged", "an earlier copy");
  profileManager.loadProfiles();
  const auto said = notices();
  ASSERT_EQ(said.size(), 1u) << joined(said);
  EXPECT_NE(said[0].find("profile.dat.damaged-2 and questlevel.lvl.damaged-2"), std::string::npos)
      << said[0];
  EXPECT_EQ(readFile(folder() + "questlevel.lvl.damaged"), "an earlier copy");
  EXPECT_FALSE(fs::exists(folder() + "profile.dat.damaged"));
  EXPECT_TRUE(holds(folder() + "questlevel.lvl.damaged-2", levelBytes_));
}

// A profile is told from garbage by its name alone; every other key missing reads as 0, and no
// "worldCup" means no tournament.
TEST_F(DamagedSavesTest, OnlyTheNameIsRequired) {
  const struct {
    const char* name;
    std::vector<const char*> keys;
  } cases[] = {
      {"levelID", {"levelID"}},
      {"questLevel", {"questLevel"}},
      {"worldCup", {"worldCup"}},
      {"all three", {"levelID", "questLevel", "worldCup"}},
  };
  const std::string abeBytes = readFile(abe_->url);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(abe_->url, abeBytes);
    for (const char* key : c.keys) dropKey(abe_->url, key);
    ASSERT_FALSE(holds(abe_->url, abeBytes));
    const auto abe = loadProfile(*abe_);
    ASSERT_TRUE(abe);
    EXPECT_EQ(abe->name, "Abe");
    EXPECT_EQ(abe->levelId, 0);
    EXPECT_FALSE(abe->worldCup);
    EXPECT_EQ(abe->CUndo, 1);
  }
  // Her file without the flag: the reader does not take her tournament (it is kept aside, as
  // every campaign that does not resolve).
  dropKey(ala_->url, "worldCup");
  const auto ala = loadProfile(*ala_);
  ASSERT_TRUE(ala);
  EXPECT_EQ(ala->name, "Ala");
  EXPECT_FALSE(ala->worldCup);
  EXPECT_EQ(ala->canResumeQuest(), 0);
  dropKey(ala_->url, "name");
  EXPECT_FALSE(loadProfile(*ala_)) << "without its name a file is no profile";
}

// ---------------------------------------------------------------- with the screens

// The screens that ask a new player's name, make and delete players and tell the player about
// the saved games, over the main menu.
class DamagedSavesScreensTest : public DamagedSavesTest {
 protected:
  void SetUp() override {
    DamagedSavesTest::SetUp();
    ASSERT_TRUE(plat::graphics(1024, 768));
    Teksty::setup();
    myPopUp.setup();
    enterText.setup();
    profileManager.setup();
    mainMenu.setup();
    tutorialObj.setup();
  }
  void TearDown() override {
    plat::headless::setInputHook(nullptr);
    profileManager.screenOpen = false;
    DamagedSavesTest::TearDown();
  }

  // The name typed into the entry that opens next, the question answered yes.
  static void answer(const std::string& typed) {
    plat::headless::setInputHook([typed, hand = std::make_shared<TAutoInput>()](int) {
      if (hand->waitFrames > 0) {
        --hand->waitFrames;
        return;
      }
      TEkran* front = TEkran::inFront();
      if (front == &enterText && enterText.alpha == 1) hand->type(typed + "\r");
      if (front == &myPopUp) hand->key(plat::key::Enter);
    });
  }
  // The first-name entry over the main menu, answered with `name`.
  static void giveFirstName(const std::string& name) {
    profileManager.profile = nullptr;
    setCurrentProfile(nullptr);
    answer(name);
    profileManager.createNewProfile();
  }
  // The Players screen, opened as the menu opens it.
  static void openPlayers() {
    profileManager.prepare();
    profileManager.screenOpen = true;
  }
  static TProfileDataPtr row(const std::string& name) {
    for (const auto& e : profileManager._profilesList)
      if (e->name == name) return e;
    return nullptr;
  }
  static void deleteRow(const std::string& name) {
    profileManager.clicked = row(name);
    answer("");
    profileManager.goDELETE();
  }
};

// What waits to be said is shown in the game's message box, each in turn, over the screen
// given; none is left waiting.
TEST_F(DamagedSavesScreensTest, NoticesAreShownInTheGamesMessageBox) {
  tellPlayer("first");
  tellPlayer("second");
  std::vector<std::string> shown;
  TAutoInput hand;
  plat::headless::setInputHook([&](int) {
    if (hand.waitFrames > 0) {
      --hand.waitFrames;
      return;
    }
    if (TEkran::inFront() != &myPopUp) return;
    if (shown.empty() || shown.back() != myPopUp.txt) shown.push_back(myPopUp.txt);
    hand.key(plat::key::Enter);
  });
  profileManager.showNotices(&mainMenu);
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(myPopUp.ekran, &mainMenu);
  EXPECT_TRUE(notices().empty());
}

// The index lost or damaged and her profile cut short: the folders give no Ala back, the player
// is told that a folder holds a game that cannot be read, and when she gives her name again
// her old files are copied aside before the new profile is written there.
TEST_F(DamagedSavesScreensTest, UnreadableProfileIsKeptAsideWhenItsNameIsGivenAgain) {
  for (const Damage kind : {Damage::Missing, Damage::Garbage, Damage::Truncated}) {
    SCOPED_TRACE(damageName(kind));
    resetManager();
    for (const auto& entry : fs::directory_iterator(folder())) fs::remove(entry.path());
    writeFile(TProfileManager::mainFile, indexBytes_);
    writeFile(levelPath(), levelBytes_);
    fs::remove_all(fs::path(abe_->url).parent_path());
    damage(TProfileManager::mainFile, kind);
    const std::string cut = profileBytes_.substr(0, profileBytes_.size() * 9 / 10);
    writeFile(ala_->url, cut);

    profileManager.loadProfiles();
    auto said = notices();
    EXPECT_FALSE(profileManager.profile);
    EXPECT_FALSE(profileManager.getProfileData(ala_->getMyID()));
    ASSERT_EQ(said.size(), 1u) << joined(said);
    EXPECT_NE(said[0].find("1 folder holds a saved game that cannot be read"), std::string::npos)
        << said[0];

    giveFirstName("Ala");
    said = notices();
    ASSERT_TRUE(profileManager.profile);
    EXPECT_EQ(profileManager.profile->name, "Ala");
    EXPECT_FALSE(profileManager.profile->worldCup);
    ASSERT_EQ(said.size(), 1u) << joined(said);
    EXPECT_NE(said[0].find("Ala starts as a new player"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("profile.dat.damaged and questlevel.lvl.damaged"), std::string::npos)
        << said[0];
    EXPECT_TRUE(holds(folder() + "profile.dat.damaged", cut));
    EXPECT_TRUE(holds(folder() + "questlevel.lvl.damaged", levelBytes_));
    EXPECT_EQ(storedProfileName(ala_->url), "Ala") << "the new profile is written";
  }
}

// A new player's first save writes the profile before the index: cut short in between, the
// index never names a player without a file.
TEST_F(DamagedSavesScreensTest, FirstSaveWritesTheProfileBeforeTheIndex) {
  profileManager.loadProfiles();
  std::string indexWhileProfileIsWritten;
  const auto readTable = TProfile::hooks.readTable;
  TProfile::hooks.readTable = [&] {
    if (profileManager.profile && profileManager.profile->name == "Cid")
      indexWhileProfileIsWritten = readFile(TProfileManager::mainFile);
    return readTable();
  };
  giveFirstName("Cid");
  TProfile::hooks.readTable = readTable;
  ASSERT_FALSE(indexWhileProfileIsWritten.empty());
  EXPECT_EQ(indexWhileProfileIsWritten.find("Cid"), std::string::npos);
  EXPECT_NE(readFile(TProfileManager::mainFile).find("Cid"), std::string::npos);
  EXPECT_EQ(storedProfileName(profileManager.getProfileData(getProfileIdByName("Cid"))->url),
            "Cid");
}

// An index entry whose folder holds no profile (a first save cut short by an older game) is a
// player that can be made again: told once, left out, and the name is free.
TEST_F(DamagedSavesScreensTest, AnEntryWithoutItsProfileCanBeMadeAgain) {
  auto index = loadVCMFile(TProfileManager::mainFile);
  index->setFloat("Profiles::i", 3);
  index->setString("Profiles::Profile3", "Cid", 0);
  index->setString("Profiles::Profile3", getProfileIdByName("Cid"), 1);
  index->setString("Profiles::ActProfile", getProfileIdByName("Cid"));
  ASSERT_TRUE(index->save(TProfileManager::mainFile));
  fs::create_directories(fs::path(ala_->url).parent_path().parent_path() /
                         getProfileIdByName("Cid"));

  profileManager.loadProfiles();
  const auto said = notices();
  // The index names her current: nobody is, and the main menu asks for a name.
  EXPECT_FALSE(profileManager.profile);
  ASSERT_EQ(said.size(), 1u) << joined(said);
  EXPECT_NE(said[0].find("No saved game of \"Cid\""), std::string::npos) << said[0];
  EXPECT_EQ(profileManager.profiles.size(), 2u);
  ASSERT_FALSE(profileManager.nameTaken("Cid", ""));
  giveFirstName("Cid");
  ASSERT_TRUE(profileManager.profile);
  EXPECT_EQ(profileManager.profile->name, "Cid");
  EXPECT_TRUE(notices().empty()) << "an empty folder holds nothing to keep aside";
}

// DELETE of the current player reads the next profile, with the card table's sequence values (the
// tips Ala took out stay out: only a new tournament brings them back); CANCEL that takes back the
// player it made current (a new player of the visit) reads the player of the opening back from
// the files the opening saved, with every value of theirs.
TEST_F(DamagedSavesScreensTest, DeleteThenCancelGivesEverythingBack) {
  profileManager.loadProfiles();
  auto ala = profileManager.profile;
  ASSERT_TRUE(ala && ala->name == "Ala");
  ala->lekcjeTutoriala = {"WELCOME"};
  ala->applyShownTips();
  ASSERT_FALSE(tutorialObj.getTipById("WELCOME"));
  TTableSequence hers;
  hers.seqCombo = 4;
  hers.dPass = hers.pass = 2.5f;
  hers.sequenceCard = cardsList.front();
  writeTableSequence(hers, true);

  openPlayers();
  for (const char* name : {"Dan", "Eve"}) {
    if (std::string(name) == "Eve") {
      deleteRow("Abe");
      deleteRow("Ala");
    }
    answer(name);
    profileManager.goNEW();
  }
  deleteRow("Eve");
  ASSERT_EQ(profileManager.profile->name, "Dan");
  ASSERT_FALSE(tutorialObj.getTipById("WELCOME")) << "reading Dan brings back no tip";
  profileManager.goCANCEL();

  ASSERT_TRUE(profileManager.profile);
  EXPECT_EQ(profileManager.profile->name, "Ala");
  EXPECT_EQ(profileManager.profile->lekcjeTutoriala, std::vector<std::string>{"WELCOME"});
  EXPECT_EQ(currentProfile(), profileManager.profile);
  EXPECT_FALSE(tutorialObj.getTipById("WELCOME"));
  const TTableSequence now = readTableSequence();
  EXPECT_EQ(now.seqCombo, 4);
  EXPECT_EQ(now.dPass, 2.5f);
  EXPECT_EQ(now.pass, 2.5f);
  EXPECT_EQ(now.sequenceCard, hers.sequenceCard);
  const auto stored = loadVCMFile(ala_->url);
  EXPECT_EQ(stored->getFloat("Profile::tutorial::i"), 1.0f);
  EXPECT_EQ(stored->getFloat("Profile::seqCombo"), 4.0f);
  EXPECT_EQ(stored->getFloat("Profile::sequenceCard"), static_cast<float>(hers.sequenceCard->id));
}

// A player who deleted their profile to start over gets a fresh one under the same name, from
// the Players screen's NEW and from the first-name entry alike; the old files are copied aside,
// never written over.
TEST_F(DamagedSavesScreensTest, NewAfterDeleteStartsFresh) {
  for (const bool fromPlayers : {true, false}) {
    SCOPED_TRACE(fromPlayers ? "NEW" : "first name");
    resetManager();
    for (const auto& entry : fs::directory_iterator(folder())) fs::remove(entry.path());
    writeFile(TProfileManager::mainFile, indexBytes_);
    writeFile(ala_->url, profileBytes_);
    writeFile(levelPath(), levelBytes_);
    profileManager.loadProfiles();
    openPlayers();
    deleteRow("Ala");
    profileManager.goOK();
    ASSERT_EQ(profileManager.profiles.size(), 1u);
    // Her files as the opening of the screen saved them, still on disk.
    const std::string hers = readFile(ala_->url);
    const std::string herLevel = readFile(levelPath());
    ASSERT_NE(storedProfileName(ala_->url), std::nullopt);
    if (fromPlayers) {
      openPlayers();
      answer("Ala");
      profileManager.goNEW();
    } else {
      profileManager.profile = nullptr;
      profileManager.save();
      giveFirstName("Ala");
    }
    const auto said = notices();
    ASSERT_TRUE(profileManager.profile);
    EXPECT_EQ(profileManager.profile->name, "Ala");
    EXPECT_FALSE(profileManager.profile->worldCup);
    EXPECT_EQ(profileManager.profile->canResumeQuest(), 0);
    ASSERT_EQ(said.size(), 1u) << joined(said);
    EXPECT_NE(said[0].find("profile.dat.old and questlevel.lvl.old"), std::string::npos) << said[0];
    EXPECT_TRUE(holds(folder() + "profile.dat.old", hers));
    EXPECT_TRUE(holds(folder() + "questlevel.lvl.old", herLevel));
    profileManager.save();
    EXPECT_FALSE(holds(ala_->url, hers));
    EXPECT_TRUE(holds(folder() + "profile.dat.old", hers));
    EXPECT_TRUE(holds(folder() + "questlevel.lvl.old", herLevel));
    profileManager.screenOpen = false;
  }
}

// ---------------------------------------------------------------- a folder given to another player

// How a player's folder, holding her saved game, comes to be taken by another player.
enum class Way {
  RenameCurrentOverDeleted,  // Ala deleted; the current player renamed to her name
  RenameOtherOverDeleted,    // Ala deleted; a player who is not current renamed to her name
  RenameInTheVisitOfTheDeletion,
  RenameOverUnreadable,  // her profile cannot be read and the list was made again without her
  NewInTheVisitOfTheDeletion,
};

const char* wayName(Way w) {
  switch (w) {
    case Way::RenameCurrentOverDeleted:
      return "RenameCurrentOverDeleted";
    case Way::RenameOtherOverDeleted:
      return "RenameOtherOverDeleted";
    case Way::RenameInTheVisitOfTheDeletion:
      return "RenameInTheVisitOfTheDeletion";
    case Way::RenameOverUnreadable:
      return "RenameOverUnreadable";
    case Way::NewInTheVisitOfTheDeletion:
      return "NewInTheVisitOfTheDeletion";
  }
  return "";
}
void PrintTo(Way w, std::ostream* os) { *os << wayName(w); }

bool failLevelFile(const std::string& from, std::error_code& ec) {
  if (fs::path(from).filename() != "questlevel.lvl") return false;
  ec = std::make_error_code(std::errc::permission_denied);
  return true;
}

// The level file cannot be copied, as one the game may not read (the tests run where every file
// can be read); with `movable` false it cannot be moved either, as in a folder the game may not
// change.
void levelFileWillNotCopy(bool movable) {
  keepaside::FileOp copy = [](const std::string& from, const std::string& to, std::error_code& ec) {
    return !failLevelFile(from, ec) && fs::copy_file(from, to, fs::copy_options::none, ec);
  };
  keepaside::FileOp move = [](const std::string& from, const std::string& to, std::error_code& ec) {
    if (failLevelFile(from, ec)) return false;
    fs::rename(from, to, ec);
    return !ec;
  };
  keepaside::setFileOps(copy, movable ? nullptr : move);
}

class FolderTakenTest : public DamagedSavesScreensTest {
 protected:
  void TearDown() override {
    keepaside::setFileOps(nullptr, nullptr);
    DamagedSavesScreensTest::TearDown();
  }

  // `name` given in the entry that opens next (after the old name is rubbed out for a rename);
  // a name refused is given up with Escape. Whether the entry took it.
  static void giveOnce(const std::string& rubOut, const std::string& name) {
    auto hand = std::make_shared<TAutoInput>();
    auto given = std::make_shared<bool>(false);
    plat::headless::setInputHook([=](int) {
      if (hand->waitFrames > 0) {
        --hand->waitFrames;
        return;
      }
      TEkran* front = TEkran::inFront();
      if (front == &myPopUp) hand->key(plat::key::Enter);
      if (front != &enterText || enterText.alpha != 1 || enterText.dAlpha != 1) return;
      if (*given) {
        hand->key(plat::key::Escape);
      } else {
        *given = true;
        hand->type(std::string(utf8::length(rubOut), '\b') + name + "\r");
      }
    });
  }
  static void renameRow(const std::string& from, const std::string& to) {
    profileManager.clicked = row(from);
    giveOnce(from, to);
    profileManager.goRENAME();
    plat::headless::setInputHook(nullptr);
  }
  static void newPlayer(const std::string& name) {
    giveOnce("", name);
    profileManager.goNEW();
    plat::headless::setInputHook(nullptr);
  }
  // Ala deleted on the Players screen, committed, and the screen opened again.
  static void deleteAla() {
    openPlayers();
    deleteRow("Ala");
    profileManager.goOK();
    openPlayers();
  }

  // Her folder taken the way given; the screen is left open. The files her folder held just
  // before, and the ending of their copies.
  struct Before {
    std::string profile, level, ending;
  };
  Before take(Way way) {
    Before before{profileBytes_, levelBytes_, "old"};
    switch (way) {
      case Way::RenameCurrentOverDeleted:
        profileManager.loadProfiles();
        deleteAla();
        before.profile = readFile(ala_->url);
        renameRow("Abe", "Ala");
        break;
      case Way::RenameOtherOverDeleted:
        profileManager.loadProfiles();
        deleteAla();
        newPlayer("Cid");
        before.profile = readFile(ala_->url);
        renameRow("Abe", "Ala");
        break;
      case Way::RenameInTheVisitOfTheDeletion:
        profileManager.loadProfiles();
        openPlayers();
        deleteRow("Ala");
        before.profile = readFile(ala_->url);
        renameRow("Abe", "Ala");
        break;
      case Way::RenameOverUnreadable:
        damage(TProfileManager::mainFile, Damage::Missing);
        before.profile = profileBytes_.substr(0, profileBytes_.size() * 9 / 10);
        before.ending = "damaged";
        writeFile(ala_->url, before.profile);
        profileManager.loadProfiles();
        notices();
        openPlayers();
        renameRow("Abe", "Ala");
        break;
      case Way::NewInTheVisitOfTheDeletion:
        profileManager.loadProfiles();
        openPlayers();
        deleteRow("Ala");
        before.profile = readFile(ala_->url);
        newPlayer("Ala");
        break;
    }
    return before;
  }
  static bool renames(Way way) { return way != Way::NewInTheVisitOfTheDeletion; }

  // The players a list made again from the folders finds.
  static std::vector<std::string> rebuiltList() {
    fs::remove(TProfileManager::mainFile);
    resetManager();
    profileManager.loadProfiles();
    notices();
    std::vector<std::string> found;
    for (const auto& e : profileManager.profiles) found.push_back(e->name);
    std::sort(found.begin(), found.end());
    return found;
  }
};

class FolderTaken : public FolderTakenTest, public testing::WithParamInterface<Way> {};

// Whichever way her name is given, her files are kept aside before anything is written in her
// folder, the player is told, and the folder then holds the player who took the name. The folder
// a renamed player left is not taken up as a second player by a list made again.
TEST_P(FolderTaken, KeepsTheEarlierGameAsideFirst) {
  const Way way = GetParam();
  const Before before = take(way);
  const auto said = notices();
  ASSERT_TRUE(row("Ala")) << "the name is given";
  EXPECT_EQ(row("Abe") == nullptr, renames(way));
  ASSERT_EQ(said.size(), 1u) << joined(said);
  const std::string copies =
      "profile.dat." + before.ending + " and questlevel.lvl." + before.ending;
  EXPECT_NE(said[0].find("kept as it was, as " + copies), std::string::npos) << said[0];
  EXPECT_TRUE(holds(folder() + "profile.dat." + before.ending, before.profile));
  EXPECT_TRUE(holds(folder() + "questlevel.lvl." + before.ending, before.level));

  profileManager.goOK();
  profileManager.screenOpen = false;
  ASSERT_EQ(storedProfileName(ala_->url), "Ala");
  const auto taken = loadProfile(*ala_);
  ASSERT_TRUE(taken);
  EXPECT_FALSE(taken->worldCup) << "a fresh or renamed player's game, not hers";
  // The level file is never deleted: hers stays beside the new game, which does not read it.
  EXPECT_FALSE(taken->questLevel);
  EXPECT_TRUE(holds(levelPath(), before.level)) << "her level stays where it was";
  EXPECT_TRUE(holds(folder() + "profile.dat." + before.ending, before.profile));
  EXPECT_TRUE(holds(folder() + "questlevel.lvl." + before.ending, before.level));

  std::vector<std::string> players = {"Ala"};
  if (way == Way::RenameOtherOverDeleted) players.push_back("Cid");
  if (!renames(way)) players.insert(players.begin(), "Abe");
  EXPECT_EQ(rebuiltList(), players);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, FolderTaken,
                         testing::Values(Way::RenameCurrentOverDeleted, Way::RenameOtherOverDeleted,
                                         Way::RenameInTheVisitOfTheDeletion,
                                         Way::RenameOverUnreadable,
                                         Way::NewInTheVisitOfTheDeletion),
                         [](const testing::TestParamInfo<Way>& param) {
                           return std::string(wayName(param.param));
                         });

// A player deleted on the Players screen gives up the name there; CANCEL takes the deletion and
// what the name's new owner wrote back, and the deleted player's game is where it was (for a
// player who was not current, only on disk; the player a deletion made current stays current).
TEST_F(FolderTakenTest, CancelPutsTheEarlierGameBack) {
  const struct {
    const char* name;
    const char* deleted;
    const char* renamed;  // null: a new player takes the name
  } cases[] = {
      {"Ala deleted, Abe renamed", "Ala", "Abe"},
      {"Ala deleted, a new Ala", "Ala", nullptr},
      {"Abe deleted, Ala renamed", "Abe", "Ala"},
      {"Abe deleted, a new Abe", "Abe", nullptr},
  };
  const std::string abe = readFile(abe_->url);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetManager();
    for (const auto& name : {folder(), fs::path(abe_->url).parent_path().string() + "/"})
      for (const auto& entry : fs::directory_iterator(name)) fs::remove(entry.path());
    writeFile(TProfileManager::mainFile, indexBytes_);
    writeFile(ala_->url, profileBytes_);
    writeFile(levelPath(), levelBytes_);
    writeFile(abe_->url, abe);
    profileManager.loadProfiles();
    openPlayers();
    deleteRow(c.deleted);
    if (c.renamed)
      renameRow(c.renamed, c.deleted);
    else
      newPlayer(c.deleted);
    const auto said = notices();
    ASSERT_EQ(said.size(), 1u) << joined(said);
    ASSERT_TRUE(row(c.deleted));
    profileManager.goCANCEL();
    profileManager.screenOpen = false;

    EXPECT_TRUE(holds(ala_->url, profileBytes_));
    EXPECT_TRUE(holds(levelPath(), levelBytes_));
    EXPECT_TRUE(holds(abe_->url, abe));
    resetManager();
    profileManager.loadProfiles();
    // The deletion of the current Ala made Abe current, and CANCEL keeps him current.
    const bool alaDeleted = std::string(c.deleted) == "Ala";
    ASSERT_TRUE(profileManager.profile);
    EXPECT_EQ(profileManager.profile->name, alaDeleted ? "Abe" : "Ala");
    const auto her = alaDeleted
                         ? loadProfile(*profileManager.getProfileData(getProfileIdByName("Ala")))
                         : profileManager.profile;
    expectCampaign(her);
    ASSERT_TRUE(her && her->questLevel);
    EXPECT_EQ(her->questLevel->cards.size(), savedCards_);
    EXPECT_EQ(rebuiltList(), (std::vector<std::string>{"Abe", "Ala"}));
  }
}

// ---------------------------------------------------------------- a file that cannot be copied

enum class Keeping { LostLevel, UnresolvedCampaign, NewPlayer, Rename };

const char* keepingName(Keeping k) {
  switch (k) {
    case Keeping::LostLevel:
      return "LostLevel";
    case Keeping::UnresolvedCampaign:
      return "UnresolvedCampaign";
    case Keeping::NewPlayer:
      return "NewPlayer";
    case Keeping::Rename:
      return "Rename";
  }
  return "";
}
void PrintTo(Keeping k, std::ostream* os) { *os << keepingName(k); }

class UncopiableFile : public FolderTakenTest,
                       public testing::WithParamInterface<std::tuple<Keeping, bool>> {};

// A level file that cannot be copied is moved aside whole instead; when it cannot be moved either,
// nothing is written over it, and the player is told which file and why, and that the game cannot
// be saved until the file is dealt with (a rename onto its folder is refused).
TEST_P(UncopiableFile, IsMovedAsideOrNeverWrittenOver) {
  const auto [keeping, movable] = GetParam();
  std::string level = levelBytes_;
  std::string ending = "damaged";
  switch (keeping) {
    case Keeping::LostLevel:
      level = "this is no level {";
      writeFile(levelPath(), level);
      break;
    case Keeping::UnresolvedCampaign:
      setNumber(ala_->url, "Profile::team", 99);
      break;
    case Keeping::NewPlayer:
    case Keeping::Rename:
      ending = "old";
      profileManager.loadProfiles();
      deleteAla();
      break;
  }
  const std::string profile = readFile(ala_->url);
  levelFileWillNotCopy(movable);
  switch (keeping) {
    case Keeping::LostLevel:
    case Keeping::UnresolvedCampaign:
      profileManager.loadProfiles();
      break;
    case Keeping::NewPlayer:
      newPlayer("Ala");
      break;
    case Keeping::Rename:
      renameRow("Abe", "Ala");
      break;
  }
  const auto said = notices();
  ASSERT_EQ(said.size(), 1u) << joined(said);
  EXPECT_TRUE(holds(folder() + "profile.dat." + ending, profile));
  if (movable) {
    EXPECT_NE(said[0].find("profile.dat." + ending + " and questlevel.lvl." + ending),
              std::string::npos)
        << said[0];
    EXPECT_TRUE(holds(folder() + "questlevel.lvl." + ending, level));
    profileManager.save();
    EXPECT_FALSE(holds(ala_->url, profile)) << "the place is free: the game is saved";
  } else {
    // The file and why it stays, as the failed copy and move told it.
    EXPECT_NE(said[0].find("questlevel.lvl could not be kept aside (Permission denied)"),
              std::string::npos)
        << said[0];
    EXPECT_NE(said[0].find(keeping == Keeping::Rename ? "The name stays Abe."
                                                      : "cannot be saved until that file is "
                                                        "dealt with"),
              std::string::npos)
        << said[0];
    EXPECT_FALSE(fs::exists(folder() + "questlevel.lvl." + ending));
    if (keeping == Keeping::Rename) {
      EXPECT_FALSE(row("Ala"));
      EXPECT_EQ(said[0].rfind("Abe cannot be renamed Ala.", 0), 0u) << said[0];
    }
    if (keeping == Keeping::NewPlayer) {
      EXPECT_TRUE(row("Ala"));
    }
    profileManager.save();
    if (keeping == Keeping::NewPlayer) profileManager.goOK();
    EXPECT_TRUE(holds(levelPath(), level)) << "never written over";
    EXPECT_TRUE(holds(ala_->url, profile)) << "nor the profile beside it";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKeeping, UncopiableFile,
                         testing::Combine(testing::Values(Keeping::LostLevel,
                                                          Keeping::UnresolvedCampaign,
                                                          Keeping::NewPlayer, Keeping::Rename),
                                          testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<Keeping, bool>>& param) {
                           return std::string(keepingName(std::get<0>(param.param))) +
                                  (std::get<1>(param.param) ? "_Moved" : "_HeldBack");
                         });

// When neither file of a deleted player's folder can be kept aside, a new player of that name is
// told of both, and the sentence speaks of both.
TEST_F(FolderTakenTest, TwoFilesThatCannotBeKeptAsideAreBothNamed) {
  profileManager.loadProfiles();
  deleteAla();
  const auto refuse = [](const std::string&, const std::string&, std::error_code& ec) {
    ec = std::make_error_code(std::errc::permission_denied);
    return false;
  };
  keepaside::setFileOps(refuse, refuse);
  newPlayer("Ala");
  const auto said = notices();
  ASSERT_EQ(said.size(), 1u) << joined(said);
  for (const char* words :
       {"profile.dat and questlevel.lvl could not be kept aside (Permission denied)",
        "nothing is written over them.", "cannot be saved until those files are dealt with."})
    EXPECT_NE(said[0].find(words), std::string::npos) << words << " in: " << said[0];
}

}  // namespace
