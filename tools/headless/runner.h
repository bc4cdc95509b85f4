#pragma once

#include <string>
#include <vector>

// The headless runner's modes. Each mode lives in a file of its own
// (mode_<name>.cpp) and registers itself with VANTORRA_HEADLESS_MODE, so a new
// mode is one new file and no list elsewhere changes.
namespace runner {

struct Options {
  std::string mode = "demo";
  std::string file;      // the mode's file argument (--mode NAME FILE), absolute
  std::string startDir;  // the folder the runner was started in
  std::string dataDir;   // the data folder, now the working folder
  std::string homeDir;   // the home folder the platform reports
  int seed = 0;
  bool seeded = false;   // --seed given (the runner has seeded the generator)
  int frames = 600;      // frame limit; 0 for none
  int captureEvery = 0;  // 0: no periodic captures
  std::string captureDir;
  std::vector<std::string> args;  // what follows "--" on the command line
};

struct Mode {
  const char* name;
  const char* summary;                 // one line for --help
  bool takesFile;                      // "--mode NAME FILE"
  int (*run)(const Options& options);  // the exit code of the runner
};

const std::vector<Mode>& modes();

struct Registrar {
  explicit Registrar(const Mode& mode);
};

// True once the frame limit is reached or the script (or anything else) asked
// the program to terminate; a mode's frame loop ends when it turns true.
// Reaching the limit also raises the terminate request, so the game's own
// loops end the way a closed window ends them.
bool shouldStop();
// True once the frame limit is reached (not for a terminate request of the
// script's own): a mode that reports how its run ended tells a cut-off run so.
bool frameLimitReached();

// A path given relative to the folder the runner was started in.
std::string fromStartDir(const std::string& path);

}  // namespace runner

#define VANTORRA_HEADLESS_MODE(id, ...) \
  static const runner::Registrar headless_mode_##id(runner::Mode{__VA_ARGS__})
