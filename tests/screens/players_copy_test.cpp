// The Players screen's copies aside when a copy cannot be made whole (a full disk): nothing the
// visit takes back, at CANCEL or at the next start, is put back from a copy that is not whole.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include "levels/levelmanager.h"
#include "levels/team.h"
#include "levels/worldcup.h"
#include "menufixture.h"
#include "platform/keys.h"
#include "profiles/keepaside.h"

namespace {

namespace fs = std::filesystem;
using plat::headless::EventKind;

class PlayersCopyTest : public MenuTest {
 protected:
  void TearDown() override {
    keepaside::setFileOps(nullptr, nullptr);
    MenuTest::TearDown();
  }

  // Auto (current, in a match), Bob (in the knockout) and Cat (between matches), each with a
  // tournament of their own, saved.
  void threeTournaments() {
    resetManager();
    fs::remove_all(profilesDir());
    fs::create_directories(profilesDir());
    levelManager.mecze.clear();  // the catalogue's matches as a new run reads them
    levelManager.setup();
    loadTeams();
    for (const auto& [name, team] : {std::tuple{"Auto", 3}, {"Bob", 11}, {"Cat", 19}}) {
      auto entry = addSaved(name);
      auto p = loadProfile(*entry);
      ASSERT_TRUE(p);
      p->team = getTeamById(team);
      setCurrentProfile(p);
      p->QUEST_startNew();
      ASSERT_TRUE(p->worldCup);
      if (std::string(name) == "Bob") p->worldCup->goToPucharowa();
      if (std::string(name) == "Cat") p->worldCup->rozstrzygnijPozostaleMecze();
      ASSERT_TRUE(p->save());
    }
    makeCurrent("Auto");
    mainMenu._prepareProfileManagerButton();
    profileManager.save();
  }

  TProfileDataPtr row(const std::string& name) const {
    for (const auto& entry : profileManager._profilesList)
      if (entry->name == name) return entry;
    return nullptr;
  }

  // The screen opened and its buttons pressed without the fades: "row:<name>" selects, "NEW:<name>"
  // and "RENAME:<name>" type the name, DELETE is answered yes.
  void visit(const std::vector<std::string>& clicks) {
    profileManager.prepare();
    profileManager.screenOpen = true;
    for (std::string what : clicks) {
      const auto colon = what.find(':');
      const std::string text = colon == std::string::npos ? "" : what.substr(colon + 1);
      if (colon != std::string::npos) what.resize(colon);
      if (what == "row") profileManager.clicked = row(text);
      if (what == "NEW") {
        plat::headless::setScript({typed(1, text + "\r")});
        profileManager.goNEW();
      }
      if (what == "RENAME") {
        plat::headless::setScript({typed(1, std::string(8, '\b') + text + "\r")});
        profileManager.goRENAME();
      }
      if (what == "DELETE") {
        plat::headless::setScript({at(2, EventKind::Key, plat::key::Enter)});
        profileManager.goDELETE();
      }
    }
  }

  // The files whose bytes differ, with their sizes before and after ("" when none).
  static std::string changedFiles(const std::map<std::string, std::string>& before,
                                  std::map<std::string, std::string> after) {
    std::string out;
    for (const auto& [file, bytes] : before) {
      const auto now = after.find(file);
      if (now == after.end())
        out += file + ": " + std::to_string(bytes.size()) + " bytes, now gone\n";
      else if (now->second != bytes)
        out += file + ": " + std::to_string(bytes.size()) + " bytes, now " +
               std::to_string(now->second.size()) + "\n";
      if (now != after.end()) after.erase(now);
    }
    for (const auto& [file, bytes] : after)
      out += file + ": new, " + std::to_string(bytes.size()) + " bytes\n";
    return out;
  }

  // Every file under the players' folder but the note, with its bytes.
  std::map<std::string, std::string> bytesOnDisk() const {
    std::map<std::string, std::string> out;
    for (const auto& item : fs::recursive_directory_iterator(profilesDir()))
      if (item.is_regular_file() && item.path().filename() != "journal.dat")
        out[fs::relative(item.path(), profilesDir()).string()] = readFile(item.path().string());
    return out;
  }
};

// Every copy aside fails for lack of room as a copy on a full disk does: the bytes that fitted
// stand at the copy's name. Whatever the visit then does, CANCEL and a start that finds the
// visit's note (the game cut short before its close) give back every file as the opening saved
// it, and the player is told why a change could not be made.
TEST_F(PlayersCopyTest, ACopyThatCannotBeMadeWholeIsNeverPutBack) {
  const struct {
    const char* name;
    std::vector<std::string> clicks;
    const char* told;  // what the player is told; "" when the visit goes on without the copy
  } cases[] = {
      {"delete the current player", {"DELETE"}, "No space left on device"},
      {"delete a player, a new one of that name", {"row:Bob", "DELETE", "NEW:Bob"}, ""},
      {"a new spelling of the current name", {"RENAME:AUTO"}, "No space left on device"},
      {"a new spelling of another name", {"row:Cat", "RENAME:CAT"}, "No space left on device"},
  };
  keepaside::setFileOps(
      [](const std::string& from, const std::string& to, std::error_code& ec) {
        std::ifstream in(from, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::ofstream(to, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        ec = std::make_error_code(std::errc::no_space_on_device);
        return false;
      },
      nullptr);
  for (const auto& c : cases) {
    for (const bool cancel : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (cancel ? ", CANCEL" : ", a start"));
      threeTournaments();
      const auto opening = bytesOnDisk();
      takePlayerNotices();
      visit(c.clicks);
      std::string said;
      for (const auto& text : takePlayerNotices()) said += text + "\n";
      if (*c.told) {
        EXPECT_NE(said.find(c.told), std::string::npos) << said;
      }
      if (cancel) profileManager.goCANCEL();
      profileManager.screenOpen = false;
      resetManager();
      profileManager.loadProfiles();
      EXPECT_EQ(changedFiles(opening, bytesOnDisk()), "");
      ASSERT_TRUE(profileManager.profile);
      EXPECT_TRUE(profileManager.profile->worldCup);
    }
  }
}

// A player's folder that is a symbolic link to a folder elsewhere is left alone: a new player or a
// rename onto that name writes nothing through it (the player is told), CANCEL and the next start
// change nothing there, and the files it leads to stay as they were.
TEST_F(PlayersCopyTest, AFolderThatIsALinkIsLeftAlone) {
  const struct {
    const char* name;
    std::vector<std::string> clicks;
  } cases[] = {{"a new player", {"NEW:Dora"}},
               {"a rename of the current player", {"RENAME:Dora"}},
               {"a rename of another player", {"row:Cat", "RENAME:Dora"}}};
  for (const auto& c : cases) {
    for (const bool ok : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (ok ? ", OK" : ", CANCEL"));
      threeTournaments();
      const std::string elsewhere = home_ + "/Elsewhere/";
      fs::remove_all(elsewhere);
      fs::create_directories(elsewhere);
      std::ofstream(elsewhere + "profile.dat") << "profile {\n\tname = \"Dora\"\n\tundo = 7\n}\n";
      std::ofstream(elsewhere + "questlevel.lvl") << "Level {\n\tid = 2\n}\n";
      fs::create_directory_symlink(elsewhere, profilesDir() + getProfileIdByName("Dora"));
      const std::string profile = readFile(elsewhere + "profile.dat");
      const std::string level = readFile(elsewhere + "questlevel.lvl");
      takePlayerNotices();
      visit(c.clicks);
      std::string said;
      for (const auto& text : takePlayerNotices()) said += text + "\n";
      EXPECT_NE(said.find("symbolic link"), std::string::npos) << said;
      ok ? profileManager.goOK() : profileManager.goCANCEL();
      profileManager.screenOpen = false;
      resetManager();
      profileManager.loadProfiles();
      EXPECT_EQ(readFile(elsewhere + "profile.dat"), profile);
      EXPECT_EQ(readFile(elsewhere + "questlevel.lvl"), level);
      std::vector<std::string> there;
      for (const auto& item : fs::directory_iterator(elsewhere))
        there.push_back(item.path().filename());
      std::sort(there.begin(), there.end());
      EXPECT_EQ(there, (std::vector<std::string>{"profile.dat", "questlevel.lvl"}));
      EXPECT_TRUE(fs::is_symlink(profilesDir() + getProfileIdByName("Dora")));
    }
  }
}

}  // namespace
