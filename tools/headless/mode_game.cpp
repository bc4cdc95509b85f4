// The game itself on the headless backend: the real start-up (per-user folder
// under the runner's home, settings, display, loading screen) and the state
// machine, with the game's trace on standard output ("WHERE : ..."). Captures
// come from the script, e.g. tests/shell/data/tour.script.

#include "runner.h"
#include "shell/game.h"

namespace {

// The per-user folder is under the runner's home, which main.cpp gives the platform.
int runGameMode(const runner::Options&) { return runGame(); }

}  // namespace

VANTORRA_HEADLESS_MODE(game, "game",
                       "the game: start-up, loading screen, state machine (trace on stdout)",
                       /*takesFile=*/false, runGameMode);
