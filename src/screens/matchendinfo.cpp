/*
 * Shows the result of the current profile's match on the shared result screen. The title and
 * paragraph follow the player's score against the opponent's, while the score line goes by sides,
 * so a player on side B can win with 1:2 on the screen. The match is looked up again for each use,
 * not stored here.
 */
#include "screens/matchendinfo.h"

#include "levels/mecz.h"
#include "levels/team.h"
#include "profiles/profilemanager.h"
#include "shellbase/states.h"
#include "sound/globalsnd.h"

TMatchEndInfo matchEndInfo;

TMatchEndInfo::TMatchEndInfo()
    : TResultScreen({"txt/matchEndInfo.txt", "gfx/gui/matchEndInfo/matchEndInfo.gui",
                     "gfx/gui/matchEndInfo/back.jpg", "gfx/gui/matchEndInfo/panel.png"},
                    states::TABELE) {
  konfetti = true;
}

// The file's lines: won, lost and draw titles, then won, lost and draw paragraphs.
void TMatchEndInfo::readMoreTexts(const TTxtFilePtr& texts) {
  txtUpss = readTxtData(texts, 2);
  txtDraw = readTxtData(texts, 3);
  txtInfo = readTxtData(texts, 4);
  txtInfo2 = readTxtData(texts, 5);
  txtInfo3 = readTxtData(texts, 6);
}

std::shared_ptr<TMecz> TMatchEndInfo::match() {
  const auto& profile = profileManager.profile;
  return profile ? profile->mecz : nullptr;
}

std::string TMatchEndInfo::scoreLine(const TMecz& mecz) {
  // A side that is not set leaves its name blank, but the numbers are still printed.
  const std::string a = mecz.sideA ? mecz.sideA->nameShort : "";
  const std::string b = mecz.sideB ? mecz.sideB->nameShort : "";
  return a + " " + std::to_string(mecz.wynik1) + ":" + std::to_string(mecz.wynik2) + " " + b;
}

void TMatchEndInfo::prepare() {
  TResultScreen::prepare();
  const auto mecz = match();
  if (mecz && mecz->wynikGracza() < mecz->wynikWroga()) globalSnd.loseLevel();
}

void TMatchEndInfo::_drawInfo2() {
  drawTexts(txtUpss, txtInfo2);
  _drawWyniki();
}

void TMatchEndInfo::_drawInfo3() {
  drawTexts(txtDraw, txtInfo3);
  _drawWyniki();
}

void TMatchEndInfo::_drawInfo() {
  const auto mecz = match();
  // Without a match both scores count as 0, so the draw texts are shown, and _drawWyniki leaves
  // the score line out.
  const int player = mecz ? mecz->wynikGracza() : 0;
  const int opponent = mecz ? mecz->wynikWroga() : 0;
  if (player < opponent) {
    _drawInfo2();
  } else if (player == opponent) {
    _drawInfo3();
  } else {
    drawTexts(txtGratulacje, txtInfo);
    _drawWyniki();
  }
}

void TMatchEndInfo::_drawWyniki() {
  const auto mecz = match();
  if (!mecz) return;
  drawCentred(scoreLine(*mecz), 405);
}
