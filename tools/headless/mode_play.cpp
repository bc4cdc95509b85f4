// Plays a level file on the card table with the automatic player: the table
// as in a match's level. Prints the result string, the points, the goals, the number
// of moves and the CPU time of update + draw per frame.
// Arguments after "--": "quiet" leaves out the table's per-frame trace.
// The out-of-moves dialog, the level summary, the event and the
// opponent's-attack panels and the pause menu are played through the
// automatic input.

#include <cstdio>
#include <string>
#include <vector>

#include "cards/card.h"
#include "cards/carddata.h"
#include "effects/caption.h"
#include "effects/particle.h"
#include "levels/team.h"
#include "minigames/enemygoal.h"
#include "minigames/eventpanel.h"
#include "platform/graphics.h"
#include "runner.h"
#include "shell/base/deltatime.h"
#include "table/autoplayer.h"
#include "table/maingame.h"

namespace {

int runPlay(const runner::Options& options) {
  if (!plat::graphics(1024, 768, 0, 60)) {
    std::fprintf(stderr, "vantorra-headless: no display\n");
    return 1;
  }
  for (const auto& a : options.args)
    if (a == "quiet") TMainGame::trace = false;
  deltaTime.SetFPS(60);
  loadCollidePoint();
  loadCards();
  loadSpecCards();
  loadPowerUps();
  loadBackGrounds();
  loadTeams();
  setupCaptions();
  setupParticles();
  mainGame.setup();
  eventPanel.setup();
  enemyGoal.setup();

  int limit = options.frames;
  auto r = autoPlayLevel(options.file, limit, [](int) {});
  std::printf("RESULT : %s\n", r.finished ? r.wynik.c_str() : "(frame limit)");
  std::printf("POINTS : %d\n", r.points);
  std::printf("GOALS : %d : %d\n", r.goalsFor, r.goalsAgainst);
  std::printf("MOVES : %d\n", r.moves);
  std::printf("WILD CARDS PLAYED : %d\n", r.fanPlays);
  std::printf("RESHUFFLES : %d\n", r.shuffles);
  std::printf("UNDOS : %d\n", r.undos);
  std::printf("FRAMES : %d\n", r.frames);
  std::printf("CPU MS PER FRAME (update + draw) : %.3f\n", r.msPerFrame);
  return r.finished ? 0 : 1;
}

}  // namespace

VANTORRA_HEADLESS_MODE(play, "play", "a level file played by the automatic player", true, runPlay);
