#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "editor_fixture.h"
#include "profiles/profilemanager.h"
#include "shellbase/autoinput.h"
#include "shellbase/shellhooks.h"
#include "table/autoplayer.h"
#include "tutorial/tutorialobj.h"

namespace {

namespace key = plat::key;
using plat::headless::EventKind;

int headIndexOf(const TCardPtr& card) {
  const auto& cards = editor.level->cards;
  return static_cast<int>(std::find(cards.begin(), cards.end(), card) - cards.begin());
}

}  // namespace

TEST_F(EditorTest, GridSnapsDownToElevenPixels) {
  struct Case {
    int grid;
    float in, out;
  } cases[] = {{1, 130, 121},  {1, 250, 242}, {1, 10, 0},       {1, 11, 11},
               {1, 21.9f, 11}, {0, 130, 130}, {0, 21.9f, 21.9f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    editor.toGrid = c.grid;
    EXPECT_EQ(editor.cardPositionX(c.in), c.out);
    EXPECT_EQ(editor.cardPositionY(c.in), c.out);
  }
}

TEST_F(EditorTest, ClickPlacesACardSnappedWhileGIsOn) {
  key('G');
  ASSERT_EQ(editor.toGrid, 1);
  leftClick(130, 250);
  ASSERT_EQ(editor.level->cards.size(), 1u);
  EXPECT_EQ(editor.level->cards[0]->dim.x, 121);
  EXPECT_EQ(editor.level->cards[0]->dim.y, 242);
  key('G');
  leftClick(130, 400);
  EXPECT_EQ(editor.level->cards.back()->dim.x, 130);
  expectDeckAccounted();
}

TEST_F(EditorTest, DraggedLineLaysElevenCardsAtEqualParameterSteps) {
  dragLine(100, 100, 400, 100);
  ASSERT_EQ(editor.level->cards.size(), 11u);
  for (int k = 0; k <= 10; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(editor.level->cards[static_cast<size_t>(k)]->dim.x, 100 + 27 * k + (3 * k) / 11);
    EXPECT_EQ(editor.level->cards[static_cast<size_t>(k)]->dim.y, 100);
  }
  EXPECT_EQ(editor.level->cards.back()->dim.x, 372);
  EXPECT_EQ(editor.level->cards[0]->subCards.size(), 10u);
  ASSERT_TRUE(editor.point[3].has_value());
  EXPECT_EQ(editor.point[3]->x, 250);
  expectDeckAccounted();

  // The next press on the table ends the line's edit and places nothing; the one after places.
  leftClick(600, 500);
  frames(1);
  EXPECT_EQ(editor.level->cards.size(), 11u);
  EXPECT_FALSE(editor.point[3].has_value());
  leftClick(600, 500);
  EXPECT_EQ(editor.level->cards.size(), 12u);
}

TEST_F(EditorTest, ShortOrStillHoldsLeaveASingleCard) {
  // Quick: released within 200 ms although moved far.
  dragLine(100, 300, 400, 300, 5);
  EXPECT_EQ(editor.level->cards.size(), 1u);
  // Still: held long but moved less than 10 px.
  dragLine(100, 500, 105, 500, 30);
  EXPECT_EQ(editor.level->cards.size(), 2u);
  EXPECT_TRUE(editor.level->cards.back()->subCards.empty());
}

TEST_F(EditorTest, PlusAndMinusIconsChangeTheLine) {
  dragLine(100, 100, 400, 100);
  const int mx = static_cast<int>(editor.point[3]->x), my = static_cast<int>(editor.point[3]->y);
  for (int i = 0; i < 10; ++i) leftClick(mx + 50, my);
  auto head = editor.level->cards[0];
  ASSERT_EQ(head->countCards(), 21);
  EXPECT_EQ(editor.level->cards.size(), 21u);
  // Laid out again at steps of 1/21; the added cards keep rotation 0.
  EXPECT_EQ(head->subCards[0]->dim.x, 114);
  EXPECT_EQ(head->subCards.back()->dim.x, 385);
  EXPECT_EQ(head->subCards.back()->rot, 0);
  expectDeckAccounted();

  for (int i = 0; i < 25; ++i) leftClick(mx - 50, my);
  EXPECT_EQ(head->countCards(), 1);
  EXPECT_EQ(editor.level->cards.size(), 1u);
  expectDeckAccounted();
  EXPECT_TRUE(editor.point[3].has_value()) << "the icons stay until the next card";
}

// A level is made with at most kLevelCardsMade table cards: past them the editor places none,
// by no way of placing, so the game reads the level back whole, in play too; a card taken off a
// line does not swell the deck past its own limit either.
TEST_F(EditorTest, NoCardIsPlacedPastWhatALevelHolds) {
  const size_t most = kLevelCardsMade;
  while (editor.level->cards.size() < most - 12) editor.addCard(600, 300);
  dragLine(100, 100, 400, 100);  // eleven cards
  ASSERT_EQ(editor.level->cards.size(), most - 1);
  const int mx = static_cast<int>(editor.point[3]->x), my = static_cast<int>(editor.point[3]->y);
  leftClick(mx + 50, my);  // the line's plus icon
  EXPECT_EQ(editor.level->cards.size(), most);
  leftClick(mx + 50, my);
  EXPECT_EQ(editor.level->cards.size(), most);
  key('K');
  key('M');
  EXPECT_EQ(editor.level->cards.size(), most);

  editor.level->deck.resize(most, createSimpleDeck()[0]);
  leftClick(mx - 50, my);  // the minus icon takes a card off the line
  EXPECT_EQ(editor.level->cards.size(), most - 1);
  EXPECT_EQ(editor.level->deck.size(), most);

  leftClick(600, 500);  // ends the line's edit
  leftClick(600, 500);
  EXPECT_EQ(editor.level->cards.size(), most);
  leftClick(700, 500);
  dragLine(100, 600, 400, 600);
  EXPECT_EQ(editor.level->cards.size(), most);
}

TEST_F(EditorTest, DraggingTheHandleBendsTheLine) {
  dragLine(100, 300, 500, 300);
  ASSERT_TRUE(editor.point[3].has_value());
  EXPECT_EQ(editor.point[3]->y, 300);
  plat::headless::postMove(300, 300);
  button(EventKind::Down);
  frames(2);
  plat::headless::postMove(300, 200);
  frames(2);
  EXPECT_EQ(editor.point[1]->y, 200);
  EXPECT_EQ(editor.point[3]->y, 250) << "the handle moves half as far as the mouse";
  button(EventKind::Up);
  frames(2);
  EXPECT_EQ(editor.level->cards.size(), 11u) << "the drag placed no card";
  EXPECT_LT(editor.level->cards[5]->dim.y, 300);
}

TEST_F(EditorTest, PadlockAndKeyCardsNeverTouchTheDeck) {
  const size_t deck = editor.level->deck.size();
  pointAt(300, 300);
  key('K');
  pointAt(500, 300);
  key('M');
  ASSERT_EQ(editor.level->cards.size(), 2u);
  EXPECT_EQ(editor.level->cards[0]->cd->id, 104);
  EXPECT_EQ(editor.level->cards[1]->cd->id, 105);
  EXPECT_EQ(editor.level->cards[0]->side, 1);
  rightClick(300, 300);
  rightClick(500, 300);
  EXPECT_TRUE(editor.level->cards.empty());
  EXPECT_EQ(editor.level->deck.size(), deck);
}

TEST_F(EditorTest, KeysOverACardMarkItAndPlaceNothing) {
  leftClick(300, 300);
  auto card = editor.level->cards[0];
  pointAt(300, 300);
  key('K');
  EXPECT_EQ(card->spec, 1);
  EXPECT_EQ(editor.level->cards.size(), 1u) << "no padlock over a card";
  key('J');
  EXPECT_EQ(card->cd->id, 102);
  key(key::Space);
  EXPECT_TRUE(editor.level->listaRezerwowych.empty()) << "no reserve over a card";
  key('M');
  EXPECT_EQ(editor.level->cards.size(), 2u) << "a key card goes even over a card";
}

TEST_F(EditorTest, RemovingLineCardsKeepsHeadsAndListsConsistent) {
  dragLine(100, 200, 700, 200);
  auto head = editor.level->cards[0];
  auto sub = head->subCards[4];
  // A sub-card under the pointer leaves its head's list too.
  rightClick(static_cast<int>(sub->dim.x) - 10, static_cast<int>(sub->dim.y));
  EXPECT_EQ(head->subCards.size(), 9u);
  EXPECT_EQ(std::count(head->subCards.begin(), head->subCards.end(), sub), 0);
  EXPECT_EQ(headIndexOf(sub), static_cast<int>(editor.level->cards.size()));
  expectDeckAccounted();
  // Minus then takes a card still on the table.
  const int mx = static_cast<int>(editor.point[3]->x), my = static_cast<int>(editor.point[3]->y);
  leftClick(mx - 50, my);
  EXPECT_EQ(head->subCards.size(), 8u);
  EXPECT_EQ(editor.level->cards.size(), 9u);
  expectDeckAccounted();

  // The head goes: its first sub-card leads the rest of the line.
  leftClick(900, 600);  // ends the line's edit
  leftClick(900, 600);
  rightClick(900, 600);
  auto first = head->subCards[0];
  rightClick(static_cast<int>(head->dim.x) - 25, static_cast<int>(head->dim.y));
  EXPECT_EQ(headIndexOf(head), static_cast<int>(editor.level->cards.size()));
  EXPECT_TRUE(head->subCards.empty());
  EXPECT_EQ(first->_parent.lock(), nullptr);
  EXPECT_EQ(first->subCards.size(), 7u);
  for (const auto& c : first->subCards) EXPECT_EQ(c->_parent.lock(), first);
  expectDeckAccounted();
}

TEST_F(EditorTest, WheelTurnsFrameLineOrReserve) {
  leftClick(200, 500);
  pointAt(200, 500);
  plat::headless::post({0, EventKind::Wheel, 2, 0, {}});
  frames(1);
  EXPECT_EQ(editor.mouseRot, 30) << "over a single card the frame turns";
  EXPECT_EQ(editor.level->cards[0]->rot, 0);

  editor.mouseRot = 0;
  dragLine(100, 200, 700, 200);
  auto line = editor.level->cards[1];
  auto sub = line->subCards[5];
  pointAt(static_cast<int>(sub->dim.x) + 20, static_cast<int>(sub->dim.y));
  plat::headless::post({0, EventKind::Wheel, 1, 0, {}});
  frames(1);
  EXPECT_EQ(editor.mouseRot, 0);
  EXPECT_EQ(line->rot, 15);
  for (const auto& c : line->subCards) EXPECT_EQ(c->rot, 15);
}

TEST_F(EditorTest, ReservesStopAtThreeAndBelongToTheLevel) {
  for (int i = 0; i < 4; ++i) {
    pointAt(100 + 100 * i, 600);
    key(key::Space);
  }
  ASSERT_EQ(editor.level->listaRezerwowych.size(), 3u);
  for (const auto& r : editor.level->listaRezerwowych) {
    EXPECT_EQ(r->cd->id, 101);
    EXPECT_EQ(r->getLevel(), editor.level);
  }
  // A right press over a reserve removes it.
  rightClick(100, 600);
  EXPECT_EQ(editor.level->listaRezerwowych.size(), 2u);
}

// The spots stay between two and four and follow the deck at 90 px steps.
TEST_F(EditorTest, SpotsStayBetweenTwoAndFour) {
  editor.level->deckX = 400;
  editor.level->countSpots();
  const struct {
    int key, presses, spots;
  } steps[] = {{key::NumAdd, 5, 4}, {key::NumSubtract, 1, 3}, {key::NumSubtract, 5, 2}};
  for (const auto& step : steps) {
    for (int i = 0; i < step.presses; ++i) key(step.key);
    EXPECT_EQ(editor.level->spots, step.spots);
    ASSERT_EQ(editor.level->spot.size(), static_cast<size_t>(step.spots));
    for (int i = 0; i < step.spots; ++i)
      EXPECT_EQ(editor.level->spot[static_cast<size_t>(i)].x, 400 + 90 * (i + 1));
  }
}

TEST_F(EditorTest, BackgroundKeysStayWithinTheCatalogue) {
  key(key::Left);
  EXPECT_EQ(editor.level->backGround->id, 1);
  key(key::Right);
  EXPECT_EQ(editor.level->backGround->id, 2);
  key('4');
  EXPECT_EQ(editor.level->backGround->id, 4);
  key(key::Right);
  EXPECT_EQ(editor.level->backGround->id, 4);
}

TEST_F(EditorTest, NewLevelAndLoadForgetTheLineUnderEdit) {
  dragLine(100, 100, 400, 100);
  ASSERT_TRUE(editor.edited);
  key('N');
  EXPECT_TRUE(editor.level->cards.empty());
  EXPECT_EQ(editor.level->deck.size(), createSimpleDeck().size());
  // The new deck lies at a level's default place, its two spots laid out
  // from there.
  EXPECT_EQ(editor.level->deckX, 512);
  EXPECT_EQ(editor.level->deckY, 700);
  const auto fresh = createNewLevel();
  ASSERT_EQ(editor.level->spot.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(editor.level->spot[i].x, fresh->spot[i].x) << i;
    EXPECT_EQ(editor.level->spot[i].y, fresh->spot[i].y) << i;
  }
  EXPECT_EQ(editor.edited, nullptr);
  EXPECT_FALSE(editor.point[3].has_value());
  // A press now places a card on the new level, not a line end.
  leftClick(300, 300);
  EXPECT_EQ(editor.level->cards.size(), 1u);
}

TEST_F(EditorTest, SaveThenLoadGivesTheSamePlaces) {
  key('G');
  leftClick(300, 300);
  editor.mouseRot = 45;
  dragLine(150, 500, 700, 450);
  pointAt(900, 600);
  key(key::Space);
  const std::string path = temp_ + "/built.lvl";
  plat::headless::pushRequestFileAnswer(path);
  key('S');
  ASSERT_FALSE(plat::headless::fileRequests().empty());
  EXPECT_EQ(plat::headless::fileRequests().back(), "Save level file");
  EXPECT_EQ(editor.fileUrl, "") << "a save leaves the shown path";
  const auto before = editor.level;

  key('N');
  plat::headless::pushRequestFileAnswer("");
  key('L');
  EXPECT_TRUE(editor.level->cards.empty()) << "a cancelled load keeps the level";
  plat::headless::pushRequestFileAnswer(path);
  key('L');
  EXPECT_EQ(plat::headless::fileRequests().back(), "Open level file");
  EXPECT_EQ(editor.fileUrl, path);
  ASSERT_EQ(editor.level->cards.size(), before->cards.size());
  for (size_t i = 0; i < before->cards.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(editor.level->cards[i]->dim.x, before->cards[i]->dim.x);
    EXPECT_EQ(editor.level->cards[i]->dim.y, before->cards[i]->dim.y);
    EXPECT_EQ(editor.level->cards[i]->rot, before->cards[i]->rot);
    EXPECT_EQ(editor.level->cards[i]->cd, before->cards[i]->cd);
    EXPECT_TRUE(editor.level->cards[i]->subCards.empty()) << "lines come back as single cards";
  }
  ASSERT_EQ(editor.level->listaRezerwowych.size(), 1u);
  EXPECT_EQ(editor.level->listaRezerwowych[0]->dim.x, 891);
  EXPECT_EQ(editor.level->deck.size(), before->deck.size());
}

// Whatever the chosen file is, when it is no level the level under edit and
// the shown path stay, and a message names the file.
TEST_F(EditorTest, LoadingAFileThatIsNoLevelKeepsTheLevelUnderEdit) {
  for (int x : {200, 330, 460}) leftClick(x, 300);
  const std::string good = temp_ + "/good.lvl";
  plat::headless::pushRequestFileAnswer(good);
  key('S');
  plat::headless::pushRequestFileAnswer(good);
  key('L');
  ASSERT_EQ(editor.fileUrl, good);
  ASSERT_EQ(editor.level->cards.size(), 3u);

  const auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(temp_ + "/" + name, std::ios::binary) << bytes;
    return temp_ + "/" + name;
  };
  std::string noise;
  for (int i = 0; i < 4096; ++i) noise += static_cast<char>((i * 7919 + 13) % 256);
  std::filesystem::create_directory(temp_ + "/folder.lvl");
  std::filesystem::copy_file(std::string(VANTORRA_SOURCE_DIR) + "/game/gfx/gui/editor/panel.png",
                             temp_ + "/picture.png");
  const std::string huge = write("huge.lvl", "Level {\n\tid = 1\n");
  std::filesystem::resize_file(huge, 512u << 20);  // sparse: takes no room on the disk
  ASSERT_EQ(::mkfifo((temp_ + "/fifo.lvl").c_str(), 0600), 0);
  const struct {
    const char* what;
    std::string path;
    const char* why;
  } cases[] = {
      {"garbage bytes", write("garbage.lvl", noise), "is not a level file"},
      {"empty", write("empty.lvl", ""), "is not a level file"},
      {"a data file of another kind", write("profile.lvl", "profile {\n\tname = \"X\"\n}\n"),
       "is not a level file"},
      {"a level cut off inside its groups",
       write("cut.lvl", "Level {\n\tsettings {\n\t\tdeckX = 5\n"), "cannot be read"},
      {"a picture", temp_ + "/picture.png", "is not a level file"},
      {"a folder", temp_ + "/folder.lvl", "is a folder"},
      {"missing", temp_ + "/missing.lvl", "does not exist"},
      {"huge", huge, "cannot be read"},
      {"a FIFO", temp_ + "/fifo.lvl", "is not a level file"},
      {"a device", "/dev/zero", "is not a level file"},
      {"more cards than a level holds",
       write("many.lvl", "Level {\n\tsettings {\n\t}\n\tdeck {\n\t\ti = 501\n\t}\n}\n"),
       "holds more cards than a level can"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto level = editor.level;
    plat::headless::clearMessages();
    plat::headless::pushRequestFileAnswer(c.path);
    key('L');
    EXPECT_EQ(editor.level, level);
    EXPECT_EQ(editor.level->cards.size(), 3u);
    EXPECT_EQ(editor.level->deck.size(), createSimpleDeck().size() - 3);
    EXPECT_EQ(editor.fileUrl, good);
    ASSERT_EQ(plat::headless::messages().size(), 1u);
    EXPECT_NE(plat::headless::messages()[0].text.find(c.path + " " + c.why), std::string::npos)
        << plat::headless::messages()[0].text;
    EXPECT_NE(plat::headless::messages()[0].text.find("kept"), std::string::npos);
  }
  // A level file still loads after them.
  key('N');
  plat::headless::pushRequestFileAnswer(good);
  key('L');
  EXPECT_EQ(editor.level->cards.size(), 3u);
}

// Without zenity the load and save keys and buttons say what is missing and
// how to get it, and touch neither the level nor a file.
TEST_F(EditorTest, WithoutZenityLoadAndSaveSaySoAndChangeNothing) {
  leftClick(300, 300);
  const auto level = editor.level;
  plat::headless::setFileDialogsAvailable(false);
  const std::string path = temp_ + "/never.lvl";
  const struct {
    const char* what;
    int vk;
    int x;  // where the button is drawn, when clicked
  } cases[] = {{"L", 'L', 0}, {"S", 'S', 0}, {"load button", 0, 712}, {"save button", 0, 804}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::headless::clearMessages();
    plat::headless::pushRequestFileAnswer(path);
    if (c.vk != 0)
      key(c.vk);
    else
      leftClick(c.x, 34);
    ASSERT_EQ(plat::headless::messages().size(), 1u);
    const std::string& text = plat::headless::messages()[0].text;
    // The program a player installs, not a script of the game's developers.
    EXPECT_NE(text.find("the file dialogs need zenity"), std::string::npos) << text;
    EXPECT_EQ(text.find("tools/"), std::string::npos) << text;
    EXPECT_EQ(editor.level, level);
    EXPECT_EQ(editor.level->cards.size(), 1u);
    EXPECT_EQ(editor.fileUrl, "");
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

TEST_F(EditorTest, TheAutomaticPlayerClearsALevelBuiltAndSaved) {
  for (int y : {250, 330}) dragLine(150, y, 850, y);
  leftClick(600, 600);  // ends the second line's edit
  for (int x : {200, 330, 460}) leftClick(x, 450);
  pointAt(900, 560);
  key(key::Space);
  const std::string path = temp_ + "/played.lvl";
  plat::headless::pushRequestFileAnswer(path);
  key('S');
  plat::headless::postKey(key::Escape);
  EXPECT_FALSE(frames(1));
  EXPECT_EQ(editor.wynik, "MAIN-MENU");

  auto r = autoPlayLevel(path, 18000);
  EXPECT_TRUE(r.finished) << "after " << r.frames << " frames";
  EXPECT_EQ(r.wynik, "GET-NEXT-LEVEL");
  EXPECT_GT(r.moves, 20);
}

TEST_F(EditorTest, TestRunPlaysACopyAndLeavesTheLevelUnchanged) {
  // Team choice may have left the list without teams 1 and 2.
  std::erase_if(teamsList, [](const TTeamPtr& t) { return t->id == 1 || t->id == 2; });
  for (int x : {200, 330, 460, 590}) leftClick(x, 300);
  pointAt(900, 560);
  key(key::Space);
  std::vector<std::string> before;
  for (const auto& c : editor.level->cards) before.push_back(c->getStateString());
  const auto deck = editor.level->deck;
  const auto level = editor.level;

  // The automatic player plays the test run, a move per presented frame.
  TAutoPlayer player(mainGame);
  int played = 0;
  plat::headless::setPresentHook([&](const plat::Pixmap&, int) {
    if (mainGame.testing == 1 && mainGame.toExit == 0 && mainGame.level != editor.level) {
      ++played;
      player.beforeFrame();
    }
  });
  key('T');
  plat::headless::setPresentHook(nullptr);
  EXPECT_GT(played, 0);
  EXPECT_EQ(mainGame.toExit, 1) << "the run ended with the level's end";
  ASSERT_TRUE(mainGame.mecz);
  EXPECT_TRUE(mainGame.mecz->sideA);
  EXPECT_TRUE(mainGame.mecz->sideB);
  EXPECT_NE(mainGame.mecz->sideA, mainGame.mecz->sideB);
  EXPECT_TRUE(std::filesystem::exists(temp_ + "/test-level.lvl"));

  EXPECT_EQ(editor.level, level);
  ASSERT_EQ(editor.level->cards.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(editor.level->cards[i]->getStateString(), before[i]);
  EXPECT_EQ(editor.level->deck, deck);
  EXPECT_EQ(editor.level->listaRezerwowych.size(), 1u);
  // The click that ended the run does not reach the table.
  frames(2);
  EXPECT_EQ(editor.level->cards.size(), before.size());
}

namespace {

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The editor with a player present, as in the game: the player's profile in
// the per-user folder with a quest level, a match under way, bonuses and the
// table's pass state; the tutorial set up; the table saving the profiles when
// its loop ends, as the game's wiring makes it.
class EditorWithPlayerTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    const std::string profiles = temp_ + "/Profiles/";
    ASSERT_TRUE(std::filesystem::create_directories(profiles));
    TProfileManager::path = profiles;
    TProfileManager::mainFile = profiles + "profiles.dat";
    setProfilesPath(profiles);
    tutorialObj.setup();
    auto entry = createProfileData("Tester", getProfileIdByName("Tester"));
    player_ = std::make_shared<TProfile>();
    player_->name = entry->name;
    player_->url = entry->url;
    player_->CUndo = 2;
    player_->questLevel = loadLevel("data/levels/level-01.lvl");
    player_->mecz = std::make_shared<TMecz>();
    player_->mecz->sideA = player_->team = getTeamById(3);
    player_->mecz->sideB = getTeamById(4);
    player_->mecz->punkty = 120;
    profileManager.profiles = {entry};
    profileManager.profile = player_;
    setCurrentProfile(player_);
    TTableSequence pass;
    pass.seqCombo = 3;
    pass.dPass = pass.pass = 0.5f;
    writeTableSequence(pass, true);
    shellHooks.saveProfiles = [this] {
      ++saves_;
      profileManager.save();
    };
    profileManager.save();
    ASSERT_TRUE(std::filesystem::exists(questLevelFile()));
    files_ = savedFiles();
  }

  void TearDown() override {
    shellHooks.saveProfiles = nullptr;
    profileManager.profile = nullptr;
    profileManager.profiles.clear();
    TProfileManager::path.clear();
    TProfileManager::mainFile.clear();
    setProfilesPath("");
    EditorTest::TearDown();
  }

  std::string questLevelFile() const { return plat::extractDir(player_->url) + "/questlevel.lvl"; }
  std::vector<std::string> savedFiles() const {
    return {fileBytes(TProfileManager::mainFile), fileBytes(player_->url),
            fileBytes(questLevelFile())};
  }

  TProfilePtr player_;
  std::vector<std::string> files_;
  int saves_ = 0;
};

}  // namespace

// The test run spends bonuses, scores and shows tips on a throwaway profile:
// the player's files stay byte for byte as they were, both as the table saves
// them when the run ends and as the game saves them afterwards, and the
// player and the tutorial's waiting tips come back.
TEST_F(EditorWithPlayerTest, TestRunLeavesThePlayerAsItWas) {
  for (int y : {250, 330}) dragLine(150, y, 850, y);
  leftClick(600, 600);  // ends the second line's edit
  for (int x : {200, 330, 460}) leftClick(x, 450);
  pointAt(900, 560);
  key(key::Space);
  const auto waitingTips = TTutorialObj::tipsList;
  ASSERT_FALSE(waitingTips.empty());

  // The automatic player plays the run as in the game's automatic runs: the
  // table, and the out-of-moves question when it comes.
  TAutoInput input;
  autoinput::install(input);
  TProfilePtr played;
  plat::headless::setPresentHook([&](const plat::Pixmap&, int) {
    if (mainGame.testing == 1 && mainGame.level != editor.level) played = currentProfile();
  });
  key('T');
  plat::headless::setPresentHook(nullptr);
  autoinput::uninstall();
  EXPECT_EQ(mainGame.toExit, 1) << "the run ended with the level's end";
  EXPECT_GT(saves_, 0) << "the table saved the profiles";
  ASSERT_TRUE(played);
  EXPECT_NE(played, player_) << "the run played on a throwaway profile";
  EXPECT_EQ(played->CReshuffle, 0) << "the run spent its reshuffle";
  EXPECT_FALSE(played->lekcjeTutoriala.empty()) << "the run showed tips";

  EXPECT_EQ(currentProfile(), player_);
  EXPECT_EQ(TTutorialObj::tipsList, waitingTips);
  const std::vector<std::string> names = {"profiles.dat", "profile.dat", "questlevel.lvl"};
  for (int save = 0; save < 2; ++save) {
    for (size_t i = 0; i < names.size(); ++i) {
      SCOPED_TRACE(names[i] + (save == 0 ? " as the table saved it" : " saved afterwards"));
      EXPECT_EQ(savedFiles()[i], files_[i]);
    }
    profileManager.save();
  }
}

TEST_F(EditorTest, TestRunThatCannotWriteSaysSoAndPlaysNothing) {
  leftClick(300, 300);
  myDocsFolder = temp_ + "/missing/folder";
  plat::headless::clearMessages();
  mainGame.testing = 0;
  key('T');
  ASSERT_FALSE(plat::headless::messages().empty());
  EXPECT_NE(plat::headless::messages().back().text.find("could not be written"), std::string::npos);
  EXPECT_EQ(mainGame.testing, 0) << "the table did not run";
}

TEST_F(EditorTest, EscapeLeavesAtOnceAndExitFadesOut) {
  editor.wynik.clear();
  plat::headless::postKey(key::Escape);
  EXPECT_FALSE(frames(1));
  EXPECT_EQ(editor.wynik, "MAIN-MENU");

  editor.prepare();
  editor.fade = 0;
  editor.wynik.clear();
  ASSERT_TRUE(editor.Gui);
  // The exit button sits at the top right; it fades the screen out in 20 frames.
  leftClick(896, 47);
  EXPECT_EQ(editor.dFade, 1);
  EXPECT_EQ(editor.wynik, "MAIN-MENU");
  EXPECT_TRUE(editor.level->cards.empty()) << "a press on a button places no card";
  int n = 0;
  while (frames(1)) ++n;
  EXPECT_GE(n, 18);
  EXPECT_LE(n, 21);
}
