// Reading data files as they grow: a level file of N cards (each card a
// group of three entries, read key by key as the game reads levels) and the
// plain data file reader with one lookup per entry. Both should grow
// linearly with N; the complexity column shows it. A level file is read up to
// the cards a level holds, so its sizes stop there.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cards/carddata.h"
#include "datafile/vcmfile.h"
#include "levels/level.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"

namespace {

std::string levelText(int cards) {
  std::string text = "Level {\n\tid = 1\n\tsettings {\n\t\tdeckX = 512\n\t}\n\tcards {\n";
  text += "\t\ti = " + std::to_string(cards) + "\n";
  for (int n = 1; n <= cards; ++n) {
    text += "\t\tcard" + std::to_string(n) + " {\n\t\t\tid = " + std::to_string(n % 13 + 1) +
            "\n\t\t\tdim = " + std::to_string(n % 1000) + ", " + std::to_string(n % 700) +
            ", 0\n\t\t\thelpDeck = 0\n\t\t}\n";
  }
  return text + "\t}\n}\n";
}

void setUpCatalogue() {
  plat::startup(plat::BackendKind::Headless);
  plat::headless::setQuiet(true);
  if (!cardsList.empty()) return;
  for (int id = 1; id <= 13; ++id) {
    auto cd = std::make_shared<TCardData>();
    cd->id = id;
    cardsList.push_back(cd);
  }
}

void LevelFileLoad(benchmark::State& state) {
  setUpCatalogue();
  const int cards = static_cast<int>(state.range(0));
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("vantorra-bench-level-" + std::to_string(::getpid()) + ".lvl"))
                               .string();
  std::ofstream(path, std::ios::binary) << levelText(cards);
  for (auto _ : state) {
    auto level = loadLevel(path);
    benchmark::DoNotOptimize(level->cards.size());
  }
  std::filesystem::remove(path);
  state.SetComplexityN(cards);
}
BENCHMARK(LevelFileLoad)
    ->RangeMultiplier(2)
    ->Range(32, kLevelListLimit)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

void DataFileRead(benchmark::State& state) {
  const int cards = static_cast<int>(state.range(0));
  const std::string text = levelText(cards);
  for (auto _ : state) {
    TVCMFile file;
    file.LoadText(text);
    benchmark::DoNotOptimize(file._grupa);
  }
  state.SetComplexityN(cards);
}
BENCHMARK(DataFileRead)
    ->RangeMultiplier(4)
    ->Range(1000, 64000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

void DataFileReadAndLookUp(benchmark::State& state) {
  const int cards = static_cast<int>(state.range(0));
  const std::string text = levelText(cards);
  for (auto _ : state) {
    TVCMFile file;
    file.LoadText(text);
    float sum = 0;
    for (int n = 1; n <= cards; ++n)
      sum += file.getFloat("level::cards::card" + std::to_string(n) + "::dim", 1);
    benchmark::DoNotOptimize(sum);
  }
  state.SetComplexityN(cards);
}
BENCHMARK(DataFileReadAndLookUp)
    ->RangeMultiplier(4)
    ->Range(1000, 64000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
