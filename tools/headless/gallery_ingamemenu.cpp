#include "gallery.h"
#include "screens/ingamemenu.h"
#include "screens/losescreen.h"
#include "table/maingame.h"

namespace {

// The player's current level on the table, its cards dealt.
void settleTable() {
  mainGame.prepare(0);
  gallery::runFrames(mainGame, 150);
}

// The pause menu over the table, its panel landed and its buttons shown.
void showPauseMenu(const gallery::Shot& shot) {
  settleTable();
  inGameMenu.ekran = &mainGame;
  inGameMenu.prepare();
  gallery::runFrames(inGameMenu, 200, &shot);
}

// The level-lost overlay over the table. Nothing in the game's flow opens it,
// so no loading step sets it up.
void showLevelLost(const gallery::Shot& shot) {
  loseScreen.setup();
  settleTable();
  loseScreen.ekran = &mainGame;
  loseScreen.prepare();
  gallery::runFrames(loseScreen, 10, &shot);
}

}  // namespace

VANTORRA_GALLERY_SCREEN(pausemenu, "pause-menu", "the pause menu over the card table",
                        showPauseMenu);
VANTORRA_GALLERY_SCREEN(levellost, "level-lost", "the level-lost overlay over the card table",
                        showLevelLost);
