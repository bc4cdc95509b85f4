#include "platform/start_trace.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace plat {
namespace {

double clockMs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

double bootClockMs() { return clockMs(CLOCK_BOOTTIME); }

// The moment the process began, on the boot clock: field 22 of
// /proc/self/stat, in clock ticks (the command name before it may hold
// spaces, so counting starts after its closing parenthesis).
double processStartMs() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return bootClockMs();
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  // After the name come the state (field 3) ... the start time (field 22).
  for (int i = 3; i < 22 && fields >> field; ++i) {
  }
  unsigned long long ticks = 0;
  if (!(fields >> ticks)) return bootClockMs();
  return static_cast<double>(ticks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

#ifdef VANTORRA_START_TRACE
constexpr bool kTraceStart = true;
#else
constexpr bool kTraceStart = false;
#endif

}  // namespace

void traceStart(const std::string& what) {
  if (!kTraceStart) return;
  static const double start = processStartMs();
  std::fprintf(stderr, "START %.1f %.1f %s\n", bootClockMs() - start,
               clockMs(CLOCK_PROCESS_CPUTIME_ID), what.c_str());
  std::fflush(stderr);
}

}  // namespace plat
