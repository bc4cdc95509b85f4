// The game itself on the headless backend: the real start-up (per-user folder
// under the runner's home, settings, display, loading screen) and the state
// machine, with the game's trace on standard output ("WHERE : ..."). Captures
// come from the script, e.g. tests/shell/data/tour.script.

#include <cstdlib>
#include <string>

#include "runner.h"
#include "shell/game.h"

namespace {

int runGameMode(const runner::Options& options) {
  // The per-user folder follows the runner's home, never the user's own data folder.
  const std::string dataHome = options.homeDir + "/.local/share";
  ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
  return runGame();
}

}  // namespace

VANTORRA_HEADLESS_MODE(game, "game",
                       "the game: start-up, loading screen, state machine (trace on stdout)",
                       /*takesFile=*/false, runGameMode);
