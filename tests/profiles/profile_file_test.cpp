// profile.dat and questlevel.lvl: the round trip, damaged files, the quest-level flag.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "datafile/vcmfile.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "profile_fixture.h"
#include "profiles/questlevelfile.h"
#include "times_in.h"

namespace {

class ProfileFileTest : public ProfileTest {
 protected:
  // A campaign in its second match, with wild cards, tips, counters and the table's sequence.
  TProfilePtr campaign() {
    auto p = makeProfile("Żaneta", 12);
    p->QUEST_startNew();
    for (int i = 0; i < 3; ++i) p->setNextLevel();
    p->CReshuffle = 3;
    p->CRestore = 0;
    p->CUndo = 2;
    p->CRetry = 5;
    p->mecz->punkty = 37;
    p->specCards = {wildCard(2, 801, 777), wildCard(11, 950, 741)};
    p->lekcjeTutoriala = {"FIRST-PAIR", "DECK"};
    writeTableSequence({4, 0.7f, 0.7f, getCardDataByID(6)}, true);
    return p;
  }
  std::string profileFile(const TProfile& p) { return read(p.url); }
  static std::string levelPath(const TProfile& p) {
    return (std::filesystem::path(p.url).parent_path() / "questlevel.lvl").string();
  }
  std::string levelFile(const TProfile& p) { return read(levelPath(p)); }
  bool levelFileExists(const TProfile& p) {
    return std::filesystem::exists(std::filesystem::path(p.url).parent_path() / "questlevel.lvl");
  }
};

TEST_F(ProfileFileTest, SaveLoadSaveGivesTheSameFiles) {
  auto p = campaign();
  ASSERT_TRUE(p->save());
  const std::string first = profileFile(*p), firstLevel = levelFile(*p);
  EXPECT_EQ(loadVCMFile(p->url)->getFloat("profile::questLevel"), 1.f);

  writeTableSequence({}, true);
  auto back = loadProfile(*p);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, "Żaneta");
  EXPECT_EQ(back->levelId, p->levelId);
  EXPECT_EQ(back->meczID, 2);
  EXPECT_EQ(back->CReshuffle * 1000 + back->CRestore * 100 + back->CUndo * 10 + back->CRetry, 3025);
  ASSERT_TRUE(back->team);
  EXPECT_EQ(back->team->id, 12);
  ASSERT_TRUE(back->mecz);
  EXPECT_EQ(back->mecz, levelManager.getMecz(2));  // the template itself, read back
  EXPECT_EQ(back->mecz, back->meczLM);
  EXPECT_EQ(back->mecz->punkty, 37);
  ASSERT_TRUE(back->questLevel);
  EXPECT_EQ(back->specCards.size(), 2u);
  EXPECT_EQ(back->specCards[1]->dim.x, 950);
  EXPECT_EQ(back->specCards[1]->revers, TCard::reversImg[back->questLevel->reversN]);
  EXPECT_EQ(back->lekcjeTutoriala, p->lekcjeTutoriala);
  auto table = readTableSequence();
  EXPECT_EQ(table.seqCombo, 4);
  EXPECT_EQ(table.dPass, 0.7f);
  EXPECT_EQ(table.pass, 0.7f);
  EXPECT_EQ(table.sequenceCard, getCardDataByID(6));

  ASSERT_TRUE(back->save());
  EXPECT_EQ(profileFile(*back), first);
  EXPECT_EQ(levelFile(*back), firstLevel);
}

// A game saved by the version that kept the quest level's card back
// (questLevelBack), the tables it was left on (onTables) and the matched
// pile's pair in its level (level::pile::*) loads: those keys are ignored.
// The resumed level shows the back it draws as it is read, whatever the key
// said, and the next save writes none of them.
TEST_F(ProfileFileTest, ASaveWithTheKeysOfTheVersionBeforeLoadsWithoutThem) {
  auto p = campaign();
  const auto cards = p->questLevel->cards.size();
  ASSERT_GT(cards, 0u);
  int drawn = -1;
  for (int back = 0; back < 3; ++back) {
    SCOPED_TRACE(back);
    ASSERT_TRUE(p->save());
    auto level = loadVCMFile(levelPath(*p));
    level->setFloat("level::pile::i", 2);
    level->setFloat("level::pile::p1", 5);
    level->setFloat("level::pile::p2", 9);
    ASSERT_TRUE(level->save(levelPath(*p)));
    auto profile = loadVCMFile(p->url);
    profile->setFloat("Profile::questLevelBack", static_cast<float>(back));
    profile->setFloat("Profile::onTables", 1);
    profile->setString("Profile::questLevelSum", questlevelfile::checksumOf(levelPath(*p)).value());
    ASSERT_TRUE(profile->save(p->url));

    plat::seedRnd(1);  // the same draw on every load
    auto loaded = loadProfile(*p);
    ASSERT_TRUE(loaded && loaded->questLevel);
    EXPECT_EQ(loaded->canResumeQuest(), 1);
    EXPECT_EQ(loaded->questLevel->cards.size(), cards);
    if (drawn < 0) drawn = loaded->questLevel->reversN;
    EXPECT_EQ(loaded->questLevel->reversN, drawn);
    for (const auto& c : loaded->questLevel->cards) EXPECT_EQ(c->revers, TCard::reversImg[drawn]);
    for (const auto& c : loaded->specCards) EXPECT_EQ(c->revers, TCard::reversImg[drawn]);

    ASSERT_TRUE(loaded->save());
    const std::string written = profileFile(*loaded) + levelFile(*loaded);
    for (const char* key : {"questLevelBack", "onTables", "pile"})
      EXPECT_EQ(written.find(key), std::string::npos) << key;
  }
}

TEST_F(ProfileFileTest, DamagedFilesLoadWithoutTheParts_thatDoNotResolve) {
  struct Case {
    const char* name;
    const char* key;
    float value;
    bool keepsTournament;
    size_t wildCards;
  };
  const Case cases[] = {
      {"intact", nullptr, 0, true, 2},
      {"player's group 12", "Profile::worldCup::grupy::grupaGracza", 12, false, 2},
      {"player's team names nothing", "Profile::team", 77, false, 2},
      {"phase 3", "Profile::worldCup::faza", 3, false, 2},
      {"group team names nothing", "profile::worldCup::grupy::grupa8::team4::id", 0, false, 2},
      {"current match missing", "Profile::meczID", 6, false, 2},
      {"level beyond the match", "Profile::levelID", 9, false, 2},
      {"wild cards counted past the entries", "Profile::wildCards::i", 40, true, 2},
      {"wild card naming no card", "Profile::wildCards::c1::id", 999, true, 1},
      {"tips counted past the entries", "Profile::tutorial::i", 1e9f, true, 2},
      {"negative undo counter", "Profile::undo", -3, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = campaign();
    ASSERT_TRUE(p->save());
    if (c.key) {
      auto file = loadVCMFile(p->url);
      file->setFloat(c.key, c.value);
      ASSERT_TRUE(file->save(p->url));
    }
    auto back = loadProfile(*p);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, p->name);
    EXPECT_EQ(back->CRetry, 5);
    EXPECT_GE(back->CUndo, 0);
    EXPECT_EQ(back->specCards.size(), c.wildCards);
    EXPECT_EQ(back->lekcjeTutoriala.size(), 2u);
    EXPECT_EQ(back->worldCup != nullptr, c.keepsTournament);
    EXPECT_EQ(back->canResumeQuest(), c.keepsTournament ? 1 : 0);
    if (!c.keepsTournament) {
      EXPECT_FALSE(back->mecz);
      EXPECT_FALSE(back->team);
      EXPECT_EQ(back->setNextLevel(), "");
    }
  }
}

TEST_F(ProfileFileTest, AnEndedCampaignIsNotResumedFromAStaleLevelFile) {
  auto p = campaign();
  ASSERT_TRUE(p->save());
  ASSERT_TRUE(levelFileExists(*p));
  const std::string stale = levelFile(*p);
  p->questLevel = nullptr;  // what a result screen does when the campaign ends
  // A staged level a save cut short left beside it is no level file: it may go.
  write(levelPath(*p) + ".new", stale);
  ASSERT_TRUE(p->save());
  EXPECT_EQ(loadVCMFile(p->url)->getFloat("profile::questLevel"), 0.f);
  // The level file is never deleted: it stays as the last level saved it.
  EXPECT_EQ(levelFile(*p), stale);
  EXPECT_FALSE(std::filesystem::exists(levelPath(*p) + ".new"));

  // A level file left beside a profile whose flag is 0 is not read, and reading and saving again
  // leave it as it is.
  auto back = loadProfile(*p);
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->questLevel);
  EXPECT_EQ(back->canResumeQuest(), 0);
  EXPECT_TRUE(back->worldCup);  // the tables of the ended campaign stay
  ASSERT_TRUE(back->save());
  EXPECT_EQ(levelFile(*p), stale);
  EXPECT_EQ(loadVCMFile(p->url)->getFloat("profile::questLevel"), 0.f);
}

TEST_F(ProfileFileTest, AKillAtAnyMomentOfASaveLeavesAPairThatLoadsAsOneState) {
  auto p = campaign();
  const auto level1 = loadLevel("data/levels/l1.lvl");
  const auto level2 = loadLevel("data/levels/l2.lvl");
  ASSERT_TRUE(level1 && level2);
  // The three states a save moves between, told apart by the undo counter:
  // two different quest levels and none (a campaign that has ended).
  const auto setState = [&](int n) {
    p->CUndo = n;
    p->questLevel = n == 1 ? level1 : n == 2 ? level2 : nullptr;
  };
  const auto before = std::chrono::steady_clock::now();
  for (int n = 0; n < 12; ++n) {
    setState(n % 3 + 1);
    ASSERT_TRUE(p->save());
  }
  const auto perSave = (std::chrono::steady_clock::now() - before) / 12;

  const std::string folder = std::filesystem::path(p->url).parent_path().string();
  for (int round = 0; round < 60; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int n = round;; ++n) {
        setState(n % 3 + 1);
        p->save();
      }
    }
    // Kills spread over the first few saves, so they land in every step.
    std::this_thread::sleep_for(perSave * (round % 30) / 10);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    auto back = loadProfile(*p);
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->worldCup) << "round " << round;
    const int state = back->CUndo;
    ASSERT_TRUE(state >= 1 && state <= 3) << "round " << round;
    if (state == 3) {
      EXPECT_FALSE(back->questLevel) << "round " << round;
    } else {
      ASSERT_TRUE(back->questLevel) << "round " << round << ", state " << state;
      EXPECT_EQ(back->questLevel->id, state) << "round " << round;
    }
  }
  // What the killed saves left behind goes at the next start; the pair stays.
  plat::removeStaleTempFiles(folder, 0);
  for (const auto& name : plat::readDir(folder))
    EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
  EXPECT_TRUE(loadProfile(*p));
}

TEST_F(ProfileFileTest, ALevelThatCannotBeWrittenLeavesTheOldPairAndFails) {
  auto p = campaign();
  ASSERT_TRUE(p->save());
  const std::string profileBefore = profileFile(*p), levelBefore = levelFile(*p);
  // A folder where the new level would be written.
  const auto blocked = std::filesystem::path(p->url).parent_path() / "questlevel.lvl.new";
  std::filesystem::create_directory(blocked);
  p->CUndo = 9;
  p->questLevel = loadLevel("data/levels/l2.lvl");
  EXPECT_FALSE(p->save());
  EXPECT_EQ(profileFile(*p), profileBefore);
  EXPECT_EQ(levelFile(*p), levelBefore);
  std::filesystem::remove(blocked);

  // A level file that is not the one the profile was saved with is not taken: the level is built
  // again from the match's own file.
  write(levelPath(*p), "Level {\n\tid = 77\n}\n");
  auto back = loadProfile(*p);
  ASSERT_TRUE(back);
  ASSERT_TRUE(back->questLevel);
  EXPECT_EQ(back->questLevel->id, back->levelId);
  EXPECT_EQ(back->CUndo, 2);
}

// The quest level is put in place by a rename after its profile is written; a rename that fails
// is a failed save, said once, and the next load still finds the level the profile names.
TEST_F(ProfileFileTest, ALevelThatCannotBePutInPlaceIsAFailedSave) {
  auto p = campaign();
  std::filesystem::create_directories(levelPath(*p) + "/in-the-way");
  plat::headless::clearMessages();
  EXPECT_FALSE(p->save());
  EXPECT_FALSE(p->save());
  ASSERT_EQ(plat::headless::messages().size(), 1u);
  EXPECT_NE(plat::headless::messages()[0].text.find("Couldn't save the profile"),
            std::string::npos);
  auto back = loadProfile(*p);
  ASSERT_TRUE(back);
  ASSERT_TRUE(back->questLevel);
  EXPECT_EQ(back->questLevel->cards.size(), p->questLevel->cards.size());
}

TEST_F(ProfileFileTest, ProfileWithoutCampaign) {
  auto p = makeProfile("Olek", 3);
  p->team = nullptr;
  p->specCards = {wildCard(4, 10, 20)};
  p->lekcjeTutoriala = {"KNOWN", "GONE-FROM-THE-CATALOGUE"};
  ASSERT_TRUE(p->save());
  auto file = loadVCMFile(p->url);
  for (const char* key : {"profile::worldCup", "profile::team", "profile::meczID"})
    EXPECT_EQ(file->getString(key), " 0") << key;
  EXPECT_FALSE(file->getGroup({"profile", "worldCup", ""}));

  std::vector<std::string> shown;
  TProfile::hooks.tipShown = [&](const std::string& id) { shown.push_back(id); };
  auto back = loadProfile(*p);
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->worldCup);
  EXPECT_FALSE(back->questLevel);
  // Wild cards restored without a quest level take the first back.
  ASSERT_EQ(back->specCards.size(), 1u);
  EXPECT_EQ(back->specCards[0]->revers, TCard::reversImg[0]);
  EXPECT_EQ(back->specCards[0]->spec, 1);
  EXPECT_EQ(back->specCards[0]->side, 1);
  // Tip ids the tutorial no longer knows stay in the profile.
  EXPECT_EQ(back->lekcjeTutoriala, p->lekcjeTutoriala);
  EXPECT_EQ(shown, p->lekcjeTutoriala);

  TProfileData nowhere;
  nowhere.url = (dir_ / "Profiles" / "none" / "profile.dat").string();
  EXPECT_FALSE(loadProfile(nowhere));
}

// The shown tips are read by their numbers: a tip missing from the file costs only itself, and the
// ones after it stay shown.
TEST_F(ProfileFileTest, ShownTipsAfterAGapInTheFileAreKept) {
  auto p = makeProfile("Tips", 4);
  p->lekcjeTutoriala = {"FIRST-PAIR", "DECK", "WILD"};
  ASSERT_TRUE(p->save());
  auto file = loadVCMFile(p->url);
  auto tips = file->getGroup({"profile", "tutorial", ""});
  ASSERT_TRUE(tips);
  auto& entries = tips->_listaWpisow;
  const auto tip2 =
      std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e->_id == "tip2"; });
  ASSERT_NE(tip2, entries.end());
  entries.erase(tip2);
  ASSERT_TRUE(file->save(p->url));

  testing::internal::CaptureStdout();
  const auto back = loadProfile(*p);
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->lekcjeTutoriala, (std::vector<std::string>{"FIRST-PAIR", "WILD"}));
  EXPECT_NE(out.find("tip2 is missing"), std::string::npos) << out;
}

TEST_F(ProfileFileTest, AFailedSaveIsShownOnce) {
  auto p = makeProfile("Ewa", 3);
  // A save makes its folder when it is missing: a file in the folder's place cannot be one.
  p->url = (dir_ / "no-such-folder" / "profile.dat").string();
  std::ofstream((dir_ / "no-such-folder").string()) << "a file where the folder should be";
  testing::internal::CaptureStdout();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(p->save());
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(timesIn(out, "Couldn't save the profile"), 1u);
  std::filesystem::remove(dir_ / "no-such-folder");
  EXPECT_TRUE(p->save());
}

}  // namespace
