// The tournament's keys in the profile file: the round trip and damaged files.
#include <fstream>
#include <sstream>

#include "datafile/vcmfile.h"
#include "tournament_fixture.h"

namespace {

class StateTest : public TournamentTest {
 protected:
  static std::string text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  static std::string saved(const TWorldCup& cup, const std::string& path) {
    TVCMFile file;
    file.setString("profile::name", "x");  // the profile's first key names the top group
    cup.save(file);
    EXPECT_TRUE(file.save(path));
    return text(path);
  }

  // A tournament in the knockout phase: groups played, knockout level 1 filled.
  std::shared_ptr<TWorldCup> knockoutCup() {
    auto cup = startCup();
    cup->nextMecz(*quest);
    for (int match = 1; match <= 3; ++match) {
      if (match == 3) quest->team->punkty += 100.f;
      score(1, 0);
      cup->nextMecz(*quest);
    }
    EXPECT_EQ(cup->faza, 1);
    return cup;
  }
};

TEST_F(StateTest, SaveLoadSaveGivesTheSameFile) {
  for (bool knockout : {false, true}) {
    SCOPED_TRACE(knockout ? "knockout phase" : "group phase");
    makeTeams(32);
    quest->team = teamsList[0];
    auto cup = knockout ? knockoutCup() : startCup();
    if (!knockout) {
      cup->nextMecz(*quest);
      score(2, 1);
      cup->nextMecz(*quest);  // one match played, two groups' fixtures decided
      cup->grupa[3]->nazwa = "  Grupa D \t";
    }
    const std::string first = saved(*cup, "first.dat");
    EXPECT_EQ(first.find("cup {") != std::string::npos, knockout);
    EXPECT_NE(first.find("nazwa = \"Grupa D\""), std::string::npos);

    TWorldCup back;
    auto file = loadVCMFile("first.dat");
    ASSERT_EQ(back.loadWC(*file, *quest), 0);
    EXPECT_EQ(saved(back, "second.dat"), first);
    EXPECT_EQ(back.faza, cup->faza);
    EXPECT_EQ(back.poziom, cup->poziom);
    EXPECT_EQ(back.getProfileGroupI(), cup->getProfileGroupI());
    EXPECT_EQ(back.poziomy.size(), 4u);
    // The player's fixtures come back as the match templates themselves, with their levels.
    auto mine = back.getPlayerMecz2(knockout ? 4 : 2, *quest);
    ASSERT_TRUE(mine);
    EXPECT_FALSE(mine->levels.empty());
    if (knockout) {
      EXPECT_NE(mine, levelManager.getMecz(4));  // a new match until the next level is filled
    } else {
      EXPECT_EQ(mine, levelManager.getMecz(2));
    }
  }
}

TEST_F(StateTest, DamagedTournamentsDoNotResolve) {
  struct Case {
    const char* name;
    const char* key;
    float value;
    bool knockout;
  };
  const Case cases[] = {
      {"intact group phase", nullptr, 0, false},
      {"intact knockout phase", nullptr, 0, true},
      {"phase 2", "Profile::worldCup::faza", 2, false},
      {"negative phase", "Profile::worldCup::faza", -1, false},
      {"player's group 0", "Profile::worldCup::grupy::grupaGracza", 0, false},
      {"player's group 9", "Profile::worldCup::grupy::grupaGracza", 9, false},
      {"unknown team", "profile::worldCup::grupy::grupa3::team2::id", 77, false},
      {"fixture side names nothing", "Profile::worldCup::grupy::grupa5::mecz4::sideB", 0, false},
      {"fixture template names nothing", "Profile::worldCup::grupy::grupa1::mecz2::id", 12, false},
      {"knockout level out of range", "Profile::worldCup::poziom", 8, true},
      {"knockout side names nothing", "Profile::worldCup::cup::level1::mecz3::sideB", 99, true},
      {"knockout template names nothing", "Profile::worldCup::cup::level1::mecz5::id", 9, true},
      {"knockout level renumbered", "Profile::worldCup::cup::level2::id", 6, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    makeTeams(32);
    quest->team = teamsList[0];
    auto cup = c.knockout ? knockoutCup() : startCup();
    TVCMFile file;
    file.setString("profile::name", "x");
    cup->save(file);
    if (c.key) file.setFloat(c.key, c.value);
    TWorldCup back;
    EXPECT_EQ(back.loadWC(file, *quest), c.key ? 1 : 0);
  }
}

TEST_F(StateTest, UnfilledKnockoutMatchesAndExtraEntries) {
  auto cup = knockoutCup();
  TVCMFile file;
  file.setString("profile::name", "x");
  cup->save(file);
  // Level 2 is not filled yet: its matches are stored with their id alone.
  EXPECT_EQ(file.getString("Profile::worldCup::cup::level2::mecz1::sideA"), "");
  EXPECT_EQ(file.getFloat("Profile::worldCup::cup::level2::mecz1::id"), 5.f);
  // A fifth match on level 2 is ignored by the reader.
  file.setFloat("Profile::worldCup::cup::level2::mecz5::id", 5);
  file.setFloat("Profile::worldCup::cup::level2::mecz5::sideA", 3);
  TWorldCup back;
  ASSERT_EQ(back.loadWC(file, *quest), 0);
  auto level2 = back.getPoziom(2);
  ASSERT_EQ(level2->mecze.size(), 4u);
  EXPECT_FALSE(level2->mecze[0]->sideA);
  EXPECT_EQ(level2->mecze[0]->fake, 1);
  EXPECT_EQ(level2->mecze[0]->id, 5);
  // The group phase stores no knockout levels.
  TVCMFile groups;
  auto fresh = startCup();
  fresh->save(groups);
  EXPECT_FALSE(groups.getGroup({"Profile", "worldCup", "cup", ""}));
}

}  // namespace
