// Shows a level file on the card table: the background, the table cards (the
// uncovered ones face up), the deck with its holders and the help-deck spots,
// and the reserves, drawn in the level's own layers. The pointer hovers cards
// as in play, so a script can show the hover frame too.

#include <cstdio>

#include "cards/card.h"
#include "cards/carddata.h"
#include "gui/mouse.h"
#include "levels/level.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/system.h"
#include "runner.h"

namespace {

int runLevel(const runner::Options& options) {
  if (!plat::graphics(1024, 768, 0, 60)) {
    std::fprintf(stderr, "vantorra-headless: no display\n");
    return 1;
  }
  loadCollidePoint();
  loadCards();
  loadSpecCards();
  loadPowerUps();
  loadBackGrounds();
  // The holders belong to the card table's screen; shown when the data has them.
  plat::ImagePtr holder[2] = {plat::loadImage("gfx/gui/mainGame/deck-holder.png"),
                              plat::loadImage("gfx/gui/mainGame/deck-holder-green.png")};
  plat::ImagePtr single[2] = {plat::loadImage("gfx/gui/mainGame/deck-1.png"),
                              plat::loadImage("gfx/gui/mainGame/deck-2.png")};
  for (auto& h : holder) plat::setImageHandle(h, 140, 57);
  for (auto& s : single) plat::midHandleImage(s);

  auto level = loadLevel(options.file);
  level->checkCards(1);
  std::printf("LEVEL %d : %zu cards, %zu in the deck, %zu reserves\n", level->id,
              level->cards.size(), level->deck.size(), level->listaRezerwowych.size());

  while (!runner::shouldStop()) {
    mouse.update();
    level->updateCards();
    plat::setClsColor(0, 0, 0);
    plat::cls();
    plat::setBlend(plat::Blend::Alpha);
    plat::setColor(255, 255, 255);
    plat::setAlpha(1);
    plat::setScale(1, 1);
    plat::setRotation(0);
    level->drawBack();
    level->drawCards();
    int which = level->deckImg == 1 ? 1 : 0;
    plat::setBlend(plat::Blend::Alpha);
    plat::setColor(255, 255, 255);
    plat::setAlpha(1);
    plat::setScale(1, 1);
    plat::setRotation(0);
    plat::drawImage(holder[which], static_cast<float>(level->deckX),
                    static_cast<float>(level->deckY));
    for (const auto& s : level->spot) plat::drawImage(single[which], s.x, s.y);
    level->drawDeck();
    level->drawDeckCards();
    level->drawErasedCards();
    level->drawRezerwa();
    plat::flip();
  }
  return 0;
}

}  // namespace

VANTORRA_HEADLESS_MODE(level, "level", "a level file shown on the card table (no clicks)", true,
                       runLevel);
