#include "case_name.h"
#include "minigame_fixture.h"

namespace {

using PenaltyKickTest = MiniGameTest;

// A kick in flight with a scripted velocity, the keeper parked at `keeperX`.
void inFlight(float x, float y, float ax, float ay, float keeperX) {
  penaltyKick.prepare(nullptr);
  penaltyKick.state = KickState::Move;
  penaltyKick.ballX = x;
  penaltyKick.bally = y;
  penaltyKick.ax = ax;
  penaltyKick.ay = ay;
  penaltyKick.px = keeperX;
}

// The keeper test looks ahead along one frame's flight, so a ball about to
// reach the keeper is turned back before it moves into him; the goal test
// holds a ball between the posts and under the back of the net.
TEST_F(PenaltyKickTest, SweptTestsTurnTheBall) {
  const TDim box = [] {
    penaltyKick.px = 512;
    return penaltyKick.keeperBox();
  }();
  struct Case {
    const char* name;
    float x, y, ax, ay, keeperX;
    float ax2, ay2;  // the velocity after the frame
    int trafiono;
    float dSpeed;
  } cases[] = {
      {"straight at the keeper from below", 512, box.y2 + 10, 0, -15, 512, 0, 15, 0, 0},
      {"across the keeper's face", box.x1 - 10, 215, 15, 0, 512, 15, 0, 0, 0},
      {"past the keeper", 512, box.y2 + 40, 0, -15, 590, 0, -15, 0, 1},
      {"into the right post", 615, 190, 15, -1, 430, -15, -1, 1, 0},
      {"into the left post", 418, 190, -15, -1, 600, 15, -1, 1, 0},
      {"into the back of the net", 520, 170, 0, -15, 430, 0, 15, 1, 0},
      {"rolling back over the open goal line", 520, 203, 0, 10, 430, 0, 10, 1, 1},
      {"wide of the post", 405, 190, 0, -15, 600, 0, -15, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    inFlight(c.x, c.y, c.ax, c.ay, c.keeperX);
    penaltyKick._update_move();
    EXPECT_EQ(penaltyKick.ax, c.ax2);
    EXPECT_EQ(penaltyKick.ay, c.ay2);
    EXPECT_EQ(penaltyKick.trafiono, c.trafiono);
    EXPECT_EQ(penaltyKick.dSpeed, c.dSpeed);
  }
}

// A saved ball keeps its sideways motion, slows to a stop and ends the kick
// without a goal.
TEST_F(PenaltyKickTest, ASaveEndsWithoutAGoal) {
  inFlight(512, 260, 3, -12, 512);
  for (int frame = 0; frame < 60 && penaltyKick.state == KickState::Move; ++frame) {
    penaltyKick._updateSpeed();
    penaltyKick._update_move();
  }
  EXPECT_EQ(penaltyKick.state, KickState::EndWait);
  EXPECT_EQ(penaltyKick.trafiono, 0);
  EXPECT_GT(penaltyKick.bally, 260);  // back toward the spot
}

// The kick's speed follows the power: 6 pixels a frame at none, 15 at full,
// in the arrow's direction.
TEST_F(PenaltyKickTest, ThePowerSetsTheSpeed) {
  struct Case {
    float k, moc, ax, ay;
  } cases[] = {{0, 0, 0, -6}, {0, 1, 0, -15}, {90, 1, 15, 0}, {-90, 0, -6, 0}};
  for (const auto& c : cases) {
    penaltyKick.prepare(nullptr);
    penaltyKick.k = c.k;
    penaltyKick.moc = c.moc;
    penaltyKick.shot();
    EXPECT_NEAR(penaltyKick.ax, c.ax, 1e-3) << c.k << " " << c.moc;
    EXPECT_NEAR(penaltyKick.ay, c.ay, 1e-3) << c.k << " " << c.moc;
    EXPECT_EQ(penaltyKick.state, KickState::Move);
  }
}

// The arrow turns back exactly at +-45 degrees; the keeper at the ends of his lane.
TEST_F(PenaltyKickTest, ArrowAndKeeperTurnAtTheirEnds) {
  penaltyKick.prepare(nullptr);
  penaltyKick.k = 44;
  penaltyKick.dk = 45;
  penaltyKick._update_arrow();
  EXPECT_EQ(penaltyKick.k, 45);
  EXPECT_EQ(penaltyKick.dk, -45);
  penaltyKick.px = penaltyKick.laneRight() - 1;
  penaltyKick.kier = 1;
  penaltyKick._updateGoalKeeper();
  EXPECT_EQ(penaltyKick.px, penaltyKick.laneRight());
  EXPECT_EQ(penaltyKick.kier, -1);
  EXPECT_EQ(penaltyKick.keeperBox().x2, 607);  // the lane ends inside the goal
}

// A click released within one frame takes no kick: aiming needs the held
// button, which reads 0 in the frame of the press.
TEST_F(PenaltyKickTest, AQuickClickTakesNoKick) {
  penaltyKick.prepare(nullptr);
  plat::headless::postMove(512, 504);
  plat::headless::postClick(1);
  for (int frame = 0; frame < 5; ++frame) {
    plat::flip();
    penaltyKick.update();
  }
  EXPECT_EQ(penaltyKick.state, KickState::Wait);
}

// The automatic player holds and releases the real button: it scores when
// it means to and misses on purpose when told to lose, which shows the
// lose text once.
TEST_F(PenaltyKickTest, TheAutomaticPlayerScoresOrMissesOnPurpose) {
  for (unsigned seed : {0u, 1u, 2u, 3u}) {
    for (bool losing : {false, true}) {
      SCOPED_TRACE(std::to_string(seed) + (losing ? " losing" : " scoring"));
      plat::seedRnd(static_cast<int>(seed) + 11);
      TAutoInput input;
      input.seed = seed;
      input.losing = losing;
      autoinput::install(input);
      EXPECT_EQ(penaltyKick.mainLoop(nullptr), losing ? 0 : 1);
      autoinput::uninstall();
      EXPECT_GT(penaltyKick.moc, 0);
    }
  }
}

// The arrow moves about two degrees a frame, more than the strip the
// automatic player aims at is wide, and with the frames' 16/17 ms cycle some
// kicks step over that strip on every swing (the first sudden-death kick of
// seed 53's quest waited for ever). Whatever the kick's place in the frame
// cycle, its first frame and its first swing, the automatic player shoots
// on the first swing across the strip, and scores.
TEST_F(PenaltyKickTest, TheAutomaticPlayerShootsOnEveryKick) {
  for (int phase = 0; phase < 3; ++phase)
    for (int gap = 0; gap < 3; ++gap)
      for (float first : {45.0f, -45.0f}) {
        SCOPED_TRACE("phase " + std::to_string(phase) + ", first frame after " +
                     std::to_string(gap) + ", first swing " + std::to_string(first));
        TAutoInput input;
        autoinput::install(input);
        const TEkran::Running inFront(penaltyKick);
        for (int i = 0; i < phase; ++i) plat::flip();
        deltaUpdate();
        penaltyKick.prepare(nullptr);
        penaltyKick.dk = first;
        penaltyKick.kier = first > 0 ? 1.0f : -1.0f;
        for (int i = 0; i < gap; ++i) plat::flip();
        // The first swing toward the goal's right-hand side reaches the strip
        // within 45 frames, a first swing the other way within 135.
        int frames = 0;
        while (penaltyKick.state == KickState::Wait && frames < 150) {
          penaltyKick.update();
          plat::flip();
          ++frames;
        }
        EXPECT_NE(penaltyKick.state, KickState::Wait) << "no kick after " << frames << " frames";
        while (penaltyKick.state != KickState::End && frames < 1000) {
          penaltyKick.update();
          plat::flip();
          ++frames;
        }
        EXPECT_EQ(penaltyKick.trafiono, 1) << "aimed at " << penaltyKick.k;
        autoinput::uninstall();
      }
}

// Once the ball is struck the kick's result is fixed: told before the flight
// ends, it is the result the flight then gives, and telling it changes
// nothing of the flight. Before the kick it is no goal.
TEST_F(PenaltyKickTest, AStruckBallsResultIsToldBeforeItsFlightEnds) {
  struct Case : CaseLabel {
    float x, y, ax, ay, keeperX, gSpeed;
    KickState state;
    int trafiono, goal;
  } cases[] = {
      {{"into the right-hand strip"}, 512, 504, 5, -14.13f, 430, 3, KickState::Move, 0, 1},
      {{"wide of the right post"}, 512, 504, 10, -11, 430, 3, KickState::Move, 0, 0},
      {{"at the keeper standing in the middle"}, 512, 504, 0, -15, 512, 0, KickState::Move, 0, 0},
      {{"where the keeper runs to"}, 512, 504, 0, -15, 440, 4, KickState::Move, 0, 0},
      {{"in the net, about to turn"}, 520, 170, 0, -15, 430, 3, KickState::Move, 1, 1},
      {{"stopped in the net"}, 520, 170, 0, 0, 430, 3, KickState::EndWait, 1, 1},
      {{"still aimed"}, 512, 504, 0, 0, 512, 3, KickState::Wait, 0, 0},
      {{"charging"}, 512, 504, 0, 0, 512, 3, KickState::Power, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    inFlight(c.x, c.y, c.ax, c.ay, c.keeperX);
    penaltyKick.gSpeed = c.gSpeed;
    penaltyKick.kier = 1;
    penaltyKick.state = c.state;
    penaltyKick.trafiono = c.trafiono;
    delta = 0.96f;
    const int told = penaltyKick.flightResult();
    EXPECT_EQ(told, c.goal);
    EXPECT_EQ(delta, 0.96f);
    EXPECT_EQ(penaltyKick.state, c.state);
    EXPECT_EQ(penaltyKick.ballX, c.x);
    EXPECT_EQ(penaltyKick.bally, c.y);
    EXPECT_EQ(penaltyKick.ax, c.ax);
    EXPECT_EQ(penaltyKick.ay, c.ay);
    EXPECT_EQ(penaltyKick.px, c.keeperX);
    EXPECT_EQ(penaltyKick.kier, 1);
    EXPECT_EQ(penaltyKick.speed, 1);
    EXPECT_EQ(penaltyKick.dSpeed, 1);
    EXPECT_EQ(penaltyKick.trafiono, c.trafiono);
    delta = 1;
    if (c.state != KickState::Move) continue;
    for (int frame = 0; frame < 300 && penaltyKick.state == KickState::Move; ++frame) {
      penaltyKick._update_move();
      penaltyKick._updateSpeed();
      penaltyKick._updateGoalKeeper();
    }
    EXPECT_EQ(penaltyKick.state, KickState::EndWait);
    EXPECT_EQ(penaltyKick.trafiono, told);
  }
}

// Kicks in every direction at every power, the keeper where the draw puts
// him, told as the ball is struck and then flown frame by frame at 60 frames
// a second: the result told is the kick's end, goal, save or miss.
TEST_F(PenaltyKickTest, TheResultToldAtTheStrikeIsTheKicksEnd) {
  int goals = 0, kicks = 0;
  for (float k = -45; k <= 45; k += 2.5f)
    for (float moc : {0.0f, 0.3f, 0.6f, 1.0f}) {
      SCOPED_TRACE("aim " + std::to_string(k) + ", power " + std::to_string(moc));
      penaltyKick.prepare(nullptr);
      penaltyKick.k = k;
      penaltyKick.moc = moc;
      penaltyKick.shot();
      const int told = penaltyKick.flightResult();
      for (int frame = 0; frame < 300 && penaltyKick.state == KickState::Move; ++frame) {
        penaltyKick._updateState();
        penaltyKick._updateSpeed();
        penaltyKick._updateGoalKeeper();
      }
      ASSERT_EQ(penaltyKick.state, KickState::EndWait);
      EXPECT_EQ(penaltyKick.trafiono, told);
      goals += told;
      ++kicks;
    }
  // The table holds goals, saves and misses alike.
  EXPECT_GT(goals, 5);
  EXPECT_LT(goals, kicks - 5);
}

}  // namespace
