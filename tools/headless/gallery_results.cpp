// The tournament's result screens, each at rest with its texts shown: out in
// the group, through to the knockouts, knocked out, a match won, the cup won.

#include "gallery.h"
#include "levels/mecz.h"
#include "profiles/profilemanager.h"
#include "screens/fazapucharowa.h"
#include "screens/losegame.h"
#include "screens/matchendinfo.h"
#include "screens/pucharowalose.h"
#include "screens/wincup.h"

namespace {

// Opens the screen and runs it until its texts stand (about 90 frames), plus
// a little for the confetti. A showing ends the quest: the gallery's player
// keeps it for the screens after.
void showSettled(TResultScreen& screen, const gallery::Shot& shot) {
  const auto profile = profileManager.profile;
  const auto questLevel = profile ? profile->questLevel : nullptr;
  screen.per = screen.dPer = 0;
  screen.prepare();
  gallery::runFrames(screen, 160, &shot);
  if (profile) profile->questLevel = questLevel;
}

void showLoseGame(const gallery::Shot& shot) { showSettled(loseGame, shot); }
void showFazaPucharowa(const gallery::Shot& shot) { showSettled(fazaPucharowa, shot); }
void showPucharowaLose(const gallery::Shot& shot) { showSettled(pucharowaLose, shot); }
void showWinCup(const gallery::Shot& shot) { showSettled(winCup, shot); }

// The player's first match, won 2:1.
void showMatchWon(const gallery::Shot& shot) {
  const auto profile = profileManager.profile;
  const auto mecz = profile ? profile->mecz : nullptr;
  if (!mecz) return;
  const int a = mecz->wynik1, b = mecz->wynik2;
  const bool playerIsA = mecz->sideA == profile->team;
  mecz->wynik1 = playerIsA ? 2 : 1;
  mecz->wynik2 = playerIsA ? 1 : 2;
  showSettled(matchEndInfo, shot);
  mecz->wynik1 = a;
  mecz->wynik2 = b;
}

}  // namespace

VANTORRA_GALLERY_SCREEN(loseGame, "result-group-lost",
                        "out in the group stage: the tournament is over", showLoseGame);
VANTORRA_GALLERY_SCREEN(fazaPucharowa, "result-knockouts",
                        "through to the knockout phase, with confetti", showFazaPucharowa);
VANTORRA_GALLERY_SCREEN(pucharowaLose, "result-knocked-out", "knocked out of the cup",
                        showPucharowaLose);
VANTORRA_GALLERY_SCREEN(matchEndInfo, "match-end-won",
                        "a match's result: won 2:1, with the score line", showMatchWon);
VANTORRA_GALLERY_SCREEN(winCup, "cup-won",
                        "the cup won: trophy, cards, lights, flashes and confetti", showWinCup);
