// The three mini-games mid-game over the card table of the prepared player's
// level: find the ball with two cards turned, the free kick with the ball
// found, the penalty kick with the ball in flight.

#include "gallery.h"
#include "minigames/find3cards.h"
#include "minigames/findball.h"
#include "minigames/penaltykick.h"
#include "profiles/profile.h"
#include "screens/popup.h"
#include "table/maingame.h"

namespace {

// The table behind the mini-games, dealt and at rest.
void prepareTable() {
  static bool dealt = false;
  auto profile = currentProfile();
  if (dealt || !profile || !profile->questLevel) return;
  mainGame.setLevel(profile->questLevel, profile->mecz);
  gallery::runFrames(mainGame, 120);
  dealt = true;
}

// Turns the first cards (in row order) whose faces are among `faces`.
void turn(TFlipCardGame& game, std::initializer_list<int> faces) {
  for (int face : faces)
    for (TFlipCard* card : game.cards())
      if (card->t == face && card->idle()) {
        game.clickCard(*card);
        break;
      }
}

void showFindBall(const gallery::Shot& shot) {
  prepareTable();
  findBall.prepare();
  gallery::runFrames(findBall, 30);
  turn(findBall, {2, 0});
  gallery::runFrames(findBall, 40, &shot);
}

// The win pop-up over the game once the ball card has turned.
void showFindBallWon(const gallery::Shot& shot) {
  prepareTable();
  findBall.prepare();
  gallery::runFrames(findBall, 30);
  turn(findBall, {1});
  // Short of the landing, which would open the pop-up's own loop.
  gallery::runFrames(findBall, 26);
  myPopUp.prepare(findBall.txtWin, &findBall, 0);
  gallery::runFrames(myPopUp, 30, &shot);
}

void showFreeKick(const gallery::Shot& shot) {
  prepareTable();
  find3Cards.prepare();
  gallery::runFrames(find3Cards, 30);
  turn(find3Cards, {1, 2});
  gallery::runFrames(find3Cards, 40, &shot);
}

void showPenaltyKick(const gallery::Shot& shot) {
  prepareTable();
  penaltyKick.prepare(nullptr);
  gallery::runFrames(penaltyKick, 30);
  // A kick a little to the right at two-thirds power, eight frames into its flight.
  penaltyKick.k = 12;
  penaltyKick.moc = 0.65f;
  penaltyKick.shot();
  gallery::runFrames(penaltyKick, 8, &shot);
}

}  // namespace

VANTORRA_GALLERY_SCREEN(findBall, "minigame-findball", "find the ball: two cards turned",
                        showFindBall);
VANTORRA_GALLERY_SCREEN(findBallWon, "minigame-findball-won",
                        "find the ball: the win pop-up over the turned ball card", showFindBallWon);
VANTORRA_GALLERY_SCREEN(find3Cards, "minigame-freekick", "free kick: the ball found", showFreeKick);
VANTORRA_GALLERY_SCREEN(penaltyKick, "minigame-penalty", "penalty kick: the ball in flight",
                        showPenaltyKick);
