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
#include "effects/bonusbow.h"
#include "effects/caption.h"
#include "effects/particle.h"
#include "levels/level.h"
#include "levels/team.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "shellbase/deltatime.h"
#include "table/autoplayer.h"
#include "table/maingame.h"
#include "table/rules.h"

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

// What a matched pair shows besides its cards: two score bows from the cards
// to the scoreboard, its score captions and, now and then, a bonus's ball bow.
void pairEffects(int n) {
  if (!mainGame.level || mainGame.level->cards.size() < 2) return;
  const auto& cards = mainGame.level->cards;
  const auto& a = cards[plat::rand(0, static_cast<int>(cards.size()) - 1)];
  const auto& b = cards[plat::rand(0, static_cast<int>(cards.size()) - 1)];
  createScoreBow(static_cast<int>(a->dim.x), static_cast<int>(a->dim.y), 923, 65,
                 &mainGame.bowsList, 25);
  createScoreBow(static_cast<int>(b->dim.x), static_cast<int>(b->dim.y), 923, 65,
                 &mainGame.bowsList, 25);
  mainGame.addScoreCaption(50, "POINTS", static_cast<int>(b->dim.x),
                           static_cast<int>(b->dim.y) - 40);
  mainGame.addScoreCaption(25, "COLOR", static_cast<int>(b->dim.x), static_cast<int>(b->dim.y));
  if (n % 4 == 0) createBallBow(a->dim.x, a->dim.y, 77, 715, 1);
}

// `pairEvery` > 0 adds the effects of a matched pair every that many frames;
// `sessionFrames` > 0 starts the level again after that many frames.
void playTable(benchmark::State& state, plat::BackendKind kind, int pairEvery = 0,
               int sessionFrames = 0) {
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
  setupCaptions();
  setupParticles();
  mainGame.setup();
  TMainGame::trace = false;
  const std::string file = busiestLevel();
  state.SetLabel(file);
  plat::seedRnd(1);
  auto session = std::make_unique<TAutoPlaySession>(file);
  // The first frame decodes the table's pictures (they are decoded when first
  // drawn): that belongs to loading, not to what a frame costs.
  session->frame();
  int frames = 0;
  for (auto _ : state) {
    if (pairEvery > 0 && ++frames % pairEvery == 0) pairEffects(frames / pairEvery);
    if (!session->frame() || (sessionFrames > 0 && session->result.frames >= sessionFrames)) {
      session->finish();
      // The old session goes first: it takes the automatic input away with it,
      // and the dialogs of the new one would wait for ever.
      session.reset();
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

// A pair's bows, captions and particles every eight frames on top of the play.
void BM_TableFrame_Effects(benchmark::State& state) {
  playTable(state, plat::BackendKind::Headless, 8);
}
BENCHMARK(BM_TableFrame_Effects)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

// The automatic player answers dialogs only on the headless backend: the
// window run plays the first 1200 frames of the level again and again, well
// before the deck runs out (some 2300 frames) and the out-of-moves question
// would wait for a click.
void BM_TableFrame_Window(benchmark::State& state) {
  playTable(state, plat::BackendKind::Window, 0, 1200);
}
BENCHMARK(BM_TableFrame_Window)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

// The pair search over the cards in view, run at every frame: a table of
// the given number of cards of 13 ranks, as a hundred thousand reserves give.
// Its time grows in step with the cards, not with their square.
void BM_FindPairs(benchmark::State& state) {
  const char* names[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  TCardList cards;
  for (int64_t i = 0; i < state.range(0); ++i) {
    auto d = std::make_shared<TCardData>();
    d->nazwa = names[(i * 7) % 13];
    auto c = std::make_shared<TCard>();
    c->cd = d;
    cards.push_back(c);
  }
  for (auto _ : state) benchmark::DoNotOptimize(tablerules::findPairs(cards, cards));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FindPairs)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
