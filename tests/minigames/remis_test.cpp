#include "minigames/remis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "case_name.h"
#include "datafile/delta.h"
#include "levels/worldcup.h"
#include "minigames/enemygoal.h"
#include "minigames/minigamehooks.h"
#include "minigames/penaltykick.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/pixmap.h"
#include "platform/textrec.h"
#include "screens/popup.h"
#include "shellbase/autoinput.h"
#include "shellbase/deltatime.h"

namespace {

// The shoot-out with scripted kicks: each side's results in order, and what
// the screen showed behind each kick.
class ScriptedRemis : public TRemis {
 public:
  std::deque<int> ours, theirs;
  std::string kicks;  // "P" a kick of ours, "O" one of theirs, in order
  std::string leftDuringKicks;

  int _playerKick() override {
    kicks += "P";
    leftDuringKicks += std::to_string(ile1);
    int r = ours.empty() ? 0 : ours.front();
    if (!ours.empty()) ours.pop_front();
    return r;
  }
  int _opponentKick() override {
    kicks += "O";
    int r = theirs.empty() ? 0 : theirs.front();
    if (!theirs.empty()) theirs.pop_front();
    return r;
  }
};

class RemisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::startup(plat::BackendKind::Headless);
    ASSERT_TRUE(plat::graphics(1024, 768, 0, 60));
    deltaTime.SetFPS(60);
    delta = 1;
    previous_ = plat::currentDir();
    ASSERT_TRUE(plat::changeDir(std::string(VANTORRA_SOURCE_DIR) + "/game"));
  }
  void TearDown() override {
    setShootOut(nullptr);
    plat::changeDir(previous_);
  }
  std::string previous_;
};

// The kicks are played over this screen on the event panel's pitch: every
// text of the screen (the counters of both sides, whose kick it is, the tip)
// stays clear of that panel, whoever kicks and however many kicks are left.
TEST_F(RemisTest, TextsStayClearOfThePanelTheKicksArePlayedOn) {
  remis.setup();
  const auto panel = plat::loadPixmap("gfx/gui/eventPanel/panel.png");
  ASSERT_NE(panel, nullptr);
  // The panel is drawn centred on the screen; its drawn part is where it is
  // more than faintly opaque (the soft shadow's edge aside).
  int left = panel->width(), top = panel->height(), right = -1, bottom = -1;
  for (int y = 0; y < panel->height(); ++y)
    for (int x = 0; x < panel->width(); ++x)
      if ((panel->readPixel(x, y) >> 24) > 40) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  const float x0 = 512.0f - static_cast<float>(panel->width() / 2);
  const float y0 = 384.0f - static_cast<float>(panel->height() / 2);
  plat::textrec::enable(true);
  for (int kto : {1, 2})
    for (int left1 : {0, 4, 10}) {
      SCOPED_TRACE("kto " + std::to_string(kto) + ", kicks left " + std::to_string(left1));
      remis.kto = kto;
      remis.ile1 = remis.ile2 = left1;
      remis.wynik1 = remis.wynik2 = left1;
      plat::textrec::clear();
      remis.draw();
      ASSERT_GE(plat::textrec::drawing().size(), 6u);
      for (const auto& t : plat::textrec::drawing()) {
        SCOPED_TRACE(t.text);
        const bool apart = t.ink.right() <= x0 + static_cast<float>(left) ||
                           t.ink.x >= x0 + static_cast<float>(right + 1) ||
                           t.ink.bottom() <= y0 + static_cast<float>(top) ||
                           t.ink.y >= y0 + static_cast<float>(bottom + 1);
        EXPECT_TRUE(apart) << "ink " << t.ink.x << ", " << t.ink.y << " to " << t.ink.right()
                           << ", " << t.ink.bottom();
      }
    }
  plat::textrec::enable(false);
}

// The title stands over the line that says whose kick it is: the title's
// shadow ends above that line's letters, whoever kicks.
TEST_F(RemisTest, TheTitleStaysClearOfTheKickLine) {
  remis.setup();
  for (int kto : {1, 2}) {
    SCOPED_TRACE(kto);
    remis.kto = kto;
    plat::textrec::enable(true);
    plat::textrec::clear();
    remis.draw();
    const auto drawn = plat::textrec::drawing();
    plat::textrec::enable(false);
    float titleBottom = -1, lineTop = 1e9f;
    for (const auto& t : drawn) {
      if (t.text == remis.txtTitle) titleBottom = std::max(titleBottom, t.ink.bottom());
      if (t.text == remis.txtInfo[kto - 1]) lineTop = std::min(lineTop, t.ink.y);
    }
    ASSERT_GE(titleBottom, 0);
    ASSERT_LT(lineTop, 1e9f);
    EXPECT_LT(titleBottom, lineTop);
  }
}

// The kicks are played by the real mini-game and panel: the automatic player
// misses every penalty on purpose and the attack panel's table is set to one
// card, so the opponent scores on every kick or none.
TEST_F(RemisTest, ShippedTextsAndTheTournamentHook) {
  remis.setup();
  EXPECT_FALSE(remis.txtTitle.empty());
  EXPECT_EQ(remis.txtGoals[1].find("BEYOND"), std::string::npos);
  EXPECT_NE(remis.back, nullptr);
  // The penalty kick itself shows no instructions, so the tip under the
  // player's kick is where a new player learns to hold the button and let go.
  for (const char* word : {"Hold", "release"}) {
    SCOPED_TRACE(word);
    EXPECT_NE(remis.txtPorada[0].find(word), std::string::npos);
  }
  // The start-up's wiring makes it the tournament's shoot-out. The player
  // misses every penalty and the attack panel holds one scoring card.
  connectMiniGames();
  enemyGoal.setup();
  penaltyKick.setup();
  myPopUp.setup();
  TAutoInput miss;
  miss.losing = true;
  auto keep = enemyGoal.listaEventow;
  auto card = std::make_shared<TEventCard>();
  card->id = 1;
  enemyGoal.listaEventow = {card};
  int stopped = 0;
  plat::headless::setInputHook([&](int) {
    TEkran* front = TEkran::inFront();
    if (front == &enemyGoal) {
      if (enemyGoal.state == DrawState::Random) {
        enemyGoal.stopEvent();
        ++stopped;
      }
      if (enemyGoal.state == DrawState::Move) enemyGoal.useEvent();
    } else if (front && front != &remis) {
      if (miss.waitFrames > 0)
        --miss.waitFrames;
      else
        front->autoPlay(miss);
    }
  });
  EXPECT_EQ(runShootOut(), "LOSE");
  plat::headless::setInputHook(nullptr);
  EXPECT_EQ(stopped, 5);  // all five of theirs, although the first three decided it
  EXPECT_EQ(remis.wynik1, 0);
  EXPECT_EQ(remis.wynik2, 5);
  enemyGoal.listaEventow = keep;
}

TEST_F(RemisTest, KickTables) {
  struct Case {
    std::deque<int> ours, theirs;
    std::string result, kicks;
    int faza;
  } cases[] = {
      // All ten kicks are played although the shoot-out is decided after six.
      {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, "WIN", "POPOPOPOPO", 0},
      {{0, 0, 0, 0, 0}, {1, 1, 1, 0, 0}, "LOSE", "POPOPOPOPO", 0},
      // Five each: pairs of kicks, the player first, until one pair is decided.
      {{1, 1, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 1}, "LOSE", "POPOPOPOPOPO", 1},
      {{1, 1, 1, 1, 1, 1, 0, 1}, {1, 1, 1, 1, 1, 1, 0, 0}, "WIN", "POPOPOPOPOPOPOPO", 1},
      // None each, then a pair both miss, then a pair only the player scores.
      {{0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0}, "WIN", "POPOPOPOPOPOPO", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kicks);
    ScriptedRemis r;
    r.ours = c.ours;
    r.theirs = c.theirs;
    EXPECT_EQ(r.mainLoop(), c.result);
    EXPECT_EQ(r.kicks, c.kicks);
    EXPECT_EQ(r.faza, c.faza);
    EXPECT_EQ(r.leftDuringKicks.substr(0, 5), "43210");  // lowered before each kick
    EXPECT_FLOAT_EQ(r.fade, 1);
    if (c.faza == 1) {  // the goals shown are the deciding pair's
      EXPECT_EQ(r.ile1 + r.ile2, 0);
      EXPECT_LE(r.wynik1 + r.wynik2, 1);
    }
    // A second shoot-out with the same instance plays the same.
    r.kicks.clear();
    r.leftDuringKicks.clear();
    r.ours = c.ours;
    r.theirs = c.theirs;
    EXPECT_EQ(r.mainLoop(), c.result);
    EXPECT_EQ(r.kicks, c.kicks);
  }
}

// A shoot-out left midway goes on from the kicks written down: those are
// counted again, not played again (no mini-game, no random numbers), and the
// shoot-out ends as the one played without a break, with every kick written.
TEST_F(RemisTest, AShootOutGoesOnFromTheKicksAlreadyTaken) {
  struct Case {
    const char* name;
    std::deque<int> ours, theirs;
    size_t taken;  // kicks already taken when it was left
  } cases[] = {
      {"after the player's first kick missed", {0, 1, 1, 1, 1}, {1, 0, 1, 0, 0}, 1},
      {"at 0:1", {0, 1, 1, 1, 1}, {1, 0, 1, 0, 0}, 2},
      {"at 3:3 with two kicks each left", {1, 1, 1, 0, 1}, {1, 1, 1, 1, 1}, 6},
      {"after the first five each, level", {1, 1, 1, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 1, 1}, 10},
      {"in sudden death, after the player's kick",
       {1, 1, 1, 1, 1, 1, 0},
       {1, 1, 1, 1, 1, 1, 1},
       13},
      {"decided, in its fade-out", {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRemis whole;
    whole.ours = c.ours;
    whole.theirs = c.theirs;
    std::vector<int> all;
    const std::string result = whole.mainLoop(&all);
    ASSERT_GE(all.size(), c.taken);

    // The kicks taken before the break, and the same players' kicks after it.
    std::vector<int> taken(all.begin(), all.begin() + static_cast<long>(c.taken));
    ScriptedRemis resumed;
    for (size_t n = 0; n < all.size(); ++n)
      if (n >= c.taken) (n % 2 == 0 ? resumed.ours : resumed.theirs).push_back(all[n]);
    std::vector<size_t> played;
    resumed.onKick = [&](size_t before) { played.push_back(before); };
    EXPECT_EQ(resumed.mainLoop(&taken), result);
    EXPECT_EQ(taken, all);
    EXPECT_EQ(resumed.kicks, whole.kicks.substr(c.taken));
    // Only the kicks after the break are played, then the decision is told.
    ASSERT_EQ(played.size(), all.size() - c.taken + 1);
    for (size_t n = 0; n < played.size(); ++n) EXPECT_EQ(played[n], c.taken + n);
    EXPECT_EQ(resumed.faza, whole.faza);
    EXPECT_EQ(resumed.wynik1, whole.wynik1);
    EXPECT_EQ(resumed.wynik2, whole.wynik2);
    EXPECT_EQ(resumed.ile1, whole.ile1);
    EXPECT_EQ(resumed.ile2, whole.ile2);
  }
}

}  // namespace

// Leaving the game during one of the shoot-out's first two kicks, played in
// the real penalty kick and attack panel: once the kick's result is fixed
// (the ball struck, the opponent's card picked) the kick is written down as
// the player leaves, with the result its game then gives, and the resumed
// shoot-out goes on from the next kick; before that it is still to come.
namespace {

// The first two kicks are the real games' (their results kept in `played`);
// in the others the player scores and the opponent misses, at once, so the
// first five kicks each decide it.
class LeftRemis : public TRemis {
 public:
  std::vector<int> played;
  int _playerKick() override { return real() ? record(TRemis::_playerKick()) : 1; }
  int _opponentKick() override { return real() ? record(TRemis::_opponentKick()) : 0; }

 private:
  bool real() const { return played.size() < 2; }
  int record(int r) {
    played.push_back(r != 0 ? 1 : 0);
    return r;
  }
};

bool inFront(const TEkran& screen) { return TEkran::inFront() == &screen; }

struct LeavingKickCase : CaseLabel {
  bool scoring;               // the automatic player means to score
  int card;                   // the attack panel's one card: 1 the opponent scores
  std::function<bool()> now;  // after a frame: the player leaves now
  size_t written;             // kicks in the save
};

// The kick in front, in that state.
bool kickIn(KickState state) { return inFront(penaltyKick) && penaltyKick.state == state; }
bool panelIn(DrawState state) { return inFront(enemyGoal) && enemyGoal.state == state; }
// The ball in flight, over the goal line yet or not.
bool inFlight(bool inTheNet) {
  return kickIn(KickState::Move) && (penaltyKick.trafiono != 0) == inTheNet;
}

const LeavingKickCase kLeavingKickCases[] = {
    {{"aiming"}, true, 1, [] { return kickIn(KickState::Wait); }, 0},
    {{"charging the power"}, true, 1, [] { return kickIn(KickState::Power); }, 0},
    {{"the ball in flight, going in"}, true, 1, [] { return inFlight(false); }, 1},
    {{"the ball in flight, going wide"}, false, 1, [] { return kickIn(KickState::Move); }, 1},
    {{"the ball in the net"}, true, 1, [] { return inFlight(true); }, 1},
    {{"the miss shown"}, false, 1, [] { return inFront(myPopUp); }, 1},
    {{"their cards turning"}, true, 1, [] { return panelIn(DrawState::Random); }, 1},
    {{"their card picked, a goal"}, true, 1, [] { return panelIn(DrawState::Picked); }, 2},
    {{"their card shown, no goal"}, true, 2, [] { return panelIn(DrawState::Move); }, 2},
};

class LeavingDuringAKick : public RemisTest, public ::testing::WithParamInterface<LeavingKickCase> {
 protected:
  void SetUp() override {
    RemisTest::SetUp();
    static const bool loaded = [] {
      remis.setup();
      enemyGoal.setup();
      penaltyKick.setup();
      myPopUp.setup();
      return true;
    }();
    (void)loaded;
    keep_ = enemyGoal.listaEventow;
  }
  void TearDown() override {
    plat::headless::setInputHook(nullptr);
    enemyGoal.listaEventow = keep_;
    RemisTest::TearDown();
  }

 private:
  std::vector<TEventCardPtr> keep_;
};

}  // namespace

TEST_P(LeavingDuringAKick, AKickWhoseResultIsFixedIsWrittenDownAsThePlayerLeaves) {
  const auto& c = GetParam();
  auto card = std::make_shared<TEventCard>();
  card->id = c.card;
  enemyGoal.listaEventow = {card};
  LeftRemis shootOut;
  shootOut.setup();
  std::vector<int> taken, saved;
  bool left = false;
  TAutoInput input;
  input.losing = !c.scoring;
  plat::headless::setInputHook([&](int) {
    if (!left && c.now()) {
      shootOut.settleForLeaving();  // as the shell settles it before the save
      saved = taken;
      left = true;
    }
    TEkran* front = TEkran::inFront();
    if (front == &enemyGoal) {
      if (enemyGoal.state == DrawState::Random) enemyGoal.stopEvent();
      if (enemyGoal.state == DrawState::Move) enemyGoal.useEvent();
    } else if (front && front != &shootOut) {
      if (input.waitFrames > 0)
        --input.waitFrames;
      else
        front->autoPlay(input);
    }
  });
  shootOut.mainLoop(&taken);
  plat::headless::setInputHook(nullptr);
  ASSERT_TRUE(left) << "the moment never came";
  ASSERT_EQ(shootOut.played.size(), 2u);
  EXPECT_EQ(shootOut.played[0], c.scoring ? 1 : 0);
  // The save holds the kicks fixed by then, each as its game ended it, and
  // the kick under way is written once.
  ASSERT_EQ(saved.size(), c.written);
  for (size_t n = 0; n < saved.size(); ++n) EXPECT_EQ(saved[n], shootOut.played[n]) << n;
  ASSERT_EQ(taken.size(), 10u);
  EXPECT_EQ(std::vector<int>(taken.begin(), taken.begin() + 2), shootOut.played);

  // The resumed shoot-out goes on from the next kick.
  ScriptedRemis resumed;
  resumed.ours = {1, 1, 1, 1, 1};
  EXPECT_EQ(resumed.mainLoop(&saved), "WIN");
  EXPECT_EQ(resumed.kicks, std::string("POPOPOPOPO").substr(c.written));
}

INSTANTIATE_TEST_SUITE_P(Remis, LeavingDuringAKick, ::testing::ValuesIn(kLeavingKickCases),
                         NamedByLabel());
