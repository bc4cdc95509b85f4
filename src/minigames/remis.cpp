/*
 * Plays a shoot-out as a list of kicks taken in turn; each new kick runs its own mini-game loop,
 * so a whole phase can pass inside one _updateGame call. mainLoop chooses the list behind taken_,
 * prepare resets the count, and takeKick either counts a written entry again or plays a kick and
 * appends it. That recount rebuilds the score, the turn and the phase of a resumed shoot-out. A
 * result in wynik starts the fade that ends the loop.
 */
#include "minigames/remis.h"

#include "datafile/txtfile.h"
#include "levels/worldcup.h"
#include "minigames/enemygoal.h"
#include "minigames/penaltykick.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "shellbase/shellhooks.h"
#include "shellbase/systemtick.h"

TRemis remis;

void TRemis::setup() {
  auto txt = loadTxtFile("txt/remis.txt");
  txtTitle = readTxtData(txt, 1);
  for (int side = 0; side < 2; ++side) {
    txtInfo[side] = readTxtData(txt, 2 + side);
    txtPorada[side] = readTxtData(txt, 4 + side);
    txtShots[side] = readTxtData(txt, 6 + side);
    txtGoals[side] = readTxtData(txt, 8 + side);
  }
  back = plat::loadImage("gfx/backgrounds/background-3.jpg");
  titlefont = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 66, true);
  dataFont = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 36, true);
}

void TRemis::prepare() {
  wynik.clear();
  kto = 1;
  faza = 0;
  wynik1 = 0;
  wynik2 = 0;
  ile1 = 5;
  ile2 = 5;
  fade = 0;
  dFade = 0;
  counted_ = 0;
}

// Each return moves counted_ past exactly one entry. With the list 1, 0 and counted_ at 1, the
// call returns 0 and leaves counted_ at 2; the next call has nothing written at index 2 and plays
// a kick.
int TRemis::takeKick() {
  if (counted_ < taken_->size()) return (*taken_)[counted_++] != 0 ? 1 : 0;
  if (onKick) onKick(counted_);
  // Raised before the mini-game starts so that settleForLeaving can tell a kick is pending;
  // whichever of the two writes it down, it goes in once.
  kicking_ = true;
  const int goal = (kto == 1 ? _playerKick() : _opponentKick()) != 0 ? 1 : 0;
  // The window's closing cut the kick short: the game is saved and left at
  // once, the kick written down only when its result was already fixed.
  if (plat::appTerminate()) {
    saveOnLeaving();
    plat::endProgram(0);
  }
  // A kick the settle for leaving wrote down counts as written.
  if (kicking_) taken_->push_back(goal);
  kicking_ = false;
  return (*taken_)[counted_++];
}

std::optional<int> TRemis::_playerKickDecided() {
  if (!penaltyKick.struck()) return std::nullopt;
  return penaltyKick.flightResult();
}

std::optional<int> TRemis::_opponentKickDecided() {
  if (!enemyGoal.pickedEvent) return std::nullopt;
  return enemyGoal.goaljest;
}

// Each kick's screen is prepared afresh as the kick begins, so what it shows
// while `kicking_` is this kick's.
void TRemis::settleForLeaving() {
  if (!kicking_) return;
  const std::optional<int> result = kto == 1 ? _playerKickDecided() : _opponentKickDecided();
  if (!result) return;
  taken_->push_back(*result != 0 ? 1 : 0);
  kicking_ = false;
}

// The count drops before the kick is played, so the screen behind it shows what is left after it.
// kto changes only afterwards, because drawing and settleForLeaving read it during the kick to
// tell whose it is.
void TRemis::kick() {
  if (kto == 1) {
    --ile1;
    if (takeKick() != 0) ++wynik1;
    kto = 2;
  } else if (kto == 2) {
    --ile2;
    if (takeKick() != 0) ++wynik2;
    kto = 1;
  }
}

int TRemis::_playerKick() { return penaltyKick.mainLoop(this); }

int TRemis::_opponentKick() { return enemyGoal.mainLoop(this); }

// The score is compared only when both counts reach 0, so all ten kicks are played even if one
// side can no longer catch up.
int TRemis::_updateFirstPhase() {
  for (;;) {
    kick();
    if (ile1 == 0 && ile2 == 0) {
      plat::print("ROZ  - ILE1 = " + std::to_string(ile1) + "  ILE2 : " + std::to_string(ile2));
      if (wynik1 > wynik2) return 1;
      if (wynik1 < wynik2) return 2;
      return 0;
    }
    plat::print("ROZ 2 = 0");
  }
}

// Compares only after both kicks of a pair. At 1:1 the counts go back to one kick each and the
// score to 0:0; at 1:0 it returns 1.
int TRemis::_updateSecondPhase() {
  for (;;) {
    kick();
    if (ile1 != 0 || ile2 != 0) continue;
    if (wynik1 > wynik2) return 1;
    if (wynik1 < wynik2) return 2;
    ile1 = 1;
    ile2 = 1;
    wynik1 = 0;
    wynik2 = 0;
  }
}

// A tie only switches faza; the first pair is played in a later update. The dFade test keeps the
// decision's onKick from being repeated during the fade-out.
void TRemis::_updateGame() {
  if (fade == 0) {
    if (faza == 0) {
      const int r = _updateFirstPhase();
      if (r == 1) wynik = shootout::WIN;
      if (r == 2) wynik = shootout::LOSE;
      if (r == 0) {
        faza = 1;
        wynik.clear();
        ile1 = 1;
        ile2 = 1;
        wynik1 = 0;
        wynik2 = 0;
      }
    } else {
      const int r = _updateSecondPhase();
      if (r == 1) wynik = shootout::WIN;
      if (r == 2) wynik = shootout::LOSE;
    }
  }
  if (!wynik.empty() && dFade != 1) {
    dFade = 1;
    if (onKick) onKick(counted_);
  }
}

void TRemis::update() {
  _updateSystem();
  _updateFade();
  _updateGame();
}

void TRemis::_drawBack() {
  plat::setColor(255, 255, 255);
  plat::setAlpha(1);
  plat::setBlend(plat::Blend::Alpha);
  plat::setScale(1, 1);
  plat::setRotation(0);
  plat::drawImage(back, 0, 0);
  _drawSFade();
}

namespace {

// A text with its black shadow 2 pixels right and below.
void shadowed(const std::string& text, int x, int y, int r, int g, int b) {
  plat::setColor(0, 0, 0);
  plat::drawText(text, static_cast<float>(x + 2), static_cast<float>(y + 2));
  plat::setColor(r, g, b);
  plat::drawText(text, static_cast<float>(x), static_cast<float>(y));
}

// Measures in the font set at that moment, so setImageFont has to come first. A text 200 wide
// starts at 412.
int centred(const std::string& text) { return 512 - plat::textWidth(text) / 2; }

int rightAt982(const std::string& text) { return 982 - plat::textWidth(text); }

}  // namespace

void TRemis::_drawSFade() {
  plat::setColor(0, 0, 0);
  plat::setAlpha(0.25f);
  plat::drawRect(0, 0, 1024, 768);
  plat::setAlpha(1);
  plat::setImageFont(titlefont);
  shadowed(txtTitle, centred(txtTitle), 10, 255, 255, 255);
  plat::setImageFont(dataFont);
  const std::string& info = kto == 2 ? txtInfo[1] : txtInfo[0];
  shadowed(info, centred(info), 60, 255, 255, 255);
  const std::string shots1 = txtShots[0] + std::to_string(ile1);
  const std::string goals1 = txtGoals[0] + std::to_string(wynik1);
  shadowed(shots1, 38, 68, 0, 200, 0);
  shadowed(goals1, 38, 98, 0, 200, 0);
  const std::string shots2 = txtShots[1] + std::to_string(ile2);
  const std::string goals2 = txtGoals[1] + std::to_string(wynik2);
  shadowed(shots2, rightAt982(shots2), 68, 255, 0, 0);
  shadowed(goals2, rightAt982(goals2), 98, 255, 0, 0);
  plat::setImageFont(titlefont);
  const std::string& tip = txtPorada[kto == 2 ? 1 : 0];
  shadowed(tip, centred(tip), 675, 255, 255, 0);
}

void TRemis::_drawInfo() {}

void TRemis::draw() {
  _drawBack();
  _drawInfo();
  _drawFade();
}

void TRemis::autoPlay(TAutoInput&) {}

std::string TRemis::mainLoop(std::vector<int>* taken) {
  ownKicks_.clear();
  taken_ = taken ? taken : &ownKicks_;
  kicking_ = false;
  runLoop([this] { prepare(); }, [this] { return !(fade == 1 && dFade == 1); });
  // Lets go of the caller's list, which need not outlive this call.
  taken_ = &ownKicks_;
  return wynik;
}
