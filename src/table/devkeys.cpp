// The table's keys: Escape for the in-game menu, and, while the developer
// marker file lies in the working folder, keys that act on the table
// directly and an overlay that shows the table's inner state.

#include "datafile/vcmfile.h"
#include "effects/bonusbow.h"
#include "gui/mouse.h"
#include "levels/level.h"
#include "minigames/eventeffects.h"
#include "platform/graphics.h"
#include "platform/imagefont.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "profiles/profile.h"
#include "shellbase/devmarker.h"
#include "table/maingame.h"

namespace {

// True once for a press, so the actions tied to it don't repeat while the key is held; down()
// stays true for as long as it is held.
bool hit(int key) { return plat::keyHit(key) != 0; }

bool down(int key) { return plat::keyDown(key); }

// Draws four black copies, each one pixel off diagonally, then the white text over them. The
// colour is left white for whatever is drawn next.
void outlined(const std::string& text, float x, float y) {
  plat::setColor(0, 0, 0);
  // The first pair is spelled out so the list's type can be deduced; the bare braces after it take
  // that type.
  for (const auto& [dx, dy] : {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}})
    plat::drawText(text, x + static_cast<float>(dx), y + static_cast<float>(dy));
  plat::setColor(255, 255, 255);
  plat::drawText(text, x, y);
}

// The developer's undo works with the undo counter at 0 too (the button is
// only offered above 0); it spends a count when there is one and never takes
// the counter below 0.
void developerUndo(TMainGame& game) {
  auto profile = currentProfile();
  if (!profile) return;
  const int counter = profile->CUndo;
  if (counter > 0) {
    game.cofnij();
    return;
  }
  // One undo is lent for the call. The old value is then written back rather than subtracted, so
  // the counter ends where it began whether or not cofnij() spent the loan.
  profile->CUndo = 1;
  game.cofnij();
  profile->CUndo = counter;
}

}  // namespace

// Called from _controlFrame() only while fade is 0. Escape is read before the marker check, so the
// menu opens for every player.
int TMainGame::_controlKEYBOARD() {
  namespace key = plat::key;
  if (hit(key::Escape)) goMENU();
  if (!developerMarker()) return 0;
  if (hit('W')) WIN();
  if (hit('G')) goal();
  if (hit('V')) goalOpponent();
  if (hit(key::Space)) {
    if (level) level->checkCards(0);
    showWyniki();
  }
  if (hit('E')) specialEvent(nullptr);
  // Held keys act once per frame: ten frames of NumAdd raise dPass by about 0.1.
  if (down(key::NumAdd)) dPass += 0.01f;
  if (down(key::NumSubtract)) dPass -= 0.01f;
  if (hit('K')) createClockBow(524, 688, 370, 724, &bowsList);
  // driveDim is the ellipse the pass gauge is laid on, x and y its centre, w and h its radii.
  // _drawPass() and _drawPassFlag() both read it, so ball and labels shift together.
  if (down(key::Left)) driveDim.x -= 1;
  if (down(key::Right)) driveDim.x += 1;
  if (down(key::Up)) driveDim.y -= 1;
  if (down(key::Down)) driveDim.y += 1;
  if (down('Z')) driveDim.w -= 1;
  if (down('X')) driveDim.w += 1;
  if (down('Q')) driveDim.h -= 1;
  if (down('A')) driveDim.h += 1;
  if (hit('D')) addDeckCards(5);
  if (hit('F')) event_fan_on_field();
  if (hit('H')) giveNewRandomSpecCard();
  if (hit('Q')) removeScore(100);
  if (hit('T') && testing != 0) {
    plat::notify("TESTOWANIE ZAKONCZONE");
    // _controlFrame() tests toExit right after the keys, so the loop ends in this same frame.
    toExit = 1;
  }
  if (hit('R')) developerUndo(*this);
  return 0;
}

// Runs last in draw(), over everything else, and sets its own colour, scale, alpha and rotation
// because earlier steps leave theirs behind.
int TMainGame::_drawDEBUG() {
  if (!down('M') || !developerMarker()) return 0;
  if (passFont) plat::setImageFont(passFont);
  plat::setColor(0, 0, 0);
  plat::setScale(1, 1);
  plat::setAlpha(1);
  plat::setBlend(plat::Blend::Alpha);
  plat::setRotation(0);
  plat::drawText("TXT1 = " + textOne, 100, 140);
  plat::drawText("TXT2 = " + textTwo, 100, 160);
  plat::drawText("TXT3 = " + textTree, 100, 180);
  plat::drawText("TXT4 = " + textFour, 100, 200);

  auto profile = currentProfile();
  const size_t held = profile ? profile->specCards.size() : 0;
  outlined("SPEC CARDS : " + std::to_string(held), 800, 750);

  if (level) {
    // Counts only the listed cards, so skipped ones leave no empty row; the number shown is
    // therefore not the index in level->cards.
    int i = 0;
    for (const auto& c : level->cards) {
      if (c->helpDeck != 0) continue;
      const std::string line = "CARD " + std::to_string(i) + " POS : " + floatText(c->dim.x) +
                               ", " + floatText(c->dim.y) +
                               "  STATE : " + std::string(name(c->state));
      const float y = static_cast<float>(240 + 16 * i);
      plat::setColor(0, 0, 0);
      plat::drawText(line, 100, y);
      plat::setColor(255, 255, 255);
      plat::drawText(line, 99, y - 1);
      ++i;
    }
  }

  TCardPtr found;
  std::string tag;
  // There is no break, so a later match replaces an earlier one, within a list and across the
  // calls below: a card in level->cards wins over one in the fan.
  auto probe = [&](const TCardList& list, const char* t) {
    for (const auto& c : list)
      if (c->updateOverDEBUG()) {
        found = c;
        tag = t;
      }
  };
  if (profile) probe(profile->specCards, "S");
  probe(erasedCards, "E");
  probe(backCards, "B");
  if (level) probe(level->cards, "C");
  if (!found) return 0;
  const float x = found->dim.x, y = found->dim.y;
  plat::setColor(0, 0, 0);
  plat::setAlpha(0.5f);
  plat::setBlend(plat::Blend::Alpha);
  plat::setScale(1, 1);
  plat::setRotation(0);
  // The box ends at the card's y: for y = 300 it spans 250 to 300, with text lines at 255 and 270.
  plat::drawRect(x, y - 50, 60, 50);
  plat::setColor(255, 255, 255);
  if (passFont) plat::setImageFont(passFont);
  plat::setAlpha(1);
  // A card without cd still gets its label, with an empty rank and suit 0, such as "C::0".
  const std::string rank = found->cd ? found->cd->nazwa : "";
  const int suit = found->cd ? found->cd->kolor : 0;
  plat::drawText(tag + ":" + rank + ":" + std::to_string(suit), x + 5, y - 45);
  plat::drawText("STATE: " + std::string(name(found->state)), x + 5, y - 30);
  return 0;
}
