#include <unistd.h>

#include <filesystem>

#include "case_name.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "table_fixture.h"

namespace {

namespace fs = std::filesystem;

class DevKeys : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    dir_ = fs::temp_directory_path() / ("vantorra-keys-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ASSERT_TRUE(plat::changeDir(dir_.string()));
  }
  void TearDown() override {
    TableTest::TearDown();
    fs::remove_all(dir_);
  }

  // 0 no marker, 1 the marker file, 2 a folder of that name.
  void marker(int kind) {
    if (kind == 1) plat::saveText("", "cheats.txt");
    if (kind == 2) fs::create_directory(dir_ / "cheats.txt");
  }

  static void press(int vk, bool hold = false) {
    post(vk, hold ? plat::headless::EventKind::KeyDown : plat::headless::EventKind::Key);
  }
  static void post(int vk, plat::headless::EventKind kind) {
    plat::headless::Event e;
    e.kind = kind;
    e.a = vk;
    plat::headless::post(e);
  }

  fs::path dir_;
};

}  // namespace

// Without the marker file only Escape acts; with it, a file or a folder,
// the developer keys change the table.
namespace {

class KeysNeedTheMarker : public DevKeys, public ::testing::WithParamInterface<Labelled<int>> {};

}  // namespace

TEST_P(KeysNeedTheMarker, Case) {
  const int kind = GetParam().value;
  playMenu();
  marker(kind);
  const bool on = kind != 0;
  auto a = card(idOf("6", 1), 300, 300);
  auto b = card(idOf("6", 2), 600, 300);
  mainGame.clickCard(a);
  mainGame.clickCard(b);
  profile->CUndo = 1;
  const TDim drive = mainGame.driveDim;
  const float pass = mainGame.dPass;
  for (int vk : {int(plat::key::Escape), int('G'), int('H'), int('D')}) press(vk);
  for (int vk : {int(plat::key::NumAdd), int(plat::key::Left), int('Q')}) press(vk, true);
  plat::pollSystem();
  mainGame._controlKEYBOARD();
  EXPECT_EQ(inGameMenu.wynik, "RESUME");  // Escape opened the menu
  EXPECT_EQ(match->wynik1, on ? 1 : 0);
  EXPECT_EQ(profile->specCards.size(), on ? 1u : 0u);
  EXPECT_EQ(mainGame.additionalCards.size(), on ? 5u : 0u);
  EXPECT_FLOAT_EQ(mainGame.dPass, pass + (on ? 0.01f : 0));
  EXPECT_FLOAT_EQ(mainGame.driveDim.x, drive.x - (on ? 1 : 0));
  EXPECT_FLOAT_EQ(mainGame.driveDim.h, drive.h - (on ? 1 : 0));
  EXPECT_EQ(level->score, on ? -100 : 0);  // Q takes 100 points once
  press('R');                              // the undo of the pair
  plat::pollSystem();
  mainGame._controlKEYBOARD();
  EXPECT_EQ(mainGame.zapis.empty(), on);
  EXPECT_EQ(profile->CUndo, on ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(DevKeys, KeysNeedTheMarker,
                         ::testing::Values(Labelled<int>{"no marker", 0},
                                           Labelled<int>{"the marker file", 1},
                                           Labelled<int>{"a folder named as the marker", 2}),
                         NamedByLabel());

// The developer's undo takes the last move back with the undo counter at 0
// too, and leaves the counter at 0; a counter above 0 pays for it.
namespace {

class RUndoesWhateverTheCounter : public DevKeys,
                                  public ::testing::WithParamInterface<Labelled<int>> {};

}  // namespace

TEST_P(RUndoesWhateverTheCounter, Case) {
  const int counter = GetParam().value;
  marker(1);
  auto a = card(idOf("6", 1), 300, 300);
  auto b = card(idOf("6", 2), 600, 300);
  mainGame.clickCard(a);
  mainGame.clickCard(b);
  ASSERT_EQ(mainGame.zapis.size(), 1u);
  profile->CUndo = counter;
  press('R');
  plat::pollSystem();
  mainGame._controlKEYBOARD();
  EXPECT_TRUE(mainGame.zapis.empty());
  EXPECT_EQ(a->state, CardState::MoveBack);
  EXPECT_EQ(profile->CUndo, counter > 0 ? counter - 1 : 0);
  press('R');  // nothing left to take back: the counter stays
  plat::pollSystem();
  mainGame._controlKEYBOARD();
  EXPECT_EQ(profile->CUndo, counter > 0 ? counter - 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(DevKeys, RUndoesWhateverTheCounter,
                         ::testing::Values(Labelled<int>{"undo counter at 0", 0},
                                           Labelled<int>{"undo counter at 2", 2}),
                         NamedByLabel());

// T ends an editor test play, after its message, and does nothing in play.
TEST_F(DevKeys, TEndsOnlyATestPlay) {
  marker(1);
  for (int testing : {0, 1}) {
    plat::headless::clearMessages();
    mainGame.testing = testing;
    mainGame.toExit = 0;
    press('T');
    plat::pollSystem();
    mainGame._controlKEYBOARD();
    EXPECT_EQ(mainGame.toExit, testing);
    ASSERT_EQ(plat::headless::messages().size(), static_cast<size_t>(testing));
    if (testing) {
      EXPECT_EQ(plat::headless::messages()[0].text, "TESTOWANIE ZAKONCZONE");
    }
  }
  mainGame.testing = 0;
}

// The overlay is drawn while M is held, and only with the marker.
TEST_F(DevKeys, OverlayNeedsTheMarkerAndM) {
  ASSERT_TRUE(plat::changeDir(std::string(VANTORRA_SOURCE_DIR) + "/game"));
  mainGame.setup();
  ASSERT_TRUE(plat::changeDir(dir_.string()));
  card(idOf("6", 1), 300, 300);
  auto count = [] {
    auto frame = plat::grabFramebuffer();
    int lit = 0;
    for (int y = 0; y < frame->height(); ++y)
      for (int x = 0; x < frame->width(); ++x) lit += (frame->readPixel(x, y) & 0xffffff) != 0;
    return lit;
  };
  struct Case {
    bool marker, m;
    bool drawn;
  } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
  for (const auto& c : cases) {
    if (c.marker) marker(1);
    post('M', c.m ? plat::headless::EventKind::KeyDown : plat::headless::EventKind::KeyUp);
    // A frame of its own: a key let go reads as held for the rest of the frame it went down in.
    plat::flip();
    plat::cls();
    mainGame._drawDEBUG();
    EXPECT_EQ(count() > 0, c.drawn) << c.marker << c.m;
  }
}
