// The uncovering pass as a table grows: a level read from a file and handed
// to the table runs it over every card. Cards spread over a wide table (few
// cover each other) and a file whose cards all lie far off the table should
// both grow about linearly with N, and so should a pile of N cards on one
// spot; the complexity column shows it. A file holds no more cards than a
// level does (the reader stops there), so the files stop at that many.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "cards/card.h"
#include "cards/carddata.h"
#include "levels/level.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/headless/headless.h"

namespace {

void setUpGameData() {
  plat::startup(plat::BackendKind::Headless);
  plat::headless::setQuiet(true);
  if (!cardsList.empty()) return;
  plat::changeDir(std::string(VANTORRA_SOURCE_DIR) + "/game");
  loadCards();  // the card shape the pixel test uses
}

// Cards at random places all over the widest table a level may hold.
void SpreadTableCover(benchmark::State& state) {
  setUpGameData();
  const int n = static_cast<int>(state.range(0));
  auto level = std::make_shared<TLevel>();
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> place(-4000, 4000);
  for (int i = 0; i < n; ++i) {
    auto c = std::make_shared<TCard>();
    c->cd = getCardDataByID(i % 13 + 1);
    c->dim.x = place(rng);
    c->dim.y = place(rng);
    c->level = level;
    level->cards.push_back(c);
  }
  for (auto _ : state) benchmark::DoNotOptimize(level->checkCards(1));
  state.SetComplexityN(n);
}
BENCHMARK(SpreadTableCover)
    ->RangeMultiplier(4)
    ->Range(1000, 64000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// A level file of N cards, card k at `place(k)`, in the temp folder.
std::string writeLevel(const char* name, int n, const std::function<std::string(int)>& place) {
  std::string text = "Level {\n\tcards {\n\t\ti = " + std::to_string(n) + "\n";
  for (int k = 1; k <= n; ++k)
    text += "\t\tcard" + std::to_string(k) + " {\n\t\t\tid = " + std::to_string(k % 13 + 1) +
            "\n\t\t\tdim = " + place(k) + "\n\t\t}\n";
  text += "\t}\n}\n";
  const std::string path =
      (std::filesystem::temp_directory_path() /
       ("vantorra-bench-" + std::string(name) + "-" + std::to_string(::getpid()) + ".lvl"))
          .string();
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// The file read and handed to the table's first pass.
void loadAndUncover(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    auto level = loadLevel(path);
    level->checkCards(1);
    benchmark::DoNotOptimize(level->cards.size());
  }
  std::filesystem::remove(path);
  state.SetComplexityN(state.range(0));
}

// N cards at x = 1e9: far off the table.
void FarOutLevelLoad(benchmark::State& state) {
  setUpGameData();
  const int n = static_cast<int>(state.range(0));
  loadAndUncover(
      state, writeLevel("far", n, [](int k) { return "1e9, " + std::to_string(k % 700) + ", 0"; }));
}
BENCHMARK(FarOutLevelLoad)
    ->RangeMultiplier(2)
    ->Range(32, kLevelListLimit)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// N cards in one pile on one spot: each is covered by the next, and only
// that one should be tested.
void OneSpotLevelLoad(benchmark::State& state) {
  setUpGameData();
  const int n = static_cast<int>(state.range(0));
  loadAndUncover(state, writeLevel("spot", n, [](int) { return std::string("512, 300, 0"); }));
}
BENCHMARK(OneSpotLevelLoad)
    ->RangeMultiplier(2)
    ->Range(32, kLevelListLimit)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
