// The sound manager's cost: its loading steps with the shipped catalogue
// (effects and comments decoded, music kept compressed and streamed), with
// the process's peak memory as a counter; and one frame of sound at the
// busiest: two music tracks cross-fading, six effects and a comment, mixed
// for a 60th of a second as the window backend's audio thread does.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <new>
#include <string>
#include <vector>

#include "datafile/delta.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/mixer.h"
#include "platform/system.h"
#include "shellbase/deltatime.h"
#include "sound/globalsnd.h"

namespace {

double peakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void loadAll() {
  globalSnd.~TGlobalSnd();
  new (&globalSnd) TGlobalSnd();
  globalSnd.setup();
  for (int c = 1; c <= 6; ++c) globalSnd._setupExctComments(c);
  for (int n = 1; n <= 9; ++n) globalSnd._setupExctMusic(n);
}

void start() {
  plat::startup(plat::BackendKind::Headless);
  plat::changeDir(std::string(VANTORRA_SOURCE_DIR) + "/game");
  deltaTime.SetFPS(60);
  delta = 1;
}

void BM_SoundLoading(benchmark::State& state) {
  start();
  for (auto _ : state) loadAll();
  state.counters["peak_rss_MB"] = peakRssMb();
  plat::shutdown();
}
BENCHMARK(BM_SoundLoading)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SoundFrame(benchmark::State& state) {
  start();
  loadAll();
  globalSnd.playMyMusic("main-menu-1");
  globalSnd.playMyMusic("tabs");
  for (int i = 0; i < 6; ++i) globalSnd.playMySound("good0");
  globalSnd.playGoalComment("", 1);
  std::vector<int16_t> out(2 * plat::detail::kMixRate / 60);
  for (auto _ : state) {
    globalSnd.update();
    plat::detail::mixAudio(out.data(), plat::detail::kMixRate / 60);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["peak_rss_MB"] = peakRssMb();
  plat::shutdown();
}
BENCHMARK(BM_SoundFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
