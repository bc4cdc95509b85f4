// The card table as a player sees it in play: with wild cards in the fan,
// with cards in the reserve area, and at a level's end with the deck used up
// and the scoreboard down.

#include <memory>

#include "gallery.h"
#include "levels/level.h"
#include "levels/mecz.h"
#include "platform/graphics.h"
#include "profiles/profile.h"
#include "shellbase/deltatime.h"
#include "table/maingame.h"

namespace {

// What a picture changes of the player's quest level and profile, put back
// after it so the screens that follow show the table as it was.
struct KeepTable {
  std::shared_ptr<TLevel> level = mainGame.level;
  TCardList cards = level ? level->cards : TCardList{};
  TCardList reserves = level ? level->listaRezerwowych : TCardList{};
  decltype(TLevel::deck) deck = level ? level->deck : decltype(TLevel::deck){};
  std::shared_ptr<TProfile> profile = currentProfile();
  TCardList wild = profile ? profile->specCards : TCardList{};
  int restores = profile ? profile->CRestore : 0;
  std::shared_ptr<TMecz> match = mainGame.mecz;
  int points = match ? match->punkty : 0;
  ~KeepTable() {
    if (level) {
      level->cards = cards;
      level->listaRezerwowych = reserves;
      level->deck = deck;
    }
    if (profile) {
      profile->specCards = wild;
      profile->CRestore = restores;
    }
    if (match) match->punkty = points;
  }
};

// One frame of the table: its cards, the fan and the scoreboard move, no
// rule runs, so none of the table's own panels opens.
void tableFrame(const gallery::Shot* shot = nullptr) {
  deltaUpdate();
  if (mainGame.level) mainGame.level->updateCards();
  mainGame._updateSpecCards();
  mainGame._updateWyniki();
  mainGame._updateMask();
  plat::cls();
  mainGame.draw();
  if (shot) shot->captureNextFrame();
  plat::flip();
}

// The current player's quest level, dealt and still.
void dealTable() {
  gallery::dealQuestLevel();
  for (int i = 0; i < 150; ++i) tableFrame();
}

void showFan(const gallery::Shot& shot) {
  dealTable();
  const KeepTable keep;
  for (int i = 0; i < 6; ++i) mainGame.giveNewRandomSpecCard();
  for (int i = 0; i < 200; ++i) tableFrame();
  tableFrame(&shot);
}

// Two face-up cards of the table moved into the reserve area, where a
// substitute card stood beside the deck.
void showReserves(const gallery::Shot& shot) {
  dealTable();
  const KeepTable keep;
  if (auto level = mainGame.level) {
    const TDim places[] = {createSimpleDim(560, 560), createSimpleDim(650, 540)};
    size_t moved = 0;
    for (const auto& card : TCardList(level->cards)) {
      if (moved == 2) break;
      if (card->side != 1 || card->helpDeck != 0 || card->spec != 0) continue;
      auto substitute = std::make_shared<TCard>();
      substitute->cd = card->cd;
      substitute->level = level;
      substitute->dim = places[moved++];
      mainGame.sendToRezerwowy(card, substitute);
    }
  }
  for (int i = 0; i < 200; ++i) tableFrame();
  tableFrame(&shot);
}

// Every card matched and the deck used up with no restore left: the table
// shows its empty deck hint, the counts at 0 and the match score, one whose
// fives a small tilted face could blur into other signs.
void showLevelEnd(const gallery::Shot& shot) {
  dealTable();
  const KeepTable keep;
  if (auto profile = currentProfile()) profile->CRestore = 0;
  if (mainGame.mecz) mainGame.mecz->punkty = 525;
  if (auto level = mainGame.level) {
    level->cards.clear();
    level->deck.clear();
  }
  mainGame.showWyniki();
  for (int i = 0; i < 80; ++i) tableFrame();
  tableFrame(&shot);
}

}  // namespace

VANTORRA_GALLERY_SCREEN(cardTableFan, "card-table-fan", "the card table with wild cards in the fan",
                        showFan, /*last=*/true);
VANTORRA_GALLERY_SCREEN(cardTableReserves, "card-table-reserves",
                        "the card table with cards in the reserve area", showReserves,
                        /*last=*/true);
VANTORRA_GALLERY_SCREEN(cardTableLevelEnd, "card-table-level-end",
                        "the card table at a level's end, the deck used up", showLevelEnd,
                        /*last=*/true);
