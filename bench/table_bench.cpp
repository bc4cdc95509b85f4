// The card table's cost per frame: the busiest shipped level (most cards on
// the table and in the deck) played by the automatic player, timing only the
// table's update and draw of each frame (the CPU time the table measures), on
// the headless backend and on the window backend. Both draw with the
// software renderer; the window run needs a display (tools/with-xvfb.sh).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "cards/card.h"
#include "cards/carddata.h"
#include "effects/caption.h"
#include "levels/level.h"
#include "levels/team.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "shell/base/deltatime.h"
#include "table/autoplayer.h"
#include "table/maingame.h"

namespace {

std::string busiestLevel() {
  std::string best;
  size_t most = 0;
  for (const auto& entry : std::filesystem::directory_iterator("data/levels")) {
    if (entry.path().extension() != ".lvl") continue;
    auto level = loadLevel("data/levels/" + entry.path().filename().string());
    const size_t n = level->cards.size() + level->deck.size();
    if (n > most) {
      most = n;
      best = "data/levels/" + entry.path().filename().string();
    }
  }
  return best;
}

void playTable(benchmark::State& state, plat::BackendKind kind) {
  plat::startup(kind);
  if (!plat::graphics(1024, 768, 0, 60)) {
    state.SkipWithError("no display for this backend");
    return;
  }
  plat::changeDir(std::string(VANTORRA_SOURCE_DIR) + "/game");
  deltaTime.SetFPS(60);
  loadCollidePoint();
  rsCardsList.clear();
  loadCards();
  loadSpecCards();
  loadBackGrounds();
  loadTeams();
  loadCaptionImages();
  mainGame.setup();
  TMainGame::trace = false;
  const std::string file = busiestLevel();
  state.SetLabel(file);
  plat::seedRnd(1);
  auto session = std::make_unique<TAutoPlaySession>(file);
  for (auto _ : state) {
    if (!session->frame()) {
      session->finish();
      session = std::make_unique<TAutoPlaySession>(file);
    }
    state.SetIterationTime(mainGame.lastUpdateDrawMs / 1000.0);
  }
  plat::endGraphics();
}

void BM_TableFrame_Headless(benchmark::State& state) {
  playTable(state, plat::BackendKind::Headless);
}
BENCHMARK(BM_TableFrame_Headless)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_TableFrame_Window(benchmark::State& state) { playTable(state, plat::BackendKind::Window); }
BENCHMARK(BM_TableFrame_Window)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
