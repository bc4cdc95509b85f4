#include "minigames/minigamehooks.h"

#include "levels/queststate.h"
#include "levels/worldcup.h"
#include "minigames/find3cards.h"
#include "minigames/findball.h"
#include "minigames/penaltykick.h"
#include "minigames/remis.h"
#include "screens/mainmenu.h"

void connectMiniGames() {
  // The tournament's shoot-out goes on from the kicks its campaign has taken.
  setShootOut([] {
    const auto quest = currentQuest();
    return remis.mainLoop(quest ? &quest->shootOutKicks : nullptr);
  });
  // The menu's developer keys play a mini-game and ignore its result.
  menuMiniGames.findBall = [] { findBall.mainLoop(); };
  menuMiniGames.penaltyKick = [] { penaltyKick.mainLoop(nullptr); };
  menuMiniGames.freeKick = [] { find3Cards.mainLoop(); };
  menuMiniGames.shootOut = [] { remis.mainLoop(); };
}
