// What the table draws around and over the cards, and the per-frame steps of
// its lists and panels.

#include <algorithm>
#include <cmath>

#include "datafile/delta.h"
#include "datafile/numeric.h"
#include "effects/bonusbow.h"
#include "levels/level.h"
#include "levels/mecz.h"
#include "levels/team.h"
#include "platform/drawstate.h"
#include "platform/graphics.h"
#include "platform/imagefont.h"
#include "platform/system.h"
#include "profiles/profile.h"
#include "table/maingame.h"

namespace {

// Moves value by at most step and stops exactly on target: 0.01 going to 0 by 0.02 gives 0, not
// -0.01. Exact tests such as wP == 0 rely on this.
void approach(float& value, float target, float step) {
  if (value < target)
    value = std::min(target, value + step);
  else if (value > target)
    value = std::max(target, value - step);
}

// Draw settings persist from one call to the next, so the background starts by resetting what the
// last drawing left behind.
void plain() {
  plat::setBlend(plat::Blend::Alpha);
  plat::setAlpha(1);
  plat::setScale(1, 1);
  plat::setRotation(0);
  plat::setColor(255, 255, 255);
}

}  // namespace

int TMainGame::_drawBack() {
  plain();
  if (level) level->drawBack();
  return 0;
}

int TMainGame::_drawMask() {
  const plat::DrawState plain;
  plat::setColor(0, 0, 0);
  // The sine eases the darkening: maskA 0.5 gives an alpha of about 0.42, and 1 gives the full
  // 0.6.
  plat::setAlpha(0.6f * static_cast<float>(plat::sinDeg(90.0 * maskA)));
  if (mask) plat::drawImage(mask, 0, 0, 0);
  return 0;
}

int TMainGame::_drawPicked() {
  if (!picked) return 0;
  picked->_drawSettings();
  plat::setColor(255, 0, 0);
  if (TCard::ramka) plat::drawImage(TCard::ramka, picked->dim.x, picked->dim.y, 0);
  // Back to white, or whatever is drawn next would be tinted red.
  plat::setColor(255, 255, 255);
  return 0;
}

int TMainGame::_drawRezerwowi() {
  if (level) level->drawRezerwa();
  return 0;
}

int TMainGame::_drawWyniki() {
  if (testing || wP == 0) return 0;
  const float a = static_cast<float>(plat::sinDeg(90.0 * wP));
  plat::setBlend(plat::Blend::Alpha);
  plat::setAlpha(a);
  plat::setRotation(0);
  plat::setScale(1, 1);
  // Slides the panel down from y -93 when hidden to 47 when fully open; at wP 0.5 it stands near
  // 6.
  const float y = -93 + 140 * a;
  if (panelWynikow) plat::drawImage(panelWynikow, 512, y);
  auto profile = currentProfile();
  auto m = profile && profile->mecz ? profile->mecz : mecz;
  // Without a match or one of its sides, the panel stays up with no text.
  if (!m || !m->sideA || !m->sideB) return 0;
  if (infoFont) plat::setImageFont(infoFont);
  std::string text = m->sideA->nameShort + " " + std::to_string(m->wynik1) + " : " +
                     std::to_string(m->wynik2) + " " + m->sideB->nameShort;
  const float x0 = 512.0f - static_cast<float>(plat::textWidth(text) / 2);
  // Four black copies, each one pixel off diagonally, form an outline; the white text must come
  // last to lie on top.
  plat::setColor(0, 0, 0);
  plat::drawText(text, x0 - 1, y - 17);
  plat::drawText(text, x0 + 1, y - 17);
  plat::drawText(text, x0 - 1, y - 19);
  plat::drawText(text, x0 + 1, y - 19);
  plat::setColor(255, 255, 255);
  plat::drawText(text, x0, y - 18);
  return 0;
}

int TMainGame::_drawErasedCards() {
  // Both shadows go down before either card, so neither falls across the other card of the pair.
  if (erasedCards.size() > 1) {
    erasedCards[0]->_drawSettings();
    erasedCards[0]->_drawShadow();
    erasedCards[1]->_drawSettings();
    erasedCards[1]->_drawShadow();
  }
  for (const auto& c : erasedCards) c->_drawErased();
  for (const auto& c : additionalCards) {
    c->_drawSettings();
    c->_drawShadow();
    c->_drawSide();
  }
  return 0;
}

int TMainGame::_drawBackCards() {
  for (const auto& c : backCards) c->draw();
  return 0;
}

int TMainGame::_drawSpecCards() {
  auto profile = currentProfile();
  if (!profile) return 0;
  for (const auto& c : profile->specCards) c->draw();
  return 0;
}

int TMainGame::_drawPanel2() {
  plat::setScale(1, 1);
  plat::setRotation(0);
  plat::setAlpha(1);
  return 0;
}

int TMainGame::_updateErasedCards() {
  // A discarded table wild card sits in both lists while it flies; the level
  // moves it, or it would fly at twice its speed.
  for (const auto& c : TCardList(erasedCards))
    if (!level || std::find(level->cards.begin(), level->cards.end(), c) == level->cards.end())
      c->update();
  return 0;
}

int TMainGame::_updateBackCards() {
  for (const auto& c : TCardList(backCards)) c->update();
  return 0;
}

int TMainGame::_updateWyniki() {
  // Past the deadline only the target changes; wP then slides shut over 50 units of delta.
  if (plat::millisecs() > wynikiTime) dWP = 0;
  approach(wP, dWP, 0.02f * delta);
  return 0;
}

int TMainGame::_updateMask() {
  // Half the speed of the score panel: a full change takes 100 units of delta.
  approach(maskA, dMaskA, 0.01f * delta);
  return 0;
}

int TMainGame::_updateBows() {
  for (const auto& bow : TBonusBowList(bowsList)) bow->update();
  return 0;
}

// A call while the panel is open just extends its stay to seven seconds from now.
int TMainGame::showWyniki() {
  wynikiTime = plat::millisecs() + 7000;
  dWP = 1;
  return 0;
}

int TMainGame::getMatchLevelNumber() {
  auto profile = currentProfile();
  return profile ? profile->levelId : 0;
}
