#include "profiles/profilemanager.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <tuple>

#include "datafile/utf8.h"
#include "datafile/vcmfile.h"
#include "gui/button.h"
#include "killatcall.h"
#include "levels/level.h"
#include "levels/levelmanager.h"
#include "levels/worldcup.h"
#include "menufixture.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "profiles/keepaside.h"
#include "shellbase/autoinput.h"
#include "shellbase/control.h"
#include "shellbase/states.h"

namespace {

using ProfileManagerTest = MenuTest;
using plat::headless::EventKind;

std::vector<std::string> names(const TProfileDataList& list) {
  std::vector<std::string> out;
  for (const auto& e : list) out.push_back(e->name);
  return out;
}

TEST_F(ProfileManagerTest, IndexIsWrittenAndReadBack) {
  addSaved("Ala");
  addSaved("Bob");
  makeCurrent("Bob");
  profileManager.save();
  auto index = loadVCMFile(profilesDir() + "profiles.dat");
  EXPECT_EQ(index->getFloat("Profiles::i"), 2);
  EXPECT_EQ(index->getString("Profiles::ActProfile"), "66-79-66-");
  EXPECT_EQ(index->getString("Profiles::Profile2", 0), "Bob");
  EXPECT_EQ(index->getString("Profiles::Profile2", 1), "66-79-66-");

  resetManager();
  profileManager.loadProfiles();
  EXPECT_EQ(names(profileManager.profiles), (std::vector<std::string>{"Ala", "Bob"}));
  ASSERT_TRUE(profileManager.profile);
  EXPECT_EQ(profileManager.profile->name, "Bob");
}

// Only entries as the game writes them are listed: a name and the id that name gives. An id
// read from the file becomes a folder name, so nothing else may pass.
TEST_F(ProfileManagerTest, IndexEntriesAreChecked) {
  addSaved("Ala");
  addSaved("cid");
  resetManager();
  std::ofstream(profilesDir() + "profiles.dat") << "Profiles {\n\ti = 7\n\tActProfile = \"null\"\n"
                                                   "\tProfile1 = \"Ala\", \"65-76-65-\"\n"
                                                   "\tProfile2 = \"Evil\", \"../../etc\"\n"
                                                   "\tProfile3 = \"Bob\", \"65-76-65-\"\n"
                                                   "\tProfile4 = \"\", \"\"\n"
                                                   "\tProfile5 = \"Cid\", \"67-73-68\"\n"
                                                   "\tProfile6 = \"cid\", \"67-73-68-\"\n"
                                                   "}\n";
  testing::internal::CaptureStdout();
  profileManager.loadProfiles();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(names(profileManager.profiles), (std::vector<std::string>{"Ala", "cid"}));
  EXPECT_NE(out.find("entry 2 names no profile folder"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(profilesDir() + "../../etc"));

  // Of a whole index: NULL in any case names no player, and nobody is current.
  resetManager();
  std::ofstream(profilesDir() + "profiles.dat") << "Profiles {\n\ti = 2\n\tActProfile = \"nUlL\"\n"
                                                   "\tProfile1 = \"Ala\", \"65-76-65-\"\n"
                                                   "\tProfile2 = \"cid\", \"67-73-68-\"\n"
                                                   "}\n";
  profileManager.loadProfiles();
  EXPECT_EQ(names(profileManager.profiles), (std::vector<std::string>{"Ala", "cid"}));
  EXPECT_FALSE(profileManager.profile);
}

// A profile file that cannot be read is reported and stays as it is: the entry stays listed,
// so no new profile takes its folder.
TEST_F(ProfileManagerTest, UnreadableProfileIsReportedAndKept) {
  auto entry = addSaved("Ala");
  profileManager.save();
  std::ofstream(entry->url) << "this is not { a profile";
  const std::string before = readFile(entry->url);
  auto index = loadVCMFile(profilesDir() + "profiles.dat");
  index->setString("Profiles::ActProfile", getProfileIdByName("Ala"));
  index->save(profilesDir() + "profiles.dat");
  resetManager();
  plat::headless::clearMessages();
  takePlayerNotices();
  profileManager.loadProfiles();
  EXPECT_FALSE(profileManager.profile);
  const auto said = takePlayerNotices();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("Couldn't read the profile \"Ala\""), std::string::npos);
  profileManager.save();
  EXPECT_EQ(readFile(entry->url), before);
  EXPECT_TRUE(profileManager.nameTaken("ALA", ""));
}

// A player whose folder holds a readable profile that a whole index does not list (a deleted
// player) is not taken up when the name is given again: the new player starts fresh, and the
// old files are copied aside first. A whole index is taken as it is: a folder it does not list is
// not listed again by itself.
TEST_F(ProfileManagerTest, GivingTheNameOfAnUnlistedProfileStartsFresh) {
  auto ala = addSaved("Ala");
  {
    TProfile p;
    p.name = "Ala";
    p.url = ala->url;
    p.CUndo = 7;
    ASSERT_TRUE(p.save());
  }
  const std::string old = readFile(ala->url);
  profileManager.profiles.clear();
  addSaved("Bob");
  makeCurrent("Bob");
  profileManager.save();
  resetManager();
  takePlayerNotices();
  profileManager.loadProfiles();
  EXPECT_EQ(names(profileManager.profiles), std::vector<std::string>{"Bob"});
  EXPECT_TRUE(takePlayerNotices().empty());

  profileManager.profile = nullptr;
  plat::headless::setScript({typed(1, "ala\r")});
  profileManager.createNewProfile();
  ASSERT_TRUE(profileManager.profile);
  EXPECT_EQ(profileManager.profile->name, "ala");
  EXPECT_EQ(profileManager.profile->CUndo, 1);
  EXPECT_EQ(names(profileManager.profiles), (std::vector<std::string>{"Bob", "ala"}));
  EXPECT_EQ(loadVCMFile(ala->url)->getFloat("Profile::undo"), 1.0f);
  EXPECT_EQ(readFile(profilesDir() + getProfileIdByName("Ala") + "/profile.dat.old"), old);
  EXPECT_EQ(takePlayerNotices().size(), 1u);
}

// The first run (no index, no player folders) is not a lost index: no word, an empty index.
TEST_F(ProfileManagerTest, FirstRunIsSilent) {
  plat::headless::clearMessages();
  takePlayerNotices();
  profileManager.loadProfiles();
  EXPECT_TRUE(plat::headless::messages().empty());
  EXPECT_TRUE(takePlayerNotices().empty());
  EXPECT_FALSE(profileManager.profile);
  EXPECT_TRUE(profileManager.profiles.empty());
  EXPECT_EQ(loadVCMFile(profilesDir() + "profiles.dat")->getString("Profiles::ActProfile"), "NULL");
}

// Without a per-user folder nothing is written anywhere, and nothing complains again.
TEST_F(ProfileManagerTest, NoPerUserFolderSavesNothing) {
  usePerUserFolder("");
  auto entry = createProfileData("Ala", getProfileIdByName("Ala"));
  EXPECT_EQ(entry->url, "");
  EXPECT_FALSE(std::filesystem::exists("/" + getProfileIdByName("Ala")));
  auto p = std::make_shared<TProfile>();
  p->name = "Ala";
  profileManager.profile = p;
  profileManager.profiles.push_back(entry);
  plat::headless::clearMessages();
  profileManager.save();
  profileManager.loadProfiles();
  EXPECT_TRUE(plat::headless::messages().empty());
  EXPECT_FALSE(std::filesystem::exists("/Profiles"));
}

// ---------------------------------------------------------------- the chooser screen

class ChooserTest : public ProfileManagerTest {
 protected:
  void open(const std::vector<std::string>& players, const std::string& current) {
    for (const auto& name : players) addSaved(name);
    makeCurrent(current);
    openScreen();
  }
  // The screen opened as its loop opens it, without the fades.
  static void openScreen() {
    profileManager.prepare();
    profileManager.screenOpen = true;
  }
  bool shown(const char* id) { return profileManager.Gui->getItem(id)->_v != 0; }
  TProfileDataPtr row(const std::string& name) {
    for (const auto& e : profileManager._profilesList)
      if (e->name == name) return e;
    return nullptr;
  }
  std::vector<std::string> indexNames() {
    auto index = loadVCMFile(profilesDir() + "profiles.dat");
    std::vector<std::string> out;
    for (int i = 1; i <= static_cast<int>(index->getFloat("Profiles::i")); ++i)
      out.push_back(index->getString("Profiles::Profile" + std::to_string(i)));
    return out;
  }
  std::string indexActive() {
    return loadVCMFile(profilesDir() + "profiles.dat")->getString("Profiles::ActProfile");
  }
};

TEST_F(ChooserTest, ButtonsFollowTheList) {
  struct Case {
    int players;
    bool select;
    bool newShown, renameShown, deleteShown;
  } cases[] = {{1, true, true, true, false},
               {2, true, true, true, true},
               {2, false, true, false, false},
               {6, true, true, true, true},
               {7, true, false, true, true}};
  const char* all[] = {"A1", "A2", "A3", "A4", "A5", "A6", "A7"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.players);
    resetManager();
    open(std::vector<std::string>(all, all + c.players), "A1");
    if (!c.select) profileManager.clicked = nullptr;
    profileManager.update();
    EXPECT_EQ(shown("NEW"), c.newShown);
    EXPECT_EQ(shown("RENAME"), c.renameShown);
    EXPECT_EQ(shown("DELETE"), c.deleteShown);
  }
}

TEST_F(ChooserTest, OpeningSavesAndSelectsTheCurrentRow) {
  open({"Ala", "Bob"}, "Bob");
  EXPECT_EQ(profileManager._profile, row("Bob"));
  EXPECT_EQ(profileManager.clicked, row("Bob"));
  EXPECT_EQ(indexActive(), getProfileIdByName("Bob"));
}

TEST_F(ChooserTest, DeletingTheActiveRowMakesTheFirstOneCurrent) {
  open({"Ala", "Bob", "Cid"}, "Bob");
  plat::headless::setScript({at(2, EventKind::Key, plat::key::Enter)});
  profileManager.goDELETE();
  EXPECT_EQ(names(profileManager._profilesList), (std::vector<std::string>{"Ala", "Cid"}));
  ASSERT_TRUE(profileManager.profile);
  EXPECT_EQ(profileManager.profile->name, "Ala");
  EXPECT_EQ(profileManager.clicked, row("Ala"));
  EXPECT_EQ(indexActive(), getProfileIdByName("Ala")) << "saved at once";
  profileManager.goOK();
  EXPECT_EQ(indexNames(), (std::vector<std::string>{"Ala", "Cid"}));
  EXPECT_TRUE(std::filesystem::exists(profilesDir() + getProfileIdByName("Bob") + "/profile.dat"));
}

// Deleting another row keeps the current profile, and the selection goes back to the active
// row: OK never makes a deleted profile current.
TEST_F(ChooserTest, DeletingAnotherRowKeepsTheCurrentProfile) {
  open({"Ala", "Bob", "Cid"}, "Bob");
  profileManager.clicked = row("Cid");
  plat::headless::setScript({at(2, EventKind::Key, plat::key::Escape)});
  profileManager.goDELETE();
  EXPECT_EQ(profileManager._profilesList.size(), 3u) << "answered no";
  plat::headless::setScript({at(2, EventKind::Key, plat::key::Enter)});
  profileManager.goDELETE();
  EXPECT_EQ(profileManager.clicked, row("Bob"));
  profileManager.goOK();
  EXPECT_EQ(profileManager.profile->name, "Bob");
  EXPECT_EQ(indexNames(), (std::vector<std::string>{"Ala", "Bob"}));
}

// One visit of the screen played with the mouse and the keys: each of `clicks` (a widget id,
// "row:<name>" for a row, or the key "Enter") once the screen rests, `typed` into the name entry,
// "yes" to the question, then `close` (a widget id, or "Escape").
void playVisit(const std::vector<std::string>& clicks, const std::string& typed,
               const std::string& close) {
  TAutoInput hand;
  size_t next = 0;
  plat::headless::setInputHook([&](int) {
    if (hand.waitFrames > 0) {
      --hand.waitFrames;
      return;
    }
    TEkran* front = TEkran::inFront();
    if (front == &enterText) {
      if (enterText.alpha == 1) hand.type(typed);
    } else if (front == &myPopUp) {
      hand.key(plat::key::Enter);
    } else if (front == &profileManager && profileManager.alpha == 1 &&
               profileManager.dAlpha == 1) {
      const std::string what = next < clicks.size() ? clicks[next] : close;
      ++next;
      if (what.rfind("row:", 0) == 0) {
        const auto& list = profileManager._profilesList;
        for (size_t k = 0; k < list.size(); ++k)
          if (list[k]->name == what.substr(4))
            hand.click(
                TProfileManager::kRowX,
                TProfileManager::kRowY + TProfileManager::kRowStep * static_cast<int>(k) + 12);
      } else if (what == "Escape" || what == "Enter") {
        hand.key(what == "Escape" ? plat::key::Escape : plat::key::Enter);
      } else {
        EXPECT_TRUE(hand.clickWidget(profileManager, what)) << what;
      }
    }
  });
  profileManager.mainLoop();
  plat::headless::setInputHook(nullptr);
}

// Every change of a visit: OK keeps it, CANCEL and Escape take all of it back but the player a
// deletion of the current one made current. The list, the current profile, the saved index and
// profile file, the next start and the menu's greeting agree either way.
TEST_F(ChooserTest, OkKeepsAVisitAndCancelUndoesIt) {
  struct Change {
    const char* name;
    std::vector<std::string> clicks;
    const char* typed;
    std::vector<std::string> okIndex;
    const char* okCurrent;
    const char* cancelCurrent;
  } changes[] = {
      {"new", {"NEW"}, "Dora\r", {"Ala", "Bob", "Dora"}, "Dora", "Bob"},
      {"rename current", {"RENAME"}, "\b\b\bRobert\r", {"Ala", "Robert"}, "Robert", "Bob"},
      // OK makes the selected row current; after a deletion the selection is the active row.
      {"rename other", {"row:Ala", "RENAME"}, "\b\b\bAlicja\r", {"Alicja", "Bob"}, "Alicja", "Bob"},
      {"delete current", {"DELETE"}, "", {"Ala"}, "Ala", "Ala"},
      {"delete other", {"row:Ala", "DELETE"}, "", {"Bob"}, "Bob", "Bob"},
  };
  const auto greeting = [] { return mainMenu.Gui->getItemAs<TButton>("manager")->_txt; };
  for (const auto& c : changes) {
    for (const char* close : {"OK", "CANCEL", "Escape"}) {
      SCOPED_TRACE(std::string(c.name) + ", " + close);
      resetManager();
      std::filesystem::remove_all(profilesDir());
      std::filesystem::create_directories(profilesDir());
      addSaved("Ala");
      addSaved("Bob");
      makeCurrent("Bob");
      mainMenu._prepareProfileManagerButton();
      playVisit(c.clicks, c.typed, close);

      const bool kept = std::string(close) == "OK";
      const auto index = kept ? c.okIndex : std::vector<std::string>{"Ala", "Bob"};
      const std::string current = kept ? c.okCurrent : c.cancelCurrent;
      EXPECT_EQ(names(profileManager.profiles), index);
      EXPECT_EQ(indexNames(), index);
      EXPECT_EQ(indexActive(), getProfileIdByName(current));
      ASSERT_TRUE(profileManager.profile);
      EXPECT_EQ(profileManager.profile->name, current);
      EXPECT_EQ(currentProfile(), profileManager.profile);
      EXPECT_EQ(greeting(), "Hello, " + current + "!");
      auto stored = loadProfile(*profileManager.getProfileData(getProfileIdByName(current)));
      ASSERT_TRUE(stored);
      EXPECT_EQ(stored->name, current);

      resetManager();
      profileManager.loadProfiles();
      ASSERT_TRUE(profileManager.profile);
      EXPECT_EQ(profileManager.profile->name, current);
    }
  }
}

// A row that is not the current profile takes its stored profile along to its new folder.
TEST_F(ChooserTest, RenamingAnotherRowMovesItsProfile) {
  open({"Ala", "Bob"}, "Ala");
  profileManager.clicked = row("Bob");
  plat::headless::setScript({typed(1, "\b\b\bRobert\r")});
  profileManager.goRENAME();
  EXPECT_EQ(row("Robert"), profileManager.clicked);
  profileManager.clicked = row("Robert");
  profileManager.goOK();
  EXPECT_EQ(indexNames(), (std::vector<std::string>{"Ala", "Robert"}));
  auto moved = loadProfile(*profileManager.getProfileData(getProfileIdByName("Robert")));
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->name, "Robert");
  // The folder it left keeps its files aside: a list made again from the folders finds the
  // player once.
  const std::string left = profilesDir() + getProfileIdByName("Bob") + "/profile.dat";
  EXPECT_FALSE(std::filesystem::exists(left));
  EXPECT_EQ(loadVCMFile(left + ".renamed")->getString("Profile::name"), "Bob");
}

// A new spelling of the same name keeps the player's folder: nothing of their own is kept aside
// as another player's, and nothing is said.
TEST_F(ChooserTest, ARenameInAnotherCaseKeepsTheFolder) {
  for (const bool current : {true, false}) {
    SCOPED_TRACE(current ? "current" : "other");
    resetManager();
    std::filesystem::remove_all(profilesDir());
    std::filesystem::create_directories(profilesDir());
    open({"Ala", "Bob"}, current ? "Bob" : "Ala");
    takePlayerNotices();
    profileManager.clicked = row("Bob");
    plat::headless::setScript({typed(1, "\b\b\bBOB\r")});
    profileManager.goRENAME();
    profileManager.goOK();
    EXPECT_EQ(indexNames(), (std::vector<std::string>{"Ala", "BOB"}));
    EXPECT_TRUE(takePlayerNotices().empty());
    const std::string folder = profilesDir() + getProfileIdByName("Bob") + "/";
    EXPECT_EQ(loadVCMFile(folder + "profile.dat")->getString("Profile::name"), "BOB");
    EXPECT_EQ(plat::readDir(folder), std::vector<std::string>{"profile.dat"});
  }
}

// The name entry of a rename shows no close button (NEW's does); Escape still leaves it and
// changes nothing.
TEST_F(ChooserTest, TheRenameEntryHidesItsCloseButton) {
  open({"Ala", "Bob"}, "Bob");
  TAutoInput hand;
  bool seen = false, shown = true;
  plat::headless::setInputHook([&](int) {
    if (hand.waitFrames > 0) {
      --hand.waitFrames;
      return;
    }
    if (TEkran::inFront() != &enterText || enterText.alpha != 1 || enterText.dAlpha != 1) return;
    if (!seen) {
      seen = true;
      shown = enterText.Gui->getItem("cancel")->_v != 0;
    }
    hand.key(plat::key::Escape);
  });
  profileManager.goRENAME();
  plat::headless::setInputHook(nullptr);
  EXPECT_TRUE(seen);
  EXPECT_FALSE(shown) << "the close button is hidden";
  EXPECT_EQ(names(profileManager._profilesList), (std::vector<std::string>{"Ala", "Bob"}));
  EXPECT_EQ(profileManager.profile->name, "Bob");
}

// Two new names alike but for case in one opening would share a folder: the second is refused.
TEST_F(ChooserTest, NamesMadeInOneOpeningAreComparedIgnoringCase) {
  open({"Ala"}, "Ala");
  plat::headless::setScript({typed(1, "Ewa\r")});
  profileManager.goNEW();
  plat::headless::setScript(
      {typed(1, "EWA\r"), at(60, EventKind::Key, plat::key::Enter), typed(62, "x\r")});
  profileManager.goNEW();
  EXPECT_EQ(names(profileManager._profilesList), (std::vector<std::string>{"Ala", "Ewa", "EWAx"}));
}

TEST_F(ChooserTest, Scrolling) {
  struct Case {
    int players;
    int ups, downs;
    int startN;
  } cases[] = {{10, 3, 0, 0}, {12, 1, 0, 1}, {12, 5, 0, 2}, {12, 5, 1, 1}, {12, 0, 4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.players) + " " + std::to_string(c.ups));
    resetManager();
    std::vector<std::string> players;
    for (int i = 0; i < c.players; ++i) players.push_back("P" + std::to_string(i));
    open(players, "P0");
    for (int i = 0; i < c.ups; ++i) profileManager.UP();
    for (int i = 0; i < c.downs; ++i) profileManager.DOWN();
    EXPECT_EQ(profileManager.startN, c.startN);
  }
}

TEST_F(ChooserTest, EscapeClosesLikeCancel) {
  open({"Ala", "Bob"}, "Ala");
  profileManager.clicked = row("Bob");
  plat::headless::setScript({at(30, EventKind::Key, plat::key::Escape)});
  EXPECT_EQ(profileManager.mainLoop(), "");
  EXPECT_EQ(profileManager.profile->name, "Ala");
}

// ---------------------------------------------------------------- saves that fail

class PlayersSavesTest : public ChooserTest {
 protected:
  void TearDown() override {
    keepaside::setReadOp(nullptr);
    keepaside::setFileOps(nullptr, nullptr);
    killatcall::refuseRenamesOf("");
    killatcall::failReadOf("");
    killatcall::failRenameOf("");
    killatcall::unwatch();
    ChooserTest::TearDown();
  }
  // A fresh start with Ala, Bob and Cid saved, each with a mark of their own in the profile (the
  // undo counter), Bob current.
  void threePlayers() {
    resetManager();
    std::filesystem::remove_all(profilesDir());
    std::filesystem::create_directories(profilesDir());
    for (const auto& [name, mark] : {std::pair{"Ala", 3}, {"Bob", 4}, {"Cid", 5}}) {
      auto entry = addSaved(name);
      TProfile p;
      p.name = name;
      p.url = entry->url;
      p.CUndo = mark;
      ASSERT_TRUE(p.save());
    }
    makeCurrent("Bob");
    mainMenu._prepareProfileManagerButton();
  }
  std::string folderOf(const std::string& name) const {
    return profilesDir() + getProfileIdByName(name) + "/";
  }
  // Every file under the players' folders but the index, by folder/name.
  std::vector<std::string> filesOnDisk() const {
    std::vector<std::string> out;
    for (const auto& folder : plat::readDir(profilesDir()))
      for (const auto& file : plat::readDir(profilesDir() + folder))
        out.push_back(folder + "/" + file);
    return out;
  }
  // The visit of playVisit, its buttons pressed without the screen's fades: the entry gets
  // `typed` (or, for "NEW:<name>" and "RENAME:<name>", that name), the question is answered yes,
  // and OK or CANCEL closes it.
  void visitQuickly(const std::vector<std::string>& clicks, const std::string& typed, bool ok) {
    openScreen();
    for (const auto& what : clicks) press(what, typed);
    ok ? profileManager.goOK() : profileManager.goCANCEL();
    profileManager.screenOpen = false;
  }
  // One button of visitQuickly (also "OK" and "CANCEL").
  void press(std::string what, const std::string& typed = "") {
    std::string text = typed;
    if (const auto colon = what.find(':'); colon != std::string::npos && what.rfind("row:", 0)) {
      text = (what.rfind("RENAME", 0) == 0 ? "\b\b\b" : "") + what.substr(colon + 1) + "\r";
      what.resize(colon);
    }
    if (what.rfind("row:", 0) == 0) profileManager.clicked = row(what.substr(4));
    if (what == "NEW" || what == "RENAME") plat::headless::setScript({this->typed(1, text)});
    if (what == "DELETE")
      plat::headless::setScript({at(2, plat::headless::EventKind::Key, plat::key::Enter)});
    if (what == "NEW") profileManager.goNEW();
    if (what == "RENAME") profileManager.goRENAME();
    if (what == "DELETE") profileManager.goDELETE();
    if (what == "OK") profileManager.goOK();
    if (what == "CANCEL") profileManager.goCANCEL();
  }
  // A full disk, or space again: no new file can be written (a save's file is never put in
  // place, a copy fails for lack of space), while what is there can still be renamed and removed.
  static void fullDisk(bool full) {
    killatcall::refuseRenamesOf(full ? ".tmp-" : "");
    keepaside::setFileOps(
        full ? keepaside::FileOp([](const std::string&, const std::string&, std::error_code& ec) {
          ec = std::make_error_code(std::errc::no_space_on_device);
          return false;
        })
             : nullptr,
        nullptr);
  }
  std::string notePath() const { return profilesDir() + "journal.dat"; }
  // threePlayers, each in a tournament of their own: Ala in the knockout phase, Bob (current) and
  // Cid in the group phase, Cid with the group fixtures decided.
  void threeTournaments() {
    threePlayers();
    levelManager.mecze.clear();  // the catalogue's matches as a new run reads them
    levelManager.setup();
    loadTeams();
    for (const auto& [name, team, mark] :
         {std::tuple{"Ala", 3, 3}, {"Bob", 11, 4}, {"Cid", 19, 5}}) {
      auto p = loadProfile(*profileManager.getProfileData(getProfileIdByName(name)));
      ASSERT_TRUE(p);
      p->team = getTeamById(team);
      setCurrentProfile(p);
      p->QUEST_startNew();
      ASSERT_TRUE(p->worldCup);
      p->CUndo = mark;
      if (std::string(name) == "Ala") p->worldCup->goToPucharowa();
      if (std::string(name) == "Cid") p->worldCup->rozstrzygnijPozostaleMecze();
      ASSERT_TRUE(p->save());
    }
    makeCurrent("Bob");
    mainMenu._prepareProfileManagerButton();
  }
  // Every file under the players' folder, the index too, with its bytes.
  std::map<std::string, std::string> bytesOnDisk() const {
    std::map<std::string, std::string> out;
    for (const auto& item : std::filesystem::recursive_directory_iterator(profilesDir()))
      if (item.is_regular_file())
        out[std::filesystem::relative(item.path(), profilesDir()).string()] =
            readFile(item.path().string());
    return out;
  }
  // `files` with the index naming `name` current.
  static std::map<std::string, std::string> namingCurrent(std::map<std::string, std::string> files,
                                                          const std::string& name) {
    auto& index = files["profiles.dat"];
    const std::string key = "ActProfile = \"";
    const auto at = index.find(key) + key.size();
    index.replace(at, index.find('"', at) - at, getProfileIdByName(name));
    return files;
  }
  // Bob (current) in the middle of a level of his match, saved.
  static void bobInALevel() {
    Control::where = states::MAIN_GAME;
    profileManager.profile->setNextLevel();
    ASSERT_TRUE(profileManager.profile->questLevel);
    profileManager.save();
    Control::where.clear();
  }
  // The files of a player's folder, with their bytes.
  std::map<std::string, std::string> filesOf(const std::string& name) const {
    std::map<std::string, std::string> out;
    for (const auto& file : plat::readDir(folderOf(name)))
      out[file] = readFile(folderOf(name) + file);
    return out;
  }
  // The files that differ between two views of a folder, by name ("" when none).
  static std::string differing(const std::map<std::string, std::string>& before,
                               const std::map<std::string, std::string>& after) {
    std::string out;
    for (const auto& [file, bytes] : before)
      if (!after.count(file) || after.at(file) != bytes) out += file + "; ";
    for (const auto& item : after)
      if (!before.count(item.first)) out += item.first + " (new); ";
    return out;
  }
  // The files a start reads, each in a home where it is there to read, for a read that fails.
  struct UnreadableHome {
    const char* name;
    std::function<void()> home;
    std::string unreadable;  // the file's path below the players' folder
    bool holdsBack;          // nothing of the players is written in a run that cannot read it
    const char* current;     // after a start whose reads went through; "" for nobody
  };
  std::vector<UnreadableHome> unreadableHomes() {
    const std::string ala = getProfileIdByName("Ala") + "/profile.dat";
    const std::string bob = getProfileIdByName("Bob") + "/profile.dat";
    // Each home is made when the case runs: the names are taken by value.
    return {
        {"the note of a visit cut short",
         [=, this] {
           threeTournaments();
           bobInALevel();
           openScreen();
           press("RENAME:BOB");
           profileManager.screenOpen = false;
         },
         "journal.dat", true, "Bob"},
        {"the list of players",
         [=, this] {
           threeTournaments();
           bobInALevel();
         },
         "profiles.dat", true, "Bob"},
        {"the current player's profile",
         [=, this] {
           threeTournaments();
           bobInALevel();
         },
         bob, true, "Bob"},
        {"a file a renamed player left, to be set aside",
         [=, this] {
           threePlayers();
           killatcall::refuseRenamesOf(ala);
           visitQuickly({"row:Ala", "RENAME:Zed", "row:Bob"}, "", true);
           killatcall::refuseRenamesOf("");
         },
         ala, false, "Bob"},
        {"a player's profile as the list is made again",
         [=, this] {
           threePlayers();
           profileManager.save();
           std::ofstream(profilesDir() + "profiles.dat") << "this is not { a list";
         },
         ala, true, ""},
        // What a start settles as it reads: a save cut short between the profile and its level
        // (the staged level is the one the profile names), and a staged file of another level.
        {"the note, beside a staged level the profile names",
         [=, this] {
           threeTournaments();
           bobInALevel();
           std::filesystem::rename(folderOf("Bob") + "questlevel.lvl",
                                   folderOf("Bob") + "questlevel.lvl.new");
           std::ofstream(notePath()) << "journal {\n\tindex = 0\n}\n";
         },
         "journal.dat", true, "Bob"},
        {"the note, beside a staged file of another level",
         [=, this] {
           threeTournaments();
           bobInALevel();
           std::ofstream(folderOf("Bob") + "questlevel.lvl.new") << "a level of another save";
           std::ofstream(notePath()) << "journal {\n\tindex = 0\n}\n";
         },
         "journal.dat", true, "Bob"},
        // Steps alone, judged by the list: the visit's copy whose removal failed at OK.
        {"the list, beside steps an earlier close could not do",
         [=, this] {
           threePlayers();
           killatcall::failRemovalOf(getProfileIdByName("Ala") + "/profile.dat.visit", EIO, 0);
           visitQuickly({"row:Ala", "RENAME:ALA"}, "", true);
           killatcall::failRemovalOf("");
         },
         "profiles.dat", true, "ALA"},
        // A removal owed in a folder the list names: a start that reads the list forgets it.
        {"the current player's profile, beside a removal owed in a listed folder",
         [=, this] {
           threePlayers();
           killatcall::failRemovalOf(getProfileIdByName("Dan") + "/profile.dat", EIO, 0);
           visitQuickly({"NEW:Dan"}, "", false);
           killatcall::failRemovalOf("");
           profileManager.profiles.push_back(createProfileData("Dan", getProfileIdByName("Dan")));
           profileManager.save();
         },
         bob, true, "Bob"},
    };
  }
  static std::string notices() {
    std::string said;
    for (const auto& text : takePlayerNotices()) said += text + "\n";
    return said;
  }
  // The mark of the game each listed player holds, in the order listed.
  static std::vector<int> listedMarks() {
    std::vector<int> marks;
    for (const auto& entry : profileManager.profiles) {
      auto loaded = loadProfile(*entry);
      marks.push_back(loaded ? loaded->CUndo : -1);
    }
    return marks;
  }
};

// A rename whose profile cannot be written (a folder where the new name's file would go) is not
// done: the player keeps the name and the folder, nothing is moved aside, and the player is told
// which file and that the name stays. The next start finds the player as before.
TEST_F(PlayersSavesTest, ARenameThatCannotBeWrittenKeepsTheName) {
  for (const bool current : {true, false}) {
    SCOPED_TRACE(current ? "current" : "other");
    threePlayers();
    const std::string blocked = folderOf("Zed") + "profile.dat";
    std::filesystem::create_directories(blocked);
    const auto before = filesOnDisk();
    openScreen();
    takePlayerNotices();
    profileManager.clicked = row(current ? "Bob" : "Ala");
    plat::headless::setScript({typed(1, "\b\b\bZed\r")});
    profileManager.goRENAME();
    const auto said = takePlayerNotices();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("profile.dat in Zed's folder could not be written"), std::string::npos)
        << said[0];
    EXPECT_NE(said[0].find(std::string("The name stays ") + (current ? "Bob" : "Ala") + "."),
              std::string::npos)
        << said[0];
    EXPECT_EQ(names(profileManager._profilesList), (std::vector<std::string>{"Ala", "Bob", "Cid"}));
    EXPECT_EQ(profileManager.profile->name, "Bob");
    EXPECT_EQ(profileManager.profile->url, folderOf("Bob") + "profile.dat");
    profileManager.goOK();
    profileManager.screenOpen = false;
    EXPECT_EQ(filesOnDisk(), before) << "nothing moved aside, nothing left behind";

    resetManager();
    profileManager.loadProfiles();
    EXPECT_EQ(names(profileManager.profiles), (std::vector<std::string>{"Ala", "Bob", "Cid"}));
    EXPECT_EQ(listedMarks(), (std::vector<int>{3, 4, 5}));
    ASSERT_TRUE(profileManager.profile);
    EXPECT_EQ(profileManager.profile->name, current ? "Bob" : "Ala") << "OK picks the selected row";
  }
}

// A player who is not current and whose saved game cannot be read (a file the game may not read,
// or one that holds no profile) is not renamed: no empty profile is written under the new name,
// and their file stays where it is, as it is.
TEST_F(PlayersSavesTest, APlayerWhoseGameCannotBeReadIsNotRenamed) {
  for (const bool garbage : {false, true}) {
    SCOPED_TRACE(garbage ? "no profile in the file" : "the file cannot be read");
    threePlayers();
    const std::string hers = folderOf("Ala") + "profile.dat";
    if (garbage) std::ofstream(hers) << "this is not { a profile";
    keepaside::setReadOp([&](const std::string& path, std::error_code& ec) {
      if (!garbage && path == hers) {
        ec = std::make_error_code(std::errc::permission_denied);
        return std::optional<std::string>();
      }
      return std::optional<std::string>(readFile(path));
    });
    const std::string before = readFile(hers);
    openScreen();
    takePlayerNotices();
    profileManager.clicked = row("Ala");
    plat::headless::setScript({typed(1, "\b\b\bZed\r")});
    profileManager.goRENAME();
    const auto said = takePlayerNotices();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("Ala could not be renamed Zed: its profile.dat cannot be read"),
              std::string::npos)
        << said[0];
    if (!garbage) {
      EXPECT_NE(said[0].find("Permission denied"), std::string::npos) << said[0];
    }
    EXPECT_NE(said[0].find("The name stays Ala."), std::string::npos) << said[0];
    profileManager.goOK();
    profileManager.screenOpen = false;
    EXPECT_EQ(indexNames(), (std::vector<std::string>{"Ala", "Bob", "Cid"}));
    EXPECT_EQ(readFile(hers), before);
    EXPECT_FALSE(keepaside::occupied(folderOf("Zed") + "profile.dat"));
    EXPECT_FALSE(keepaside::occupied(hers + ".renamed"));
  }
}

// A name given back in the visit that took it away is the player's own folder again: nothing is
// kept aside, nothing is said of an earlier game, and the folder the visit gave them in between
// is gone. Given back in another spelling, the player's files are rewritten in their own folder
// after a copy is kept for CANCEL; that copy goes with the visit, whichever way it closes.
TEST_F(PlayersSavesTest, RenamingBackKeepsNothingAside) {
  for (const bool current : {true, false}) {
    for (const bool respelt : {false, true}) {
      for (const bool ok : {true, false}) {
        if (!respelt && !ok) continue;
        const std::string name = current ? "Bob" : "Ala";
        const std::string back = respelt ? utf8::upper(name) : name;
        SCOPED_TRACE(name + " -> Zed -> " + back + (ok ? ", OK" : ", CANCEL"));
        threePlayers();
        profileManager.save();
        const auto opening = bytesOnDisk();
        openScreen();
        const auto before = filesOnDisk();
        takePlayerNotices();
        profileManager.clicked = row(name);
        plat::headless::setScript({typed(1, "\b\b\bZed\r")});
        profileManager.goRENAME();
        profileManager.clicked = row("Zed");
        plat::headless::setScript({typed(1, "\b\b\b" + back + "\r")});
        profileManager.goRENAME();
        EXPECT_TRUE(takePlayerNotices().empty());
        if (!respelt) {
          EXPECT_EQ(filesOnDisk(), before);
        }
        ok ? profileManager.goOK() : profileManager.goCANCEL();
        profileManager.screenOpen = false;
        EXPECT_EQ(filesOnDisk(), before) << "no copy outlives the visit";
        if (ok) {
          EXPECT_EQ(indexNames(), (std::vector<std::string>{current ? "Ala" : back,
                                                            current ? back : "Bob", "Cid"}));
        } else {
          EXPECT_EQ(bytesOnDisk(), opening);
        }
        resetManager();
        profileManager.loadProfiles();
        EXPECT_EQ(listedMarks(), (std::vector<int>{3, 4, 5}));
      }
    }
  }
}

// CANCEL and Escape keep the player a deletion of the current one made current, with their own
// tournament: every other change of the visit is taken back, and the files are as they were at
// opening but for the index, which names that player current. A new player the visit made, taken
// back, leaves the player current before them; a renamed one is current under their own name.
// The next pass saves the player's own game, and the next start finds them current.
TEST_F(PlayersSavesTest, CancelKeepsThePlayerADeletionMadeCurrent) {
  const struct {
    const char* name;
    std::vector<std::string> clicks;
    const char* typed;  // "" with the quick visit (names in the clicks), which CANCEL closes
    const char* current;
    int mark;
    bool quick = false;
  } cases[] = {
      {"delete current", {"DELETE"}, "", "Ala", 3},
      {"delete current, rename the next onto its name",
       {"DELETE", "RENAME"},
       "\b\b\bBob\r",
       "Ala",
       3},
      {"delete current, pick another", {"DELETE", "row:Cid"}, "", "Ala", 3},
      {"delete current, then the next", {"DELETE", "DELETE"}, "", "Cid", 5},
      {"delete current, new", {"DELETE", "NEW"}, "Dora\r", "Ala", 3},
      {"rename the first, delete current",
       {"row:Ala", "RENAME", "row:Bob", "DELETE"},
       "\b\b\bZed\r",
       "Ala",
       3},
      {"delete current, new, delete the new", {"DELETE", "NEW:Dan", "DELETE"}, "", "Ala", 3, true},
      // The deletion makes current a player the visit made: CANCEL takes them back, and the
      // player current at opening is current again.
      {"a deletion makes a new player current",
       {"NEW:Dan", "row:Ala", "DELETE", "row:Bob", "DELETE", "row:Cid", "DELETE", "NEW:Eve",
        "DELETE"},
       "",
       "Bob",
       4,
       true},
  };
  const auto greeting = [] { return mainMenu.Gui->getItemAs<TButton>("manager")->_txt; };
  for (const auto& c : cases) {
    for (const char* close : {"CANCEL", "Escape"}) {
      if (c.quick && std::string(close) == "Escape") continue;
      SCOPED_TRACE(std::string(c.name) + ", " + close);
      threeTournaments();
      profileManager.save();
      const auto want = namingCurrent(bytesOnDisk(), c.current);
      if (c.quick)
        visitQuickly(c.clicks, "", false);
      else
        playVisit(c.clicks, c.typed, close);
      EXPECT_EQ(bytesOnDisk(), want);
      EXPECT_EQ(names(profileManager.profiles), (std::vector<std::string>{"Ala", "Bob", "Cid"}));
      ASSERT_TRUE(profileManager.profile);
      EXPECT_EQ(profileManager.profile->name, c.current);
      EXPECT_EQ(profileManager.profile->CUndo, c.mark);
      // The screen's loop greets the current player as it ends; the quick visit runs no loop.
      if (!c.quick) {
        EXPECT_EQ(greeting(), "Hello, " + std::string(c.current) + "!");
      }
      profileManager.save();  // as after the next pass of the game
      EXPECT_EQ(bytesOnDisk(), want) << "the current player's own game is saved";

      resetManager();
      profileManager.loadProfiles();
      ASSERT_TRUE(profileManager.profile);
      EXPECT_EQ(profileManager.profile->name, c.current);
      EXPECT_TRUE(profileManager.profile->worldCup);
      EXPECT_EQ(listedMarks(), (std::vector<int>{3, 4, 5}));
    }
  }
}

// A deletion of the current player whose next player cannot be read leaves nobody current, and
// so does CANCEL after it: the player before is not given back, the index names nobody, and the
// main menu asks for a name, which may not be one of the listed players'. The rest of CANCEL's
// rule stays: a later deletion that makes a readable player current decides, and a new player of
// the visit goes with it.
TEST_F(PlayersSavesTest, CancelAfterADeletionThatMadeNobodyCurrentLeavesNobody) {
  const struct {
    const char* name;
    std::vector<std::string> clicks;
    const char* current;  // "": nobody
  } cases[] = {
      {"delete current", {"DELETE"}, ""},
      {"delete current, new", {"DELETE", "NEW:Dora"}, ""},
      {"delete current, then the unreadable next", {"DELETE", "DELETE"}, "Cid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    threePlayers();
    std::ofstream(folderOf("Ala") + "profile.dat") << "this is not { a profile";
    profileManager.save();
    auto want = bytesOnDisk();
    if (*c.current) {
      want = namingCurrent(want, c.current);
    } else {
      auto& index = want["profiles.dat"];
      const std::string key = "ActProfile = \"";
      const auto at = index.find(key) + key.size();
      index.replace(at, index.find('"', at) - at, "NULL");
    }
    visitQuickly(c.clicks, "", false);
    takePlayerNotices();
    EXPECT_EQ(bytesOnDisk(), want);
    EXPECT_EQ(names(profileManager.profiles), (std::vector<std::string>{"Ala", "Bob", "Cid"}));
    EXPECT_EQ(profileManager.profile ? profileManager.profile->name : "", c.current);
    EXPECT_TRUE(profileManager.nameTaken("bob", ""));

    resetManager();
    profileManager.loadProfiles();
    takePlayerNotices();
    EXPECT_EQ(profileManager.profile ? profileManager.profile->name : "", c.current);
    EXPECT_EQ(names(profileManager.profiles), (std::vector<std::string>{"Ala", "Bob", "Cid"}));
  }
}

// After OK every player keeps their own tournament under their name: the same file as at opening
// but for the name, whether renamed, made current by a deletion, or left alone.
TEST_F(PlayersSavesTest, OkKeepsEachPlayersOwnTournament) {
  const struct {
    const char* name;
    std::vector<std::string> clicks;
    std::vector<std::pair<std::string, std::string>> renamed;  // old name, new name
  } cases[] = {
      {"rename current", {"RENAME:Zed"}, {{"Bob", "Zed"}}},
      {"rename other", {"row:Cid", "RENAME:Zed", "row:Bob"}, {{"Cid", "Zed"}}},
      {"new spelling of current", {"RENAME:BOB"}, {{"Bob", "BOB"}}},
      {"new spelling of other", {"row:Ala", "RENAME:ALA", "row:Bob"}, {{"Ala", "ALA"}}},
      {"delete current", {"DELETE"}, {}},
      {"delete current, rename the next", {"DELETE", "RENAME:Zed", "row:Cid"}, {{"Ala", "Zed"}}},
  };
  const auto withoutName = [](std::string bytes) {
    const auto at = bytes.find("\tname = ");
    return at == std::string::npos ? bytes : bytes.erase(at, bytes.find('\n', at) - at);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    threeTournaments();
    profileManager.save();
    std::map<std::string, std::string> opening;
    for (const char* name : {"Ala", "Bob", "Cid"})
      opening[name] = withoutName(readFile(folderOf(name) + "profile.dat"));
    visitQuickly(c.clicks, "", true);
    profileManager.save();  // as after the next pass of the game
    resetManager();
    profileManager.loadProfiles();
    for (const auto& entry : profileManager.profiles) {
      std::string was = entry->name;
      for (const auto& [from, to] : c.renamed)
        if (to == entry->name) was = from;
      SCOPED_TRACE(entry->name);
      ASSERT_TRUE(opening.count(was));
      EXPECT_EQ(storedProfileName(entry->url), entry->name);
      EXPECT_EQ(withoutName(readFile(entry->url)), opening[was]);
    }
  }
}

// A player renamed in a visit that OK commits, whose old folder may not be changed: the files left
// there stay, the player is told which, and a list made again from the folders (the index lost)
// lists the game once, under its new name, until a start can set the old files aside.
TEST_F(PlayersSavesTest, OldFilesThatCannotBeSetAsideAreNamedAndListedOnce) {
  for (const bool current : {true, false}) {
    SCOPED_TRACE(current ? "current" : "other");
    threePlayers();
    const std::string name = current ? "Bob" : "Ala";
    killatcall::refuseRenamesOf(getProfileIdByName(name) + "/profile.dat");
    takePlayerNotices();
    visitQuickly({"row:" + name, "RENAME:Zed", "row:Bob"}, "", true);
    const auto said = takePlayerNotices();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("The files of " + name + " before the rename stay"), std::string::npos)
        << said[0];
    EXPECT_NE(said[0].find("profile.dat could not be kept aside (Permission denied)"),
              std::string::npos)
        << said[0];
    const std::string left = folderOf(name) + "profile.dat";
    EXPECT_EQ(storedProfileName(left), name);

    std::filesystem::remove(profilesDir() + "profiles.dat");
    resetManager();
    profileManager.loadProfiles();
    auto listed = names(profileManager.profiles);
    std::sort(listed.begin(), listed.end());
    const auto others = current ? std::vector<std::string>{"Ala", "Cid", "Zed"}
                                : std::vector<std::string>{"Bob", "Cid", "Zed"};
    EXPECT_EQ(listed, others);

    killatcall::refuseRenamesOf("");
    resetManager();
    profileManager.loadProfiles();
    EXPECT_FALSE(keepaside::occupied(left));
    EXPECT_EQ(storedProfileName(left + ".renamed"), name);
    EXPECT_FALSE(keepaside::occupied(profilesDir() + "journal.dat"));
  }
}

// A new spelling of a player's name is taken back by CANCEL like any rename: the file says the
// old spelling again, and choosing the player greets them by it.
TEST_F(PlayersSavesTest, CancelTakesBackANewSpelling) {
  for (const bool current : {true, false}) {
    SCOPED_TRACE(current ? "current" : "other");
    threePlayers();
    profileManager.save();
    const auto opening = bytesOnDisk();
    const std::string name = current ? "Bob" : "Cid";
    visitQuickly({"row:" + name, "RENAME:" + utf8::upper(name)}, "", false);
    EXPECT_EQ(bytesOnDisk(), opening);
    visitQuickly({"row:Cid"}, "", true);
    EXPECT_EQ(mainMenu.Gui->getItemAs<TButton>("manager")->_txt, "Hello, Cid!");
  }
}

// A name the visit gave, deleted, and given again (and then left for another): CANCEL takes back
// both players of that name. The second one's copy of the first one's file is put back only for
// the folder to be cleared, and nothing of either is left behind.
TEST_F(PlayersSavesTest, CancelTakesBackANameGivenTwice) {
  const struct {
    const char* name;
    std::vector<std::string> clicks;
  } cases[] = {{"new twice", {"NEW:Zed", "DELETE", "NEW:Zed"}},
               {"renamed twice", {"RENAME:Zed", "DELETE", "RENAME:Zed"}},
               {"renamed twice, then away", {"RENAME:Zed", "DELETE", "RENAME:Zed", "RENAME:Eve"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    threePlayers();
    profileManager.save();
    // The deletion of the current Zed made Ala current, and she stays.
    const auto opening = namingCurrent(bytesOnDisk(), "Ala");
    visitQuickly(c.clicks, "", false);
    EXPECT_EQ(bytesOnDisk(), opening);
    EXPECT_EQ(profileManager.profile->name, "Ala");
    EXPECT_FALSE(std::filesystem::exists(folderOf("Zed")));
    EXPECT_FALSE(std::filesystem::exists(folderOf("Eve")));
  }
}

// A player renamed twice in a visit leaves the folder of the first new name, which is given back
// to the game it held (a player deleted in the visit); when a file of it cannot be put back then,
// the close still puts it back: CANCEL lists every player with their own game, and OK leaves that
// folder holding its own player's game, not a copy of the renamed one under that name. When the
// player takes that name again, OK keeps them there and what the folder held stays kept aside.
TEST_F(PlayersSavesTest, AFolderThatCannotBeGivenBackWholeIsGivenBackAtTheClose) {
  using Names = std::vector<std::string>;
  using Marks = std::vector<int>;
  const struct {
    const char* name;
    std::vector<std::string> then;
    Names listed;
    Marks marks;
    int inCidsFolder;
  } cases[] = {{"OK", {"OK"}, {"Ala", "Zed"}, {3, 4}, 5},
               {"CANCEL", {"CANCEL"}, {"Ala", "Bob", "Cid"}, {3, 4, 5}, 5},
               {"back to the name, OK", {"RENAME:Cid", "OK"}, {"Ala", "Cid"}, {3, 4}, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    threeTournaments();
    profileManager.save();
    openScreen();
    for (const char* what : {"row:Cid", "DELETE", "row:Bob", "RENAME:Cid"}) press(what);
    killatcall::refuseRenamesOf(getProfileIdByName("Cid") + "/profile.dat.old");
    press("RENAME:Zed");
    killatcall::refuseRenamesOf("");
    ASSERT_EQ(profileManager.profile->name, "Zed");
    for (const auto& what : c.then) press(what);
    profileManager.screenOpen = false;
    resetManager();
    profileManager.loadProfiles();
    EXPECT_EQ(indexNames(), c.listed);
    EXPECT_EQ(listedMarks(), c.marks);
    auto cid = loadProfile(*createProfileData("Cid", getProfileIdByName("Cid")));
    ASSERT_TRUE(cid);
    EXPECT_EQ(cid->CUndo, c.inCidsFolder);
  }
}

// A start that finds the note of a visit cut short and cannot put a kept file back writes no list
// over files that are not yet as the note says, and says so: not that a list could not be written.
TEST_F(PlayersSavesTest, AStartThatCannotPutAFileBackSaysSo) {
  threeTournaments();
  profileManager.save();
  openScreen();
  for (const char* what : {"row:Cid", "DELETE", "NEW:Cid"}) press(what);
  // Cut short here: the note says how to take the visit back, Cid's game from its copy.
  profileManager.screenOpen = false;
  resetManager();
  killatcall::refuseRenamesOf(getProfileIdByName("Cid") + "/profile.dat.old");
  testing::internal::CaptureStdout();
  profileManager.loadProfiles();
  const std::string out = testing::internal::GetCapturedStdout();
  killatcall::refuseRenamesOf("");
  EXPECT_NE(out.find("a kept file could not be put back, so the list is not written yet"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("the list could not be written"), std::string::npos) << out;
}

// A folder the visit took twice (a deleted player's name given to a new player twice) is given
// back at CANCEL from the later take's copies first, then from the earlier's. When the later
// take's profile cannot be put back (no room for the rename), the earlier's waits with it: the
// next start, with or without a save in between, puts both back in that order, so the deleted
// player's game is what the folder holds, not the first new player's, and the player is told of
// the file once.
TEST_F(PlayersSavesTest, APutLeftForTheNextStartKeepsTheLaterPutsOfItsFileWaiting) {
  for (const bool saveBetween : {false, true}) {
    SCOPED_TRACE(saveBetween ? "a save before the next start" : "the next start at once");
    threeTournaments();
    profileManager.save();
    openScreen();
    for (const char* what : {"row:Cid", "DELETE", "NEW:Cid", "DELETE", "NEW:Cid"}) press(what);
    takePlayerNotices();
    killatcall::failRenameOf(getProfileIdByName("Cid") + "/profile.dat.old-2");
    press("CANCEL");
    killatcall::failRenameOf("");
    profileManager.screenOpen = false;
    const auto said = takePlayerNotices();
    EXPECT_EQ(std::count_if(said.begin(), said.end(),
                            [](const std::string& text) {
                              return text.find("could not be put back as it was: profile.dat") !=
                                     std::string::npos;
                            }),
              1);
    // The deletion of the new player made Ala current, and she stays.
    ASSERT_TRUE(profileManager.profile);
    EXPECT_EQ(profileManager.profile->name, "Ala");
    if (saveBetween) profileManager.save();
    resetManager();
    profileManager.loadProfiles();
    takePlayerNotices();
    EXPECT_EQ(names(profileManager.profiles), (std::vector<std::string>{"Ala", "Bob", "Cid"}));
    EXPECT_EQ(listedMarks(), (std::vector<int>{3, 4, 5}));
    EXPECT_FALSE(keepaside::occupied(notePath()));
  }
}

// A start at which one read of the current player's level fails (a disk that cannot read it that
// once), whichever read of it that is: the level played and saved on is the one saved, or the
// player's saved level is kept aside before another is written there. It is never lost.
TEST_F(PlayersSavesTest, ALevelReadThatFailsOnceLosesNoLevel) {
  for (int nth = 1; nth <= 4; ++nth) {
    SCOPED_TRACE("read " + std::to_string(nth));
    threeTournaments();
    // Bob in the middle of a level of his match.
    Control::where = states::MAIN_GAME;
    profileManager.profile->setNextLevel();
    ASSERT_TRUE(profileManager.profile->questLevel);
    profileManager.save();
    Control::where.clear();
    const std::string level = folderOf("Bob") + "questlevel.lvl";
    const std::string saved = readFile(level);
    ASSERT_FALSE(saved.empty());
    killatcall::failReadOf(getProfileIdByName("Bob") + "/questlevel.lvl", nth);
    resetManager();
    profileManager.loadProfiles();
    killatcall::failReadOf("");
    ASSERT_TRUE(profileManager.profile);
    profileManager.save();
    bool kept = false;
    for (const auto& file : plat::readDir(folderOf("Bob")))
      kept = kept || readFile(folderOf("Bob") + file) == saved;
    EXPECT_TRUE(kept) << "the level is now " << readFile(level).size() << " bytes";
  }
}

// A saved level that a start cannot read for an error of the disk is not a damaged level: it is
// read again before the level starts over from its match, so that one read that fails costs
// nothing; while it cannot be read at all, nothing of the player's is written over in that run (no
// copy aside, no level started over and saved), and the player is told. The next start that can
// read it resumes the level saved.
TEST_F(PlayersSavesTest, ALevelTheDiskCannotReadIsReadAgainAndNeverWrittenOver) {
  const struct {
    const char* name;
    int nth;    // the first read that fails
    int times;  // how many fail (0: every one)
  } cases[] = {
      {"the first read fails", 1, 1}, {"the second read fails", 2, 1}, {"every read fails", 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    threeTournaments();
    bobInALevel();
    const auto saved = filesOf("Bob");
    killatcall::failReadOf(getProfileIdByName("Bob") + "/questlevel.lvl", c.nth, c.times);
    resetManager();
    takePlayerNotices();
    profileManager.loadProfiles();
    ASSERT_TRUE(profileManager.profile);
    const std::string said = notices();
    profileManager.save();  // as after the next pass
    killatcall::failReadOf("");
    if (c.times == 0) {
      EXPECT_NE(said.find("could not be read (Input/output error)"), std::string::npos) << said;
      EXPECT_EQ(differing(saved, filesOf("Bob")), "");
    } else {
      EXPECT_EQ(said, "");
      EXPECT_EQ(filesOf("Bob").size(), saved.size()) << "nothing kept aside";
      EXPECT_EQ(filesOf("Bob")["questlevel.lvl"], saved.at("questlevel.lvl"));
    }
    resetManager();
    profileManager.loadProfiles();
    EXPECT_EQ(notices(), "");
    profileManager.save();
    EXPECT_EQ(filesOf("Bob")["questlevel.lvl"], saved.at("questlevel.lvl"));
  }
}

// A start at which the copy a note puts back cannot be read (an error of the disk, at whichever
// read of it) does not take it for a copy that differs: the step stays in the note for the next
// start, the list is not written over it, and the player is told; choosing that player in the run
// writes nothing over their files. The next start gives the player's game back as it was.
TEST_F(PlayersSavesTest, ACopyTheDiskCannotReadIsPutBackAtTheNextStart) {
  bool told = false;
  for (int nth = 1; nth <= 3; ++nth) {
    SCOPED_TRACE("read " + std::to_string(nth) + " fails");
    threeTournaments();
    bobInALevel();
    const auto bobs = filesOf("Bob");
    // A visit that deletes Bob and makes a new Bob, cut short: its note stays.
    openScreen();
    press("DELETE");
    press("NEW:Bob");
    profileManager.screenOpen = false;
    const std::string index = readFile(profilesDir() + "profiles.dat");
    takePlayerNotices();
    killatcall::failReadOf(getProfileIdByName("Bob") + "/profile.dat.old", nth);
    resetManager();
    profileManager.loadProfiles();
    killatcall::failReadOf("");
    const std::string said = notices();
    if (said.find("could not be put back") != std::string::npos) {
      told = true;
      EXPECT_EQ(readFile(profilesDir() + "profiles.dat"), index);
      EXPECT_TRUE(keepaside::occupied(notePath()));
      // The player chooses Bob and plays on.
      openScreen();
      press("row:Bob");
      press("OK");
      profileManager.screenOpen = false;
      profileManager.save();
    }
    resetManager();
    profileManager.loadProfiles();
    takePlayerNotices();
    EXPECT_EQ(names(profileManager.profiles), (std::vector<std::string>{"Ala", "Bob", "Cid"}));
    EXPECT_EQ(listedMarks(), (std::vector<int>{3, 4, 5}));
    const auto now = filesOf("Bob");
    for (const char* file : {"profile.dat", "questlevel.lvl"}) {
      ASSERT_TRUE(now.count(file)) << file;
      EXPECT_TRUE(now.at(file) == bobs.at(file)) << file << " differs";
    }
  }
  EXPECT_TRUE(told);
}

// A CANCEL that cannot put a copy back (the disk cannot read it) leaves that put for the next
// start, and the player whose folder waits for it is told in the window that their game is not
// saved in this run: what they play on is not saved for the next start to put the older copy back
// over it. After a save and a second start, Bob's level is the one his profile names, whole:
// nothing of his is kept aside as damaged, and he resumes it.
TEST_F(PlayersSavesTest, ACancelThatLeavesAPutOwedHoldsBackThatPlayersSaves) {
  threeTournaments();
  bobInALevel();
  const auto opening = filesOf("Bob");
  openScreen();
  press("RENAME:BOB");
  takePlayerNotices();
  killatcall::failReadOf(getProfileIdByName("Bob") + "/profile.dat.visit", 1, 0);
  press("CANCEL");
  profileManager.screenOpen = false;
  killatcall::failReadOf("");
  const std::string said = notices();
  EXPECT_NE(said.find("could not be put back as it was: profile.dat"), std::string::npos) << said;
  EXPECT_NE(said.find("The game of Bob is not saved in this run"), std::string::npos) << said;
  // Bob plays on, scoring in his level, and the game is saved as after the next pass.
  ASSERT_TRUE(profileManager.profile);
  auto& bob = *profileManager.profile;
  ASSERT_EQ(bob.name, "Bob");
  ASSERT_TRUE(bob.questLevel);
  bob.questLevel->score += 75;
  bob.CUndo = 42;
  profileManager.save();

  resetManager();
  profileManager.loadProfiles();
  const std::string second = notices();
  EXPECT_EQ(second.find("could not be read"), std::string::npos) << second;
  ASSERT_TRUE(profileManager.profile);
  EXPECT_EQ(profileManager.profile->name, "Bob");
  EXPECT_TRUE(profileManager.profile->questLevel);
  EXPECT_EQ(differing(opening, filesOf("Bob")), "");
}

// A rename refused because the player's saves are held back in this run names, in the box the
// player reads, the file that holds them back: a copy left to put back after CANCEL, or a level the
// disk could not read at the start. Every file of the player stays as before the rename.
TEST_F(PlayersSavesTest, ARenameRefusedWhileSavesAreHeldBackNamesTheFile) {
  const struct {
    const char* name;
    bool putOwed;  // else the level cannot be read at the start
    const char* file;
  } cases[] = {{"a level the disk cannot read", false, "questlevel.lvl"},
               {"a put owed after CANCEL", true, "profile.dat"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    threeTournaments();
    bobInALevel();
    if (c.putOwed) {
      openScreen();
      press("RENAME:BOB");
      killatcall::failReadOf(getProfileIdByName("Bob") + "/profile.dat.visit", 1, 0);
      press("CANCEL");
      profileManager.screenOpen = false;
    } else {
      killatcall::failReadOf(getProfileIdByName("Bob") + "/questlevel.lvl", 1, 0);
      resetManager();
      profileManager.loadProfiles();
    }
    killatcall::failReadOf("");
    ASSERT_TRUE(profileManager.profile);
    ASSERT_TRUE(profileManager.profile->savingHeldBack);
    const auto before = filesOf("Bob");
    openScreen();
    takePlayerNotices();
    press("RENAME:bOB");
    const std::string said = notices();
    EXPECT_NE(said.find(std::string("Bob could not be renamed bOB: ") + c.file + " holds back"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("The name stays Bob."), std::string::npos) << said;
    EXPECT_EQ(profileManager.profile->name, "Bob");
    EXPECT_EQ(differing(before, filesOf("Bob")), "");
    press("CANCEL");
    profileManager.screenOpen = false;
  }
}

// A start at which the disk fails a read of a file that it reads takes no read error for damage.
// Failed once, the file is read again, and the start is as one whose reads all went through.
// Failed at every read, the file is left as it is for the next start and the player is told; while
// the list of players, its note, the current player's game or (as the list is made again) a
// player's folder cannot be read, nothing of the players is written in that run. The next start
// that can read it leaves everything as a start whose reads all went through.
TEST_F(PlayersSavesTest, AFileAStartCannotReadIsLeftForTheNextStart) {
  const auto cases = unreadableHomes();
  struct Start {
    std::map<std::string, std::string> files;
    std::vector<std::string> listed;
    std::string current, said;
  };
  // A start, its notices, and a save as after the next pass; the read of `unreadable` fails from
  // the first on, `times` times (0: every one).
  const auto start = [&](const std::string& unreadable, int times) {
    takePlayerNotices();
    killatcall::failReadOf(unreadable, 1, times);
    resetManager();
    profileManager.loadProfiles();
    Start s;
    s.said = notices();
    profileManager.save();
    killatcall::failReadOf("");
    s.files = bytesOnDisk();
    s.listed = names(profileManager.profiles);
    s.current = profileManager.profile ? profileManager.profile->name : "";
    return s;
  };
  const std::string kept = home_ + "/as-left/";
  const auto restore = [&] {
    std::filesystem::remove_all(profilesDir());
    std::filesystem::copy(kept, profilesDir(), std::filesystem::copy_options::recursive);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.home();
    std::filesystem::remove_all(kept);
    std::filesystem::copy(profilesDir(), kept, std::filesystem::copy_options::recursive);
    ASSERT_TRUE(keepaside::occupied(profilesDir() + c.unreadable));
    const Start clean = start("", 1);
    EXPECT_EQ(clean.current, c.current);

    restore();
    const Start once = start(c.unreadable, 1);
    EXPECT_EQ(once.said, clean.said);
    EXPECT_EQ(once.listed, clean.listed);
    EXPECT_EQ(once.current, clean.current);
    EXPECT_EQ(differing(clean.files, once.files), "");

    restore();
    const auto before = bytesOnDisk();
    const Start always = start(c.unreadable, 0);
    EXPECT_NE(always.said.find("could not be read (Input/output error)"), std::string::npos)
        << always.said;
    if (c.holdsBack) {
      EXPECT_EQ(differing(before, always.files), "") << "nothing is written in that run";
    } else {
      EXPECT_EQ(always.files.at(c.unreadable), before.at(c.unreadable));
    }
    const Start next = start("", 1);
    EXPECT_EQ(next.listed, clean.listed);
    EXPECT_EQ(next.current, clean.current);
    EXPECT_EQ(differing(clean.files, next.files), "");
  }
}

// A new spelling of the current player's name refused because the level's file could not be put
// in place for lack of space (the profile file naming the new spelling was written already): every
// file of the player is as before the rename, and the name stays, in the list, in the file, after
// OK and after a start. The same after an earlier new spelling in the same visit.
TEST_F(PlayersSavesTest, ARefusedNewSpellingLeavesEveryFileAsBefore) {
  const struct {
    const char* name;
    std::vector<std::string> before;
    const char* stays;
  } cases[] = {{"the first new spelling", {}, "Bob"},
               {"after an earlier new spelling", {"RENAME:BOB"}, "BOB"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    threeTournaments();
    bobInALevel();
    openScreen();
    for (const auto& what : c.before) press(what);
    const auto before = filesOf("Bob");
    takePlayerNotices();
    killatcall::failRenameOf(getProfileIdByName("Bob") + "/questlevel.lvl.new");
    press("RENAME:bOB");
    killatcall::failRenameOf("");
    const std::string said = notices();
    EXPECT_NE(said.find(std::string("The name stays ") + c.stays + "."), std::string::npos) << said;
    EXPECT_EQ(differing(before, filesOf("Bob")), "");
    EXPECT_EQ(profileManager.profile->name, c.stays);
    press("OK");
    profileManager.screenOpen = false;
    EXPECT_EQ(storedProfileName(folderOf("Bob") + "profile.dat"), c.stays);
    EXPECT_EQ(indexNames(), (std::vector<std::string>{"Ala", c.stays, "Cid"}));
    resetManager();
    profileManager.loadProfiles();
    ASSERT_TRUE(profileManager.profile);
    EXPECT_EQ(profileManager.profile->name, c.stays);
    EXPECT_EQ(storedProfileName(folderOf("Bob") + "profile.dat"), c.stays);
  }
}

// A rename of the current player whose new files cannot be written is refused with one box,
// naming the file that failed (the profile, its level, or the level's staging file), never the
// save's own box about the refused name.
TEST_F(PlayersSavesTest, ARefusedRenameNamesTheFileThatFailed) {
  for (const char* blocked : {"profile.dat", "questlevel.lvl.new", "questlevel.lvl"}) {
    SCOPED_TRACE(blocked);
    threePlayers();
    profileManager.profile->questLevel = std::make_shared<TLevel>();
    profileManager.save();
    std::filesystem::create_directories(folderOf("Zed") + blocked);
    openScreen();
    takePlayerNotices();
    plat::headless::clearMessages();
    plat::headless::setScript({typed(1, "\b\b\bZed\r")});
    profileManager.goRENAME();
    const auto said = takePlayerNotices();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(std::string(blocked) + " in Zed's folder could not be written"),
              std::string::npos)
        << said[0];
    EXPECT_TRUE(plat::headless::messages().empty());
    EXPECT_EQ(profileManager.profile->name, "Bob");
    profileManager.goCANCEL();
    profileManager.screenOpen = false;
  }
}

// A list of players that cannot be read (a file there, not a list) is copied aside before the
// list made again from the folders is written over it, never over an earlier copy, and the
// player's message names the copy. A copy that cannot be made whole (none, or half of one, for
// lack of space) leaves every file as it was in that run, the player told; the next start that
// can copy it does.
TEST_F(PlayersSavesTest, AListThatCannotBeReadIsKeptAsideBeforeItIsMadeAgain) {
  const std::string index = profilesDir() + "profiles.dat";
  const std::string damaged = "this is not { a list";
  const auto start = [&] {
    takePlayerNotices();
    resetManager();
    profileManager.loadProfiles();
    profileManager.save();
    return notices();
  };
  for (const bool earlierCopy : {false, true}) {
    SCOPED_TRACE(earlierCopy ? "after an earlier copy" : "the first copy");
    threePlayers();
    profileManager.save();
    std::ofstream(index, std::ios::binary) << damaged;
    if (earlierCopy) std::ofstream(index + ".damaged") << "an earlier copy";
    const std::string said = start();
    const std::string copy = index + (earlierCopy ? ".damaged-2" : ".damaged");
    EXPECT_EQ(readFile(copy), damaged);
    if (earlierCopy) {
      EXPECT_EQ(readFile(index + ".damaged"), "an earlier copy");
    }
    EXPECT_NE(said.find("The list of players could not be read"), std::string::npos) << said;
    EXPECT_NE(said.find("kept as " + plat::stripDir(copy)), std::string::npos) << said;
    EXPECT_EQ(indexNames(), (std::vector<std::string>{"Ala", "Bob", "Cid"}));
  }

  for (const bool half : {false, true}) {
    SCOPED_TRACE(half ? "half a copy written" : "nothing written");
    threePlayers();
    profileManager.save();
    std::ofstream(index, std::ios::binary) << damaged;
    const auto before = bytesOnDisk();
    keepaside::setFileOps(
        [half](const std::string& from, const std::string& to, std::error_code& ec) {
          if (half) std::ofstream(to, std::ios::binary) << readFile(from).substr(0, 4);
          ec = std::make_error_code(std::errc::no_space_on_device);
          return false;
        },
        nullptr);
    const std::string said = start();
    keepaside::setFileOps(nullptr, nullptr);
    EXPECT_EQ(differing(before, bytesOnDisk()), "") << "nothing is written in that run";
    EXPECT_NE(said.find("profiles.dat could not be kept aside (No space left on device)"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("Nothing is saved in this run"), std::string::npos) << said;
    EXPECT_EQ(names(profileManager.profiles), (std::vector<std::string>{"Ala", "Bob", "Cid"}));

    const std::string next = start();
    EXPECT_EQ(readFile(index + ".damaged"), damaged);
    EXPECT_NE(next.find("kept as profiles.dat.damaged"), std::string::npos) << next;
    EXPECT_EQ(indexNames(), (std::vector<std::string>{"Ala", "Bob", "Cid"}));
  }
}

// OK whose list of players cannot be written says so; the next start that can write it lists the
// players as OK left them.
TEST_F(PlayersSavesTest, AListThatCannotBeSavedIsSaid) {
  threePlayers();
  openScreen();
  takePlayerNotices();
  const std::string index = profilesDir() + "profiles.dat";
  killatcall::refuseRenamesOf(index);
  profileManager.clicked = row("Ala");
  plat::headless::setScript({at(2, EventKind::Key, plat::key::Enter)});
  profileManager.goDELETE();
  profileManager.goOK();
  profileManager.screenOpen = false;
  const auto said = takePlayerNotices();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(
      said[0].find("The list of players could not be saved: profiles.dat could not be written"),
      std::string::npos)
      << said[0];
  EXPECT_EQ(indexNames(), (std::vector<std::string>{"Ala", "Bob", "Cid"}));

  killatcall::refuseRenamesOf("");
  resetManager();
  profileManager.loadProfiles();
  EXPECT_EQ(names(profileManager.profiles), (std::vector<std::string>{"Bob", "Cid"}));
  EXPECT_EQ(indexNames(), (std::vector<std::string>{"Bob", "Cid"}));
}

// A change whose note cannot be written is not made: the files, the list and the current player
// stay as they were, the player is told in a box which file could not be written, and CANCEL
// then leaves everything as at opening.
TEST_F(PlayersSavesTest, AChangeWhoseNoteCannotBeWrittenIsNotMade) {
  const struct {
    const char* name;
    std::vector<std::string> clicks;  // the last is the change refused
    const char* said;
  } cases[] = {
      {"new", {"NEW:Dan"}, "Dan could not be made a new player: journal.dat could not be written"},
      {"rename current", {"RENAME:Zed"}, "Bob could not be renamed Zed: journal.dat could not be"},
      {"rename other",
       {"row:Ala", "RENAME:Zed"},
       "Ala could not be renamed Zed: journal.dat could"},
      {"new spelling", {"RENAME:BOB"}, "Bob could not be renamed BOB: journal.dat could not be"},
      {"delete current", {"DELETE"}, "Bob could not be deleted: journal.dat could not be written"},
      {"ok after a new player", {"NEW:Dan", "OK"}, "could not be saved: journal.dat could not be"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    threePlayers();
    profileManager.save();
    const auto opening = bytesOnDisk();
    openScreen();
    for (size_t k = 0; k + 1 < c.clicks.size(); ++k) press(c.clicks[k]);
    const auto before = bytesOnDisk();
    const auto list = names(profileManager._profilesList);
    const std::string current = profileManager.profile->name;
    takePlayerNotices();
    killatcall::refuseRenamesOf("journal.dat.tmp-");
    press(c.clicks.back());
    killatcall::refuseRenamesOf("");
    const auto said = takePlayerNotices();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(c.said), std::string::npos) << said[0];
    EXPECT_EQ(bytesOnDisk(), before);
    EXPECT_EQ(names(profileManager._profilesList), list);
    EXPECT_EQ(profileManager.profile->name, current);
    EXPECT_NE(profileManager.dAlpha, 0) << "the screen stays open";
    profileManager.goCANCEL();
    profileManager.screenOpen = false;
    EXPECT_EQ(bytesOnDisk(), opening);
    EXPECT_EQ(profileManager.profile->name, "Bob");
  }
}

// A disk that fills during a visit (and has room again later): whatever the visit and its close
// leave, the game's next save is what the next start finds. A note of the visit is never carried
// out over it (a note OK could not replace used to take back a new or renamed player saved since).
// OK refused for want of room is tried again once there is room.
TEST_F(PlayersSavesTest, WhatIsSavedAfterAVisitOnAFullDiskIsWhatTheNextStartFinds) {
  const struct {
    const char* name;
    std::vector<std::string> steps;  // "full": the disk fills here
    std::vector<std::string> listed;
    const char* current;
  } cases[] = {
      {"new, full at OK", {"NEW:Dan", "full", "OK"}, {"Ala", "Bob", "Cid", "Dan"}, "Dan"},
      {"rename current, full at OK", {"RENAME:Bert", "full", "OK"}, {"Ala", "Bert", "Cid"}, "Bert"},
      {"rename other, full at OK",
       {"row:Ala", "RENAME:Alma", "row:Bob", "full", "OK"},
       {"Alma", "Bob", "Cid"},
       "Bob"},
      {"full before new", {"full", "NEW:Dan", "OK"}, {"Ala", "Bob", "Cid"}, "Bob"},
      {"new, full at CANCEL", {"NEW:Dan", "full", "CANCEL"}, {"Ala", "Bob", "Cid"}, "Bob"},
      {"delete current, full at CANCEL",
       {"DELETE", "full", "CANCEL"},
       {"Ala", "Bob", "Cid"},
       "Ala"},
      {"delete current, full at OK", {"DELETE", "full", "OK"}, {"Ala", "Cid"}, "Ala"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    threePlayers();
    profileManager.save();
    openScreen();
    for (const auto& step : c.steps) step == "full" ? fullDisk(true) : press(step);
    fullDisk(false);
    // The player, told that OK could not save, presses it again.
    if (profileManager.dAlpha != 0) profileManager.goOK();
    profileManager.screenOpen = false;
    takePlayerNotices();
    ASSERT_TRUE(profileManager.profile);
    profileManager.profile->CUndo = 42;
    profileManager.save();  // as after the next pass of the game
    EXPECT_EQ(names(profileManager.profiles), c.listed);
    EXPECT_EQ(profileManager.profile->name, c.current);

    resetManager();
    profileManager.loadProfiles();
    EXPECT_EQ(names(profileManager.profiles), c.listed);
    ASSERT_TRUE(profileManager.profile);
    EXPECT_EQ(profileManager.profile->name, c.current);
    EXPECT_EQ(profileManager.profile->CUndo, 42);
    EXPECT_FALSE(keepaside::occupied(notePath()));
  }
}

// A close whose list of players cannot be written keeps its note; while the note is owed, each
// save first makes it say what is saved, and a save that cannot do so is not made (said once).
TEST_F(PlayersSavesTest, NoSaveIsMadeThatAnOwedNoteCouldTakeBack) {
  threePlayers();
  profileManager.save();
  openScreen();
  press("NEW:Dan");
  fullDisk(true);
  press("CANCEL");
  profileManager.screenOpen = false;
  takePlayerNotices();
  EXPECT_TRUE(keepaside::occupied(notePath())) << "the note is kept";
  profileManager.profile->CUndo = 42;
  profileManager.save();
  profileManager.save();
  const auto said = takePlayerNotices();
  ASSERT_EQ(said.size(), 1u) << "said once";
  EXPECT_NE(said[0].find("The game could not be saved: journal.dat could not be written"),
            std::string::npos)
      << said[0];
  fullDisk(false);
  killatcall::refuseRenamesOf("profiles.dat.tmp-");  // only the index
  profileManager.save();
  EXPECT_EQ(storedProfileName(folderOf("Bob") + "profile.dat"), "Bob");
  EXPECT_EQ(loadProfile(*profileManager.getProfileData(getProfileIdByName("Bob")))->CUndo, 42)
      << "saved under a note that says so";
  killatcall::refuseRenamesOf("");
  resetManager();
  profileManager.loadProfiles();
  EXPECT_EQ(names(profileManager.profiles), (std::vector<std::string>{"Ala", "Bob", "Cid"}));
  ASSERT_TRUE(profileManager.profile);
  EXPECT_EQ(profileManager.profile->CUndo, 42);
  EXPECT_FALSE(std::filesystem::exists(folderOf("Dan")));
  EXPECT_FALSE(keepaside::occupied(notePath()));
}

// A game cut short in OK's commit, then a start on a full disk, then a start with room: the start
// that cannot write the list keeps the note and goes on with the list it names, and the next one
// finishes it. Each start finds the visit as CANCEL or as OK leaves it, every player with their
// own game (a start that dropped the note used to lose a renamed player's listing).
TEST_F(PlayersSavesTest, AStartThatCannotWriteTheListKeepsTheNote) {
  const struct {
    const char* name;
    std::vector<std::string> clicks;
    std::vector<std::string> okIndex;
    const char* okCurrent;
  } cases[] = {
      {"rename current", {"RENAME:Bert"}, {"Ala", "Bert", "Cid"}, "Bert"},
      {"rename other", {"row:Ala", "RENAME:Alma", "row:Bob"}, {"Alma", "Bob", "Cid"}, "Bob"},
      {"new", {"NEW:Dan"}, {"Ala", "Bob", "Cid", "Dan"}, "Dan"},
      {"delete current", {"DELETE"}, {"Ala", "Cid"}, "Ala"},
  };
  const std::map<std::string, int> marks = {{"Ala", 3},  {"Alma", 3}, {"Bob", 4},
                                            {"Bert", 4}, {"Cid", 5},  {"Dan", 1}};
  for (const auto& c : cases) {
    bool finished = false;
    for (int n = 1; !finished; ++n) {
      SCOPED_TRACE(std::string(c.name) + ", killed at rename " + std::to_string(n));
      ASSERT_LT(n, 100);
      threePlayers();
      profileManager.save();
      const auto ended = killatcall::play(n, [&] { visitQuickly(c.clicks, "", true); });
      ASSERT_NE(ended, killatcall::Ended::Otherwise);
      finished = ended == killatcall::Ended::Finished;
      plat::removeStaleTempFiles(profilesDir());
      std::vector<std::vector<std::string>> lists;
      std::vector<std::string> currents;
      for (const bool full : {true, false}) {
        fullDisk(full);
        resetManager();
        profileManager.loadProfiles();
        fullDisk(false);
        takePlayerNotices();
        lists.push_back(names(profileManager.profiles));
        ASSERT_TRUE(profileManager.profile);
        currents.push_back(profileManager.profile->name);
        for (const auto& entry : profileManager.profiles) {
          auto loaded = loadProfile(*entry);
          ASSERT_TRUE(loaded) << entry->name;
          EXPECT_EQ(loaded->CUndo, marks.at(entry->name)) << entry->name;
        }
      }
      EXPECT_EQ(lists[0], lists[1]) << "the start on a full disk goes on with the noted list";
      EXPECT_EQ(currents[0], currents[1]);
      const bool asCancelled = lists[1] == std::vector<std::string>{"Ala", "Bob", "Cid"};
      const bool asCommitted = lists[1] == c.okIndex && currents[1] == c.okCurrent;
      EXPECT_TRUE(asCancelled || asCommitted);
      EXPECT_FALSE(keepaside::occupied(notePath()));
    }
  }
}

// A note the game cannot read is kept aside and said once; one that cannot be kept aside is said
// at each start and never written over: the list of players is not changed while it is there.
TEST_F(PlayersSavesTest, ANoteThatCannotBeReadIsSaidOnce) {
  threePlayers();
  profileManager.save();
  const std::string garbage = "journal { this is not a note";
  std::ofstream(notePath()) << garbage;
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    resetManager();
    profileManager.loadProfiles();
    const auto said = takePlayerNotices();
    EXPECT_EQ(said.size(), start == 1 ? 1u : 0u);
    if (!said.empty()) {
      EXPECT_NE(said[0].find("(journal.dat) could not be read. It is kept as journal.dat.damaged"),
                std::string::npos)
          << said[0];
    }
    EXPECT_FALSE(keepaside::occupied(notePath()));
    EXPECT_EQ(readFile(notePath() + ".damaged"), garbage);
    EXPECT_EQ(names(profileManager.profiles), (std::vector<std::string>{"Ala", "Bob", "Cid"}));
  }

  std::filesystem::rename(notePath() + ".damaged", notePath());
  killatcall::refuseRenamesOf("journal.dat");
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("cannot be kept aside, start " + std::to_string(start));
    resetManager();
    profileManager.loadProfiles();
    const auto said = takePlayerNotices();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("could not be kept aside (Permission denied)"), std::string::npos)
        << said[0];
  }
  killatcall::refuseRenamesOf("");
  openScreen();
  press("NEW:Dan");
  press("OK");
  EXPECT_EQ(readFile(notePath()), garbage);
  EXPECT_EQ(names(profileManager.profiles), (std::vector<std::string>{"Ala", "Bob", "Cid"}));
  // Dealt with: the next start changes lists again.
  press("CANCEL");
  profileManager.screenOpen = false;
  std::filesystem::remove(notePath());
  resetManager();
  profileManager.loadProfiles();
  takePlayerNotices();
}

// A new or renamed player the visit took back leaves no folder and no copy behind: the name made
// again later starts fresh without a word of an earlier game.
TEST_F(PlayersSavesTest, CancelLeavesNothingOfANewOrRenamedPlayer) {
  const struct {
    const char* name;
    std::vector<std::string> clicks;
    const char* typed;
  } cases[] = {{"new", {"NEW"}, "Dora\r"},
               {"rename current", {"RENAME"}, "\b\b\bDora\r"},
               {"rename other", {"row:Ala", "RENAME"}, "\b\b\bDora\r"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    threePlayers();
    const auto before = filesOnDisk();
    playVisit(c.clicks, c.typed, "CANCEL");
    EXPECT_EQ(filesOnDisk(), before);
    EXPECT_FALSE(std::filesystem::exists(folderOf("Dora")));
    takePlayerNotices();
    playVisit({"NEW"}, "Dora\r", "OK");
    EXPECT_TRUE(takePlayerNotices().empty());
    EXPECT_EQ(indexNames(), (std::vector<std::string>{"Ala", "Bob", "Cid", "Dora"}));
  }
}

// The menu's greeting behind the screen follows the current player at once: a new name, a new
// player, or the player current after a deletion.
TEST_F(PlayersSavesTest, TheGreetingFollowsTheCurrentPlayer) {
  threePlayers();
  const auto greeting = [] { return mainMenu.Gui->getItemAs<TButton>("manager")->_txt; };
  openScreen();
  ASSERT_EQ(greeting(), "Hello, Bob!");
  plat::headless::setScript({typed(1, "\b\b\bRobert\r")});
  profileManager.goRENAME();
  EXPECT_EQ(greeting(), "Hello, Robert!");
  plat::headless::setScript({typed(1, "Dora\r")});
  profileManager.goNEW();
  EXPECT_EQ(greeting(), "Hello, Dora!");
  plat::headless::setScript({at(2, EventKind::Key, plat::key::Enter)});
  profileManager.goDELETE();
  EXPECT_EQ(greeting(), "Hello, Ala!") << "the first row is current after the deletion";
}

// An Enter pressed on the screen is not taken by the name entry that opens next: the rename
// waits for the name typed there.
TEST_F(PlayersSavesTest, AnEnterOnTheScreenDoesNotConfirmTheNextEntry) {
  threePlayers();
  playVisit({"Enter", "RENAME"}, "\b\b\bRobert\r", "OK");
  EXPECT_EQ(indexNames(), (std::vector<std::string>{"Ala", "Robert", "Cid"}));
}

// ---------------------------------------------------------------- a kill at any step

// The walk over every step of a visit: a kill before each of its renames (or each of its calls
// that change a file), then a fresh start from what is on disk. Each player the visit did not
// delete is listed once with their own game, the current player is the one current before the visit
// or the one the visit made current, and a visit that ran to its end leaves what OK keeps or CANCEL
// gives back.
TEST_F(PlayersSavesTest, AKillAtAnyStepLosesNoPlayer) {
  const struct {
    const char* name;
    std::vector<std::string> clicks;
    const char* typed;
    std::vector<int> kept;  // the marks every start must list (the players not deleted)
    int madeCurrent;        // the mark of the game the visit makes current
    std::vector<std::string> okIndex;
    const char* cancelCurrent = "Bob";  // current after CANCEL: a deletion's choice stays
  } cases[] = {
      {"new", {"NEW"}, "Dora\r", {3, 4, 5}, 1, {"Ala", "Bob", "Cid", "Dora"}},
      {"rename current", {"RENAME"}, "\b\b\bRobert\r", {3, 4, 5}, 4, {"Ala", "Robert", "Cid"}},
      {"rename other",
       {"row:Ala", "RENAME", "row:Bob"},
       "\b\b\bAlicja\r",
       {3, 4, 5},
       4,
       {"Alicja", "Bob", "Cid"}},
      {"delete current", {"DELETE"}, "", {3, 5}, 3, {"Ala", "Cid"}, "Ala"},
      {"delete other", {"row:Ala", "DELETE"}, "", {4, 5}, 4, {"Bob", "Cid"}},
      {"rename current onto the deleted",
       {"row:Ala", "DELETE", "RENAME"},
       "\b\b\bAla\r",
       {4, 5},
       4,
       {"Ala", "Cid"}},
      {"rename other onto the deleted",
       {"row:Ala", "DELETE", "row:Cid", "RENAME", "row:Bob"},
       "\b\b\bAla\r",
       {4, 5},
       4,
       {"Bob", "Ala"}},
      {"new onto the deleted",
       {"row:Ala", "DELETE", "NEW"},
       "Ala\r",
       {4, 5},
       1,
       {"Bob", "Cid", "Ala"}},
      {"delete current, rename onto it",
       {"DELETE", "RENAME"},
       "\b\b\bBob\r",
       {3, 5},
       3,
       {"Bob", "Cid"},
       "Ala"},
      {"rename current, new under its name",
       {"RENAME:Zed", "NEW:Bob"},
       "",
       {3, 4, 5},
       1,
       {"Ala", "Zed", "Cid", "Bob"}},
      {"rename current, rename another onto its name",
       {"RENAME:Zed", "row:Ala", "RENAME:Bob", "row:Zed"},
       "",
       {3, 4, 5},
       4,
       {"Bob", "Zed", "Cid"}},
      {"a new spelling of the current name, then another name",
       {"RENAME:BOB", "RENAME:Zed"},
       "",
       {3, 4, 5},
       4,
       {"Ala", "Zed", "Cid"}},
      {"a new spelling of another name",
       {"row:Cid", "RENAME:CID", "row:Bob"},
       "",
       {3, 4, 5},
       4,
       {"Ala", "Bob", "CID"}},
      {"the current name given back in another spelling",
       {"RENAME:Zed", "RENAME:BOB"},
       "",
       {3, 4, 5},
       4,
       {"Ala", "BOB", "Cid"}},
      {"another name given back in another spelling",
       {"row:Ala", "RENAME:Zed", "RENAME:ALA", "row:Bob"},
       "",
       {3, 4, 5},
       4,
       {"ALA", "Bob", "Cid"}},
      {"delete another, new under its name, rename it back",
       {"row:Cid", "DELETE", "NEW:Cid", "RENAME:Dee"},
       "",
       {3, 4},
       1,
       {"Ala", "Bob", "Dee"}},
  };
  // Each rename in the suite; each call that changes a file (many minutes) when
  // VANTORRA_PLAYERS_KILL_CALLS=every, as tools/players-walk.sh runs it.
  const char* every = std::getenv("VANTORRA_PLAYERS_KILL_CALLS");
  killatcall::watch(profilesDir(), every && std::string(every) == "every" ? killatcall::kEveryCall
                                                                          : killatcall::kRename);
  for (const auto& c : cases) {
    for (const char* close : {"OK", "CANCEL"}) {
      const bool ok = std::string(close) == "OK";
      bool finished = false;
      for (int n = 1; !finished; ++n) {
        SCOPED_TRACE(std::string(c.name) + ", " + close + ", killed at call " + std::to_string(n));
        ASSERT_LT(n, 1000);
        threePlayers();
        profileManager.save();
        const auto before = bytesOnDisk();
        const auto ended = killatcall::play(n, [&] { visitQuickly(c.clicks, c.typed, ok); });
        ASSERT_NE(ended, killatcall::Ended::Otherwise);
        finished = ended == killatcall::Ended::Finished;

        // A start: what a kill left of a file half written goes, then the players are read.
        plat::removeStaleTempFiles(profilesDir());
        resetManager();
        profileManager.loadProfiles();
        takePlayerNotices();
        auto marks = listedMarks();
        std::sort(marks.begin(), marks.end());
        EXPECT_EQ(std::adjacent_find(marks.begin(), marks.end()), marks.end()) << "listed twice";
        for (const int mark : c.kept)
          EXPECT_TRUE(std::binary_search(marks.begin(), marks.end(), mark)) << "lost " << mark;
        ASSERT_TRUE(profileManager.profile);
        const int current = profileManager.profile->CUndo;
        EXPECT_TRUE(current == 4 || current == c.madeCurrent) << "current " << current;
        // Cut short anywhere, the visit is, after one start, as CANCEL leaves it (all given back,
        // nothing left behind, the player a deletion made current current) or, once OK has begun
        // to commit it, as OK leaves it. Cut short before the deletion, CANCEL leaves Bob current.
        const auto asCancelledWith = [&](const std::string& who) {
          return bytesOnDisk() == namingCurrent(before, who) &&
                 profileManager.profile->name == who &&
                 names(profileManager.profiles) == std::vector<std::string>{"Ala", "Bob", "Cid"};
        };
        const bool asCancelled = asCancelledWith(c.cancelCurrent);
        // Committed, the visit's own copies are gone with its note.
        const auto files = filesOnDisk();
        const bool copyLeft = std::any_of(files.begin(), files.end(), [](const std::string& f) {
          return f.find(".visit") != std::string::npos;
        });
        const bool asCommitted = ok && names(profileManager.profiles) == c.okIndex &&
                                 current == c.madeCurrent &&
                                 !keepaside::occupied(profilesDir() + "journal.dat") && !copyLeft;
        EXPECT_TRUE(asCancelled || asCancelledWith("Bob") || asCommitted);
        if (finished) {
          EXPECT_TRUE(ok ? asCommitted : asCancelled);
        }
      }
    }
  }
}

// A run held back (the note cannot be read) keeps nothing aside: the current player's tournament
// that cannot be put together again, or a level that cannot be read, is dropped or started over
// for that run only, with a word, and every start that still cannot read the note finds the
// player's folder as it was, without a `.damaged` copy more. The first start that can read it
// keeps the files aside once.
TEST_F(PlayersSavesTest, ARunHeldBackKeepsNothingAside) {
  const struct {
    const char* name;
    std::function<void(const std::string& folder)> spoil;
  } cases[] = {
      {"a tournament its flags do not name",
       [](const std::string& folder) {
         std::string text = readFile(folder + "profile.dat");
         const std::string flag = "questLevel = 0";
         ASSERT_NE(text.find(flag), std::string::npos) << text;
         text.erase(text.find(flag), flag.size());
         std::ofstream(folder + "profile.dat") << text;
       }},
      {"a level that cannot be read",
       [](const std::string& folder) {
         std::ofstream(folder + "questlevel.lvl") << "this is not { a level";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    threeTournaments();
    profileManager.save();
    if (std::string(c.name).find("level") != std::string::npos) bobInALevel();
    c.spoil(folderOf("Bob"));
    std::ofstream(notePath()) << "journal {\n\tindex = 0\n}\n";
    const auto before = bytesOnDisk();
    for (int start = 1; start <= 2; ++start) {
      SCOPED_TRACE("start " + std::to_string(start));
      takePlayerNotices();
      killatcall::failReadOf("journal.dat", 1, 0);
      resetManager();
      profileManager.loadProfiles();
      profileManager.save();  // as after the next pass
      killatcall::failReadOf("");
      const std::string said = notices();
      ASSERT_TRUE(profileManager.profile) << said;
      EXPECT_NE(said.find("Nothing is saved in this run."), std::string::npos) << said;
      EXPECT_EQ(said.find(" kept as they were"), std::string::npos) << said;
      EXPECT_EQ(differing(before, bytesOnDisk()), "");
    }
    takePlayerNotices();
    resetManager();
    profileManager.loadProfiles();
    EXPECT_NE(notices().find(" kept as they were"), std::string::npos);
    EXPECT_TRUE(keepaside::occupied(folderOf("Bob") + "profile.dat.damaged"));
    EXPECT_FALSE(keepaside::occupied(folderOf("Bob") + "profile.dat.damaged-2"));
  }
}

// A folder is made by the first write into it, and by nothing else: reading a list that names a
// player whose folder is gone leaves that player out and makes no folder, and the main menu's name
// entry in a run held back (the list cannot be read) gives a player for that run alone, writing
// nothing, an empty folder included. The next start finds the players as before.
TEST_F(PlayersSavesTest, OnlyAWriteMakesAPlayersFolder) {
  const struct {
    const char* name;
    std::function<void()> start;
    const char* player;  // whose folder must not be made
    std::vector<std::string> listed;
  } cases[] = {
      {"a listed player whose folder is gone",
       [this] {
         std::filesystem::remove_all(folderOf("Cid"));
         profileManager.loadProfiles();
       },
       "Cid",
       {"Ala", "Bob"}},
      {"the name entry in a run held back by the list",
       [] {
         killatcall::failReadOf("profiles.dat", 1, 0);
         profileManager.loadProfiles();
         ASSERT_FALSE(profileManager.profile);
         plat::headless::setScript({typed(1, "Zed\r")});
         profileManager.createNewProfile();
         ASSERT_TRUE(profileManager.profile);
         EXPECT_EQ(profileManager.profile->name, "Zed");
         profileManager.save();  // as after the next pass
         killatcall::failReadOf("");
       },
       "Zed",
       {"Ala", "Bob", "Cid"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    threePlayers();
    profileManager.save();
    resetManager();
    const auto before = bytesOnDisk();
    c.start();
    EXPECT_FALSE(keepaside::occupied(folderOf(c.player)));
    if (std::string(c.player) == "Zed") {
      EXPECT_EQ(differing(before, bytesOnDisk()), "");
    }
    takePlayerNotices();
    resetManager();
    profileManager.loadProfiles();
    EXPECT_EQ(names(profileManager.profiles), c.listed);
    EXPECT_FALSE(keepaside::occupied(folderOf(c.player)));
  }
}

// OK whose note cannot be written says that OK can be tried again only when it can succeed: in a
// run that writes nothing (the list cannot be read) or while a note that cannot be read blocks the
// list, no later OK saves anything, and the player is told so.
TEST_F(PlayersSavesTest, OkSaysWhenItCannotSucceedInTheRun) {
  const struct {
    const char* name;
    std::function<void()> start;
    bool again;         // OK can be tried again
    const char* cause;  // what OK says of why
  } cases[] = {
      {"the list cannot be read",
       [] {
         killatcall::failReadOf("profiles.dat", 1, 0);
         profileManager.loadProfiles();
         killatcall::failReadOf("");
       },
       false, "nothing is saved in this run (profiles.dat could not be read: Input/output error)"},
      {"a note that cannot be read nor kept aside",
       [&] {
         std::ofstream(notePath()) << "this is not { a note";
         killatcall::refuseRenamesOf("journal.dat");
         profileManager.loadProfiles();
         killatcall::refuseRenamesOf("");
       },
       false, "journal.dat could not be read, nor kept aside ("},
      {"the disk is full",
       [] {
         profileManager.loadProfiles();
         fullDisk(true);
       },
       true, "journal.dat could not be written"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    threePlayers();
    profileManager.save();
    resetManager();
    c.start();
    openScreen();
    takePlayerNotices();
    for (int ok = 1; ok <= 2; ++ok) {
      press("OK");
      const std::string said = notices();
      EXPECT_NE(said.find("The changes could not be saved: " + std::string(c.cause)),
                std::string::npos)
          << said;
      EXPECT_EQ(said.find("OK can be tried again") != std::string::npos, c.again) << said;
      EXPECT_EQ(said.find("no change of the players can be saved in this run") != std::string::npos,
                !c.again)
          << said;
    }
    fullDisk(false);
    profileManager.screenOpen = false;
  }
}

// A file a start may not read (its permissions) is no damage, as one the disk cannot read, and
// the player is told the cause the system gives, never that the disk gave an error.
TEST_F(PlayersSavesTest, AFileTheGameMayNotReadIsToldByItsCause) {
  auto cases = unreadableHomes();
  cases.push_back({"the current player's level",
                   [this] {
                     threeTournaments();
                     bobInALevel();
                   },
                   getProfileIdByName("Bob") + "/questlevel.lvl", false, "Bob"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.home();
    takePlayerNotices();
    killatcall::failReadOf(c.unreadable, 1, 0, EACCES);
    resetManager();
    profileManager.loadProfiles();
    killatcall::failReadOf("");
    const std::string said = notices();
    EXPECT_NE(said.find(" could not be read (Permission denied)."), std::string::npos) << said;
    EXPECT_EQ(said.find("disk"), std::string::npos) << said;
  }
}

// A removal that fails (for any error) stays owed in the note, and a later start finishes it: the
// profile of a player made in a visit that CANCEL takes back (the folder goes with it), and the
// visit's own copy that OK removes. Until then the player is not listed, and nothing else
// changes.
TEST_F(PlayersSavesTest, ARemovalThatFailsIsFinishedByALaterStart) {
  const std::string dan = getProfileIdByName("Dan") + "/";
  const struct {
    const char* name;
    std::vector<std::string> clicks;
    bool ok;
    std::string unremovable;  // the file whose removal fails, below the players' folder
    std::string gone;         // what the later start removes
  } cases[] = {
      {"CANCEL of a new player", {"NEW:Dan"}, false, dan + "profile.dat", dan},
      {"OK of a new spelling",
       {"row:Ala", "RENAME:ALA"},
       true,
       getProfileIdByName("Ala") + "/profile.dat.visit",
       getProfileIdByName("Ala") + "/profile.dat.visit"},
  };
  for (const auto& c : cases) {
    for (const int error : {EIO, EACCES}) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::strerror(error));
      threePlayers();
      killatcall::failRemovalOf(c.unremovable, error, 0);
      visitQuickly(c.clicks, "", c.ok);
      killatcall::failRemovalOf("");
      ASSERT_TRUE(keepaside::occupied(profilesDir() + c.unremovable));
      const std::vector<std::string> listed = names(profileManager.profiles);
      const auto before = bytesOnDisk();
      takePlayerNotices();
      resetManager();
      profileManager.loadProfiles();
      EXPECT_EQ(notices(), "");
      EXPECT_FALSE(keepaside::occupied(profilesDir() + c.gone));
      EXPECT_FALSE(keepaside::occupied(notePath())) << readFile(notePath());
      EXPECT_EQ(names(profileManager.profiles), listed);
      auto expected = before;
      std::erase_if(expected, [&](const auto& item) {
        return item.first.rfind(c.gone, 0) == 0 || item.first == "journal.dat";
      });
      auto now = bytesOnDisk();
      now.erase("profiles.dat");
      expected.erase("profiles.dat");
      EXPECT_EQ(differing(expected, now), "");
    }
  }
}

// A removal owed in the folder of a player taken back waits while the list cannot be read: the
// list made again from the folders does not take that player up, and the first start that can
// read the list finishes the removal.
TEST_F(PlayersSavesTest, ARemovalOwedWaitsForAListThatCanBeRead) {
  threePlayers();
  killatcall::failRemovalOf(getProfileIdByName("Dan") + "/profile.dat", EIO, 0);
  visitQuickly({"NEW:Dan"}, "", false);
  killatcall::failRemovalOf("");
  ASSERT_TRUE(keepaside::occupied(folderOf("Dan") + "profile.dat"));
  std::ofstream(profilesDir() + "profiles.dat") << "this is not { a list";
  resetManager();
  profileManager.loadProfiles();
  EXPECT_EQ(names(profileManager.profiles), (std::vector<std::string>{"Ala", "Bob", "Cid"}));
  EXPECT_TRUE(keepaside::occupied(folderOf("Dan") + "profile.dat"));
  resetManager();
  profileManager.loadProfiles();
  EXPECT_EQ(names(profileManager.profiles), (std::vector<std::string>{"Ala", "Bob", "Cid"}));
  EXPECT_FALSE(keepaside::occupied(folderOf("Dan")));
  EXPECT_FALSE(keepaside::occupied(notePath()));
}

// A player who takes a folder that a removal is still owed in keeps the game written there: the
// removal is done first, and what it still cannot remove is kept aside, as an earlier player's
// files are; the note no longer owes it (a start after a game cut short before the list named the
// new player would remove their game). Made on the Players screen, or by the main menu's name
// entry.
TEST_F(PlayersSavesTest, ANewPlayerInAFolderARemovalIsOwedInKeepsTheirGame) {
  for (const bool onScreen : {true, false}) {
    for (const bool stillFails : {false, true}) {
      SCOPED_TRACE(
          std::string(onScreen ? "on the Players screen" : "by the main menu's name entry") +
          (stillFails ? ", the removal still fails" : ", the removal can be done"));
      threePlayers();
      killatcall::failRemovalOf(getProfileIdByName("Dan") + "/profile.dat", EIO, 0);
      visitQuickly({"NEW:Dan"}, "", false);
      if (!stillFails) killatcall::failRemovalOf("");
      ASSERT_TRUE(keepaside::occupied(folderOf("Dan") + "profile.dat"));
      // Cut short before the list names Dan: it cannot be written.
      killatcall::refuseRenamesOf("profiles.dat");
      if (onScreen) {
        visitQuickly({"NEW:Dan"}, "", true);
      } else {
        plat::headless::setScript({typed(1, "Dan\r")});
        profileManager.createNewProfile();
      }
      killatcall::refuseRenamesOf("");
      killatcall::failRemovalOf("");
      ASSERT_TRUE(profileManager.profile);
      ASSERT_EQ(profileManager.profile->name, "Dan");
      resetManager();
      profileManager.loadProfiles();
      EXPECT_EQ(storedProfileName(folderOf("Dan") + "profile.dat"), "Dan");
      EXPECT_EQ(keepaside::occupied(folderOf("Dan") + "profile.dat.old"), stillFails);
    }
  }
}

// A removal owed in a folder is not forgotten when a later visit takes that folder and is
// cancelled: the removal is done when the folder is taken, or, when it still cannot be, owed again
// once CANCEL has put back what it was to remove. Either way no player nobody kept is left there
// for a list made again from the folders, and what the folder held is never called an earlier
// player's saved game.
TEST_F(PlayersSavesTest, AnOwedRemovalOutlivesAVisitThatTakesItsFolderAndIsCancelled) {
  for (const bool stillFails : {false, true}) {
    SCOPED_TRACE(stillFails ? "the removal fails through the second visit"
                            : "the removal fails once");
    threePlayers();
    openScreen();
    press("NEW:Dan");
    killatcall::failRemovalOf(getProfileIdByName("Dan") + "/profile.dat", EIO, stillFails ? 0 : 1);
    press("CANCEL");
    profileManager.screenOpen = false;
    ASSERT_TRUE(keepaside::occupied(folderOf("Dan") + "profile.dat"));
    takePlayerNotices();
    visitQuickly({"NEW:Dan"}, "", false);
    killatcall::failRemovalOf("");
    const std::string said = notices();
    EXPECT_EQ(said.find("earlier saved game"), std::string::npos) << said;
    for (int start = 1; start <= 2; ++start) {
      resetManager();
      profileManager.loadProfiles();
    }
    EXPECT_FALSE(keepaside::occupied(folderOf("Dan"))) << testing::PrintToString(filesOnDisk());
    EXPECT_FALSE(keepaside::occupied(notePath())) << readFile(notePath());
    std::ofstream(profilesDir() + "profiles.dat") << "this is not { a list";
    resetManager();
    profileManager.loadProfiles();
    EXPECT_EQ(names(profileManager.profiles), (std::vector<std::string>{"Ala", "Bob", "Cid"}));
  }
}

// A file a renamed player left that a read fails at OK has no checksum, and so is never written
// down as one: a read that fails once is made again, and the files are set aside as ever; while
// it cannot be read, OK commits nothing and says why, and the next OK that can read it commits.
// After each, the tournament is listed once, under the new name, in a list made again from the
// folders.
TEST_F(PlayersSavesTest, AFileARenameLeftThatOkCannotReadIsNoChecksum) {
  const struct {
    int nth;    // the first read at OK that fails
    int times;  // how many fail (0: every one)
  } cases[] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("from read " + std::to_string(c.nth) + ", " + std::to_string(c.times) +
                 " reads fail");
    threeTournaments();
    bobInALevel();
    openScreen();
    press("RENAME:Gus");
    takePlayerNotices();
    killatcall::failReadOf(getProfileIdByName("Bob") + "/profile.dat", c.nth, c.times);
    press("OK");
    if (c.times == 0) {
      const std::string said = notices();
      EXPECT_NE(said.find("The changes could not be saved: a file a renamed player left "
                          "(profile.dat) could not be read (Input/output error)."),
                std::string::npos)
          << said;
      EXPECT_TRUE(keepaside::occupied(folderOf("Bob") + "profile.dat"));
      killatcall::failReadOf("");
      press("OK");
    }
    killatcall::failReadOf("");
    profileManager.screenOpen = false;
    EXPECT_EQ(notices(), "");
    EXPECT_FALSE(keepaside::occupied(folderOf("Bob") + "profile.dat"));
    EXPECT_FALSE(keepaside::occupied(folderOf("Bob") + "questlevel.lvl"));
    std::ofstream(profilesDir() + "profiles.dat") << "this is not { a list";
    resetManager();
    profileManager.loadProfiles();
    EXPECT_EQ(names(profileManager.profiles), (std::vector<std::string>{"Ala", "Cid", "Gus"}));
  }
}

// The copies a change on the Players screen will need for CANCEL are recorded from one read of
// each file: a read that fails once is made again, and CANCEL puts every file back as it was;
// while a file cannot be read, the change is refused, with the system's cause, and nothing of it
// is left behind.
TEST_F(PlayersSavesTest, AFolderWhoseFileCannotBeReadIsNotTaken) {
  const struct {
    const char* name;
    const char* clicks;
    const char* unreadable;  // the player whose profile a read fails
    const char* refused;     // what the player is told when every read fails
    const char* kept;        // current after CANCEL when the change was made
  } cases[] = {
      {"a new spelling", "RENAME:BOB", "Bob",
       "Bob could not be renamed BOB: the profile.dat of Bob could not be read (Input/output "
       "error). The name stays Bob.",
       "Bob"},
      {"a deletion that makes the next player current", "DELETE", "Ala",
       "Bob could not be deleted: the profile.dat of Ala could not be read (Input/output error). "
       "Nothing was changed.",
       "Ala"},
  };
  for (const auto& c : cases) {
    for (const int times : {1, 0}) {
      SCOPED_TRACE(std::string(c.name) + (times == 0 ? ", every read fails" : ", one read fails"));
      threeTournaments();
      bobInALevel();
      openScreen();
      auto opening = bytesOnDisk();
      takePlayerNotices();
      killatcall::failReadOf(getProfileIdByName(c.unreadable) + "/profile.dat", 1, times);
      press(c.clicks);
      killatcall::failReadOf("");
      const std::string said = notices();
      if (times == 0)
        EXPECT_NE(said.find(c.refused), std::string::npos) << said;
      else
        EXPECT_EQ(said, "");
      press("CANCEL");
      profileManager.screenOpen = false;
      EXPECT_EQ(notices(), "");
      // CANCEL keeps the player a deletion made current.
      const std::string current = times == 0 ? "Bob" : c.kept;
      ASSERT_TRUE(profileManager.profile);
      EXPECT_EQ(profileManager.profile->name, current);
      opening.erase("journal.dat");
      EXPECT_EQ(differing(namingCurrent(opening, current), bytesOnDisk()), "");
    }
  }
}

// CANCEL's put of a copy that is the file itself (a hard link: the visit did not write that file
// again) removes the copy; when that removal fails, the step stays owed, the player is told, and
// a later start removes it.
TEST_F(PlayersSavesTest, ACopyThatIsTheFileItselfIsRemovedWhenItsRemovalFailsOnce) {
  for (const int error : {EIO, EACCES}) {
    SCOPED_TRACE(std::strerror(error));
    threePlayers();
    // A level Ala's profile does not name (a tournament that ended): no save of hers writes it.
    std::ofstream(folderOf("Ala") + "questlevel.lvl") << "a level that ended";
    const std::string level = readFile(folderOf("Ala") + "questlevel.lvl");
    openScreen();
    press("DELETE");
    ASSERT_TRUE(keepaside::occupied(folderOf("Ala") + "questlevel.lvl.visit"));
    takePlayerNotices();
    killatcall::failRemovalOf(getProfileIdByName("Ala") + "/questlevel.lvl.visit", error, 0);
    press("CANCEL");
    profileManager.screenOpen = false;
    killatcall::failRemovalOf("");
    const std::string said = notices();
    EXPECT_NE(said.find("questlevel.lvl (its copy could not be removed: " +
                        std::string(std::strerror(error)) + ")"),
              std::string::npos)
        << said;
    for (int start = 1; start <= 2; ++start) {
      resetManager();
      profileManager.loadProfiles();
    }
    EXPECT_FALSE(keepaside::occupied(folderOf("Ala") + "questlevel.lvl.visit"));
    EXPECT_EQ(readFile(folderOf("Ala") + "questlevel.lvl"), level);
    EXPECT_FALSE(keepaside::occupied(notePath())) << readFile(notePath());
    EXPECT_EQ(names(profileManager.profiles), (std::vector<std::string>{"Ala", "Bob", "Cid"}));
  }
}

// What the player is told of a file that could not be read names whose file it is and the
// system's cause: choosing a player whose profile cannot be read, a file a renamed player left that
// OK could not set aside, and a new player refused in a run held back by another file.
TEST_F(PlayersSavesTest, TheCauseOfAReadThatFailedIsTold) {
  const std::string ala = getProfileIdByName("Ala") + "/profile.dat";
  const struct {
    const char* name;
    std::function<void()> visit;
    const char* told;
  } cases[] = {
      {"choosing a player whose profile cannot be read",
       [&] {
         openScreen();
         killatcall::failReadOf(ala, 1, 0);
         press("row:Ala");
         press("OK");
       },
       "Couldn't read the profile \"Ala\" (Input/output error)."},
      {"a file a renamed player left that cannot be set aside",
       [&] {
         openScreen();
         press("row:Ala");
         press("RENAME:Zed");
         // OK reads its checksum; the step that sets it aside cannot read it.
         killatcall::failReadOf(ala, 2, 0);
         press("OK");
       },
       "profile.dat could not be kept aside (it cannot be read: Input/output error)"},
      {"a new player in a run held back by a player's profile",
       [&] {
         killatcall::failReadOf(getProfileIdByName("Bob") + "/profile.dat", 1, 0);
         resetManager();
         profileManager.loadProfiles();
         killatcall::failReadOf("");
         takePlayerNotices();
         openScreen();
         press("NEW:Dan");
       },
       "Dan could not be made a new player: nothing is saved in this run (the profile.dat of Bob "
       "could not be read: Input/output error)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    threePlayers();
    profileManager.save();
    takePlayerNotices();
    c.visit();
    killatcall::failReadOf("");
    profileManager.screenOpen = false;
    const std::string said = notices();
    EXPECT_NE(said.find(c.told), std::string::npos) << said;
  }
}

}  // namespace
