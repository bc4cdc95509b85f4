// The table's head-up display around the cards: the deck area with its
// count and restore hint, the panels, the pass gauge with its labels, the
// cards-left counter, the match points, the match clock and the bonus
// counters; and the panels the level editor shows over its layout.

#include <algorithm>
#include <cmath>

#include "datafile/numeric.h"
#include "gui/textdraw.h"
#include "levels/level.h"
#include "levels/mecz.h"
#include "levels/worldcup.h"
#include "platform/drawstate.h"
#include "platform/graphics.h"
#include "platform/imagefont.h"
#include "platform/system.h"
#include "platform/textrec.h"
#include "profiles/profile.h"
#include "table/maingame.h"

namespace {

void setColour(const std::optional<TRGB>& c) {
  if (c)
    plat::setColor(c->r, c->g, c->b);
  else
    plat::setColor(255, 255, 255);
}

// Top-left corner of a text centred on (x, y): halves truncated.
void centredText(const std::string& text, int x, int y) {
  plat::drawText(text, static_cast<float>(x - plat::textWidth(text) / 2),
                 static_cast<float>(y - plat::textHeight(text) / 2));
}

std::string twoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// The top panel stands in the top-right corner, the time panel near the
// top-left one; the bottom panel lies along the lower edge.
constexpr float kTopPanelX = 800, kTimePanelX = 60;

// The bonus counts, top-left anchored on the bottom panel beside their
// buttons: the undo count upright, the retry and reshuffle counts in
// parentheses and tilted.
constexpr int kUndoCountX = 170, kUndoCountY = 747;
constexpr int kRetryCountX = 33, kRetryCountY = 742;
constexpr int kReshuffleCountX = 23, kReshuffleCountY = 712;
constexpr float kTiltedCountRotation = -10;

// The pairs in view, on the bottom panel right of the undo count.
constexpr float kPairsX = 230, kPairsY = 750, kPairsRotation = 9;
constexpr float kScreenBottom = 768;

// The restore count stands left of the deck, a little above its middle; the
// hint of an empty deck is centred a little left of the deck's place.
constexpr int kRestoreCountDX = -120, kRestoreCountDY = -3;
constexpr float kRestoreHintDX = -35;

}  // namespace

int TMainGame::_drawRestore() {
  auto profile = currentProfile();
  const int restores = profile ? profile->CRestore : 0;
  const plat::DrawState plain;
  plat::setAlpha(0.5f);
  const auto& img = imgRestore[restores != 0 ? 0 : 1];
  if (img && level)
    plat::drawImage(img, static_cast<float>(level->deckX), static_cast<float>(level->deckY));
  return 0;
}

int TMainGame::_drawLevel() {
  if (!level) return 0;
  _drawRestore();
  level->drawCards();
  plat::setScale(1, 1);
  plat::setRotation(0);
  plat::setAlpha(1);
  plat::setColor(255, 255, 255);
  const size_t which = level->deckImg == 1 ? 1 : 0;
  if (holderImg[which])
    plat::drawImage(holderImg[which], static_cast<float>(level->deckX),
                    static_cast<float>(level->deckY));
  if (singleHolder[which])
    for (const auto& s : level->spot) plat::drawImage(singleHolder[which], s.x, s.y);
  level->drawDeck();
  level->drawDeckCards();
  level->drawErasedCards();

  const TDim d = level->getDeckDim();
  plat::setScale(1, 1);
  plat::setAlpha(1);
  plat::setRotation(0);
  plat::setColor(255, 255, 255);
  if (infoFont) plat::setImageFont(infoFont);
  auto profile = currentProfile();
  const int restores = profile ? profile->CRestore : 0;
  if (!level->deck.empty())
    _drawInfoText(std::to_string(level->deck.size()), truncInt(d.x), truncInt(d.y),
                  createRGB(0, 255, 0));
  else if (restores != 0)
    _drawInfoText2(txtRestore, truncInt(d.x + kRestoreHintDX), truncInt(d.y), createRGB(0, 200, 0));
  else
    _drawInfoText2(txtNoRestore, truncInt(d.x + kRestoreHintDX), truncInt(d.y),
                   createRGB(200, 0, 0));
  // Always shown, 0 too: the player sees that no restore is left.
  _drawInfoText(std::to_string(restores), level->deckX + kRestoreCountDX,
                level->deckY + kRestoreCountDY, createRGB(255, 255, 0));
  plat::setColor(255, 255, 255);
  return 0;
}

int TMainGame::_drawInfoText(const std::string& text, int x, int y,
                             const std::optional<TRGB>& colour) {
  if (infoTextSink) infoTextSink({1, text, x, y, colour});
  const int x0 = x - plat::textWidth(text) / 2, y0 = y - plat::textHeight(text) / 2;
  plat::setColor(0, 0, 0);
  plat::setAlpha(0.35f);
  plat::drawText(text, static_cast<float>(x0 + 3), static_cast<float>(y0 + 3));
  plat::setAlpha(1);
  for (const auto& [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
    plat::drawText(text, static_cast<float>(x0 + dx), static_cast<float>(y0 + dy));
  setColour(colour);
  plat::drawText(text, static_cast<float>(x0), static_cast<float>(y0));
  return 0;
}

int TMainGame::_drawInfoText2(const std::string& text, int x, int y,
                              const std::optional<TRGB>& colour) {
  if (infoTextSink) infoTextSink({2, text, x, y, colour});
  auto paragraph = [&](int px, int py) {
    drawSpecText(text, px, py, 120, "CENTER", -1, nullptr, 1);
  };
  plat::setColor(0, 0, 0);
  plat::setAlpha(0.35f);
  paragraph(x - 57, y - 27);
  plat::setAlpha(1);
  for (const auto& [dx, dy] : {std::pair{-61, -31}, {-61, -29}, {-59, -31}, {-59, -29}})
    paragraph(x + dx, y + dy);
  setColour(colour);
  paragraph(x - 60, y - 30);
  return 0;
}

int TMainGame::_drawPanel() {
  plat::setScale(1, 1);
  plat::setRotation(0);
  plat::setAlpha(1);
  if (panelDolny)
    plat::drawImage(panelDolny, 0, static_cast<float>(768 - plat::imageHeight(panelDolny)));
  if (panelGorny) plat::drawImage(panelGorny, kTopPanelX, 0);
  if (panelCzasu) plat::drawImage(panelCzasu, kTimePanelX, 0);
  if (scorePanelFont) plat::setImageFont(scorePanelFont);
  plat::setColor(0, 255, 0);
  plat::setRotation(6);
  plat::drawText(txtCardsLeft, 818, 24);
  plat::setRotation(10);
  plat::drawText(txtScore, 910, 36);
  if (timeFont) plat::setImageFont(timeFont);
  plat::setRotation(-9);
  plat::drawText(txtTime, 105, 33);
  plat::setRotation(0);
  plat::setColor(255, 255, 255);
  return 0;
}

int TMainGame::_drawPass() {
  plat::setScale(1, 1);
  plat::setRotation(0);
  plat::setBlend(plat::Blend::Alpha);
  plat::setAlpha(1);
  if (kickAnim) plat::drawImage(kickAnim, 326, 756, truncInt(kickFrame));
  _drawPassFlag(0.5f, 75, -14, 2);
  _drawPassFlag(1.0f, 89, -7, -5);
  _drawPassFlag(1.5f, 105, 2, -8);
  _drawPassFlag(2.0f, 160, -4, -6);
  if (maxPass > 0) {
    const double k = 15 + pass / maxPass * 147;
    const float px = driveDim.x + static_cast<float>(plat::cosDeg(k + 180)) * driveDim.w;
    const float py = driveDim.y + static_cast<float>(plat::sinDeg(k + 180)) * driveDim.h;
    const float s = 0.4f + pass / maxPass * 0.6f;
    plat::setColor(255, 255, 255);
    plat::setScale(s, s);
    if (pilka) plat::drawImage(pilka, px, py);
    plat::setScale(1, 1);
  }
  plat::setColor(0, 0, 0);
  if (passFont) plat::setImageFont(passFont);
  plat::drawText(txtPass + std::to_string(seqCombo), 512, 680);
  plat::setColor(255, 255, 255);
  return 0;
}

int TMainGame::_drawPassFlag(float value, int tilt, int dx, int dy) {
  if (maxPass <= 0) return 0;
  const double k = 15 + value / maxPass * 147;
  const float px = driveDim.x + static_cast<float>(plat::cosDeg(k + 180)) * driveDim.w;
  const float py = driveDim.y + static_cast<float>(plat::sinDeg(k + 180)) * driveDim.h;
  const plat::DrawState plain;
  plat::setRotation(static_cast<float>(k - tilt));
  if (passFont) plat::setImageFont(passFont);
  const std::string label = cutFloat(value + 1);
  const int w = plat::textWidth(label), h = plat::textHeight(label);
  plat::setColor(0, 0, 0);
  plat::drawText(label, px + dx + 1 - static_cast<float>(w / 2),
                 py + dy + 1 - static_cast<float>(h / 2));
  plat::setColor(255, 255, 255);
  plat::drawText(label, px + dx - static_cast<float>(w / 2), py + dy - static_cast<float>(h / 2));
  return 0;
}

int TMainGame::_drawInfo() {
  plat::setScale(1, 1);
  plat::setColor(255, 255, 255);
  plat::setAlpha(1);
  plat::setBlend(plat::Blend::Alpha);
  if (!level) return 0;
  if (scorePanelFont) plat::setImageFont(scorePanelFont);
  plat::setColor(0, 255, 0);
  plat::setRotation(7);
  centredText(std::to_string(level->countOnlyPlayableCards()), 860, 55);
  if (mecz) {
    plat::setRotation(9);
    centredText(std::to_string(mecz->punkty), 925, 65);
  }
  plat::setRotation(-9);
  centredText(getLevelTime(), 129, 59);

  auto profile = currentProfile();
  plat::setRotation(0);
  if (pairsFont) plat::setImageFont(pairsFont);
  plat::setColor(0, 0, 0);
  plat::drawText(std::to_string(profile ? profile->CUndo : 0), kUndoCountX, kUndoCountY);
  plat::setRotation(kTiltedCountRotation);
  plat::drawText("(" + std::to_string(profile ? profile->CRetry : 0) + ")", kRetryCountX,
                 kRetryCountY);
  plat::drawText("(" + std::to_string(profile ? profile->CReshuffle : 0) + ")", kReshuffleCountX,
                 kReshuffleCountY);
  // The tilt and the black stay set: the steps drawn after this set their own.
  return 0;
}

int TMainGame::_drawPairesInfo() {
  plat::setBlend(plat::Blend::Alpha);
  plat::setAlpha(1);
  plat::setScale(1, 1);
  plat::setRotation(kPairsRotation);
  plat::setColor(0, 0, 0);
  if (pairsFont) plat::setImageFont(pairsFont);
  // Its well on the bottom panel, down to the screen's lower edge: the
  // display font's letters start at the anchor, so the tilted count stays on
  // the screen.
  const plat::textrec::DeclaredBox well("the pairs count", kPairsX - 10, kPairsY - 2, 50,
                                        kScreenBottom - (kPairsY - 2));
  plat::drawText(std::to_string(countedPaires), kPairsX, kPairsY);
  return 0;
}

int TMainGame::_drawOnEditor() {
  const plat::DrawState plain;
  plat::setAlpha(0.3f);
  // Four pixels lower than in play.
  if (panelDolny)
    plat::drawImage(panelDolny, 0, static_cast<float>(772 - plat::imageHeight(panelDolny)));
  if (panelGorny) plat::drawImage(panelGorny, kTopPanelX, 0);
  if (panelCzasu) plat::drawImage(panelCzasu, kTimePanelX, 0);
  return 0;
}

// ---- the match clock and the multiplier texts ----

std::string TMainGame::getTimeString(int minute, float progress) {
  auto profile = currentProfile();
  const bool knockout = profile && profile->worldCup && profile->worldCup->faza == 1;
  const int span = knockout ? 10 : 15;
  // Minutes and seconds come from one count of whole seconds. A share such
  // as 7/15 is a hair below its exact value in floating point; the slack,
  // far below a second, lets it read 7:00 and not 6:59.
  constexpr double kSlack = 1e-3;
  const int elapsed = truncInt(static_cast<double>(progress) * span * 60 + kSlack);
  return twoDigits(minute + elapsed / 60) + ":" + twoDigits(elapsed % 60);
}

float TMainGame::progressCount() {
  if (!level) return 0;
  const int n = level->countOnlyPlayableCards();
  if (level->cardsCounter == 0) level->cardsCounter = n;
  // A level that began without a playable card, or that has more than it
  // began with, reads 0; the share never leaves 0..1.
  if (level->cardsCounter <= 0) return 0;
  if (level->fewestCardsLeft < 0 || n < level->fewestCardsLeft) level->fewestCardsLeft = n;
  const float share =
      1 - static_cast<float>(level->fewestCardsLeft) / static_cast<float>(level->cardsCounter);
  return std::clamp(share, 0.0f, 1.0f);
}

std::string TMainGame::getLevelTime() {
  auto profile = currentProfile();
  if (!profile) return "";
  const int levelNo = profile->levelId;
  int base = -1;
  if (profile->meczID < 4) {
    if (levelNo >= 1 && levelNo <= 6) base = 15 * (levelNo - 1);
  } else if (levelNo >= 1 && levelNo <= 9) {
    base = 10 * (levelNo - 1);
  }
  if (base < 0) return "";
  return getTimeString(base, progressCount());
}

std::string TMainGame::getBestPassTxt() { return cutFloat(bestMultiplier + 1); }

std::string TMainGame::getPassTxt() { return cutFloat(pass + 1); }
