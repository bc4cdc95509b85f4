// Plays a level file on the card table with the automatic player: the table
// as in a match's level. Prints the result string, the points, the goals, the number
// of moves and the CPU time of update + draw per frame.
// Arguments after "--": "quiet" leaves out the table's per-frame trace.
// The out-of-moves dialog, the level summary, the event and the
// opponent's-attack panels and the pause menu are played through the
// automatic input.
// A run the frame limit cuts off says "RESULT : FRAME LIMIT" and ends with
// exit code 1, so a script tells it from a level the table finished.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/system.h"
#include "runner.h"
#include "shell/game.h"
#include "shellbase/deltatime.h"
#include "table/autoplayer.h"
#include "table/maingame.h"

namespace {

void report(const TAutoPlayResult& r) {
  std::printf("RESULT : %s\n", r.finished ? r.wynik.c_str() : "FRAME LIMIT");
  std::printf("POINTS : %d\n", r.points);
  std::printf("GOALS : %d : %d\n", r.goalsFor, r.goalsAgainst);
  std::printf("MOVES : %d\n", r.moves);
  std::printf("WILD CARDS PLAYED : %d\n", r.fanPlays);
  std::printf("RESHUFFLES : %d\n", r.shuffles);
  std::printf("UNDOS : %d\n", r.undos);
  std::printf("FRAMES : %d\n", r.frames);
  std::printf("CPU MS PER FRAME (update + draw) : %.3f\n", r.msPerFrame);
}

// The level under way, and whether its report is out.
TAutoPlaySession* playing = nullptr;
bool reported = false;

// The frame limit raises the terminate request, and the game ends the
// program from inside whichever frame loop is running, as for a closed
// window: the report of a run cut off so is made on the way out.
void reportCutOff() {
  if (reported || !runner::frameLimitReached()) return;
  reported = true;
  report(playing ? playing->finish() : TAutoPlayResult{});
  std::fflush(stdout);
  plat::endProgram(1);
}

int runPlay(const runner::Options& options) {
  for (const auto& a : options.args)
    if (a == "quiet") TMainGame::trace = false;
  reported = false;
  plat::onEnd(reportCutOff);
  // The game's own start-up and every loading step, so each screen the table
  // can open (pop-ups, mini-games, panels) is set up as in a real session.
  // The per-user folder is under the runner's home.
  createGlobals();
  openGame();
  deltaTime.SetFPS(60);
  loadGame();
  // Start-up seeds from the clock; the level is played from the runner's seed.
  if (options.seeded) plat::seedRnd(options.seed);

  TAutoPlaySession session(options.file);
  playing = &session;
  const int limit = options.frames;
  while ((limit == 0 || session.result.frames < limit) && session.frame()) {
  }
  const TAutoPlayResult r = session.finish();
  playing = nullptr;
  reported = true;
  report(r);
  return r.finished ? 0 : 1;
}

}  // namespace

VANTORRA_HEADLESS_MODE(play, "play", "a level file played by the automatic player", true, runPlay);
