// vantorra-headless: runs the platform (and, as it grows, the game) on the
// headless backend: a clock that moves one 60 Hz frame per flip, input from
// a script, frames saved as PNG on request. See README.md beside this file.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "platform/input_state.h"
#include "platform/pixmap.h"
#include "platform/system.h"
#include "runner.h"

namespace runner {
namespace {

// Frames a mode may run past the limit to end by itself before the runner
// ends the program (10 s of game time).
constexpr int kGraceFrames = 600;

Options options;
bool limitReached = false;
std::string madeHome;  // a temporary home folder of ours, removed at exit

void removeMadeHome() {
  if (madeHome.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(madeHome, ec);
  madeHome.clear();
}

std::vector<Mode>& registry() {
  static std::vector<Mode> list;
  return list;
}

void usage(std::FILE* out) {
  std::fprintf(out,
               "usage: vantorra-headless [options] [-- mode arguments]\n"
               "  --mode NAME [FILE]     what to run (default demo)\n"
               "  --data DIR             data folder to run in (default the repository's game/)\n"
               "  --home DIR             home folder; the game keeps its files in\n"
               "                         DIR/Library/Preferences/.Vantorra (default a fresh\n"
               "                         temporary folder)\n"
               "  --seed N               seed the random generator\n"
               "  --script FILE          input script (see tools/headless/README.md)\n"
               "  --frames N             stop after N frames (default 600, 0: no limit)\n"
               "  --capture-every N DIR  save every Nth frame as DIR/frame-NNNNNN.png\n"
               "  --window               show the run in a real window instead (no script,\n"
               "                         captures or frame limit; close the window to end)\n"
               "modes:\n");
  for (const auto& mode : modes())
    std::fprintf(out, "  %-10s %s%s\n", mode.name, mode.takesFile ? "FILE: " : "", mode.summary);
}

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "vantorra-headless: %s\n", message.c_str());
  std::exit(2);
}

int number(const std::string& option, const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (!*text || *end || value < 0 || value > 1000000000)
    fail(option + " takes a number, not '" + text + "'");
  return static_cast<int>(value);
}

struct Parsed {
  std::string script;
  std::string home;
  bool window = false;
};

// The repository's game/ folder: the nearest one above the runner's own
// executable (when it is built inside the repository), else above the start
// folder, else the one of the source tree it was built from (a build folder
// may lie anywhere).
std::string defaultDataDir() {
  std::error_code ec;
  for (auto start : {std::filesystem::read_symlink("/proc/self/exe", ec).parent_path(),
                     std::filesystem::path(options.startDir)}) {
    for (auto dir = start; !dir.empty(); dir = dir.parent_path()) {
      if (std::filesystem::is_directory(dir / "game" / "gfx", ec)) return (dir / "game").string();
      if (dir == dir.parent_path()) break;
    }
  }
  const std::filesystem::path built = std::filesystem::path(VANTORRA_SOURCE_DIR) / "game";
  if (std::filesystem::is_directory(built / "gfx", ec)) return built.string();
  return "game";
}

Parsed parseArguments(int argc, char** argv) {
  Parsed parsed;
  options.dataDir = defaultDataDir();
  auto value = [&](int& i, const std::string& option) -> const char* {
    if (i + 1 >= argc) fail(option + " needs a value");
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      usage(stdout);
      std::exit(0);
    } else if (arg == "--mode") {
      options.mode = value(i, arg);
      if (i + 1 < argc && argv[i + 1][0] != '-') options.file = fromStartDir(argv[++i]);
    } else if (arg == "--data") {
      options.dataDir = fromStartDir(value(i, arg));
    } else if (arg == "--home") {
      parsed.home = fromStartDir(value(i, arg));
    } else if (arg == "--seed") {
      options.seed = number(arg, value(i, arg));
      options.seeded = true;
    } else if (arg == "--script") {
      parsed.script = fromStartDir(value(i, arg));
    } else if (arg == "--frames") {
      options.frames = number(arg, value(i, arg));
    } else if (arg == "--capture-every") {
      options.captureEvery = number(arg, value(i, arg));
      options.captureDir = fromStartDir(value(i, arg));
      if (options.captureEvery == 0) fail("--capture-every takes a number above 0");
    } else if (arg == "--window") {
      parsed.window = true;
    } else if (arg == "--") {
      options.args.assign(argv + i + 1, argv + argc);
      break;
    } else {
      usage(stderr);
      fail("unknown option '" + arg + "'");
    }
  }
  return parsed;
}

std::vector<plat::headless::Event> loadScript(const std::string& path) {
  const auto text = plat::headless::loadScriptText(path);
  if (!text) fail("cannot read the script " + path);
  std::vector<plat::headless::Event> events;
  std::string error;
  if (!plat::headless::parseScript(*text, events, error)) fail(path + ": " + error);
  // Captures land where the runner was started, not in the data folder.
  for (auto& event : events)
    if (event.kind == plat::headless::EventKind::Capture) event.text = fromStartDir(event.text);
  return events;
}

void onPresent(const plat::Pixmap& framebuffer, int frame) {
  if (options.captureEvery > 0 && frame % options.captureEvery == 0) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
    std::filesystem::create_directories(options.captureDir);
    if (!plat::savePixmapPNG(framebuffer, options.captureDir + name))
      std::fprintf(stderr, "vantorra-headless: cannot write %s%s\n", options.captureDir.c_str(),
                   name);
  }
  if (options.frames > 0 && frame >= options.frames) {
    limitReached = true;
    plat::inputState().terminate = true;
    if (frame >= options.frames + kGraceFrames) {
      std::printf("vantorra-headless: the %s mode did not stop at the frame limit\n",
                  options.mode.c_str());
      std::fflush(stdout);
      plat::runEndHook();
      std::_Exit(1);
    }
  }
}

}  // namespace

const std::vector<Mode>& modes() {
  // Registration follows the link order; --help lists the modes by name.
  auto& list = registry();
  std::sort(list.begin(), list.end(),
            [](const Mode& a, const Mode& b) { return std::string(a.name) < b.name; });
  return list;
}

Registrar::Registrar(const Mode& mode) { registry().push_back(mode); }

bool shouldStop() { return limitReached || plat::appTerminate(); }

bool frameLimitReached() { return limitReached; }

std::string fromStartDir(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  const std::string start = options.startDir.empty() ? plat::currentDir() : options.startDir;
  return (std::filesystem::path(start) / path).lexically_normal().string();
}

}  // namespace runner

int main(int argc, char** argv) {
  using namespace runner;
  options.startDir = plat::currentDir();
  const Parsed parsed = parseArguments(argc, argv);

  const Mode* mode = nullptr;
  for (const auto& m : modes())
    if (options.mode == m.name) mode = &m;
  if (!mode) {
    usage(stderr);
    fail("unknown mode '" + options.mode + "'");
  }
  if (mode->takesFile && options.file.empty()) fail("--mode " + options.mode + " needs a FILE");

  if (parsed.window) {
    if (!parsed.script.empty() || options.captureEvery > 0)
      fail("--window takes no --script and no --capture-every");
    options.frames = 0;
    plat::startup(plat::BackendKind::Window);
  } else {
    plat::startup(plat::BackendKind::Headless);
    if (!parsed.script.empty()) plat::headless::setScript(loadScript(parsed.script));
    plat::headless::setPresentHook(onPresent);
  }

  // A run never touches the real user's files unless told to. The folder is
  // removed at exit, also when the game ends the program itself.
  if (parsed.home.empty()) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vantorra-home-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) fail("cannot make a temporary home folder");
    madeHome = pattern;
    std::atexit(removeMadeHome);
    options.homeDir = pattern;
  } else {
    options.homeDir = parsed.home;
  }
  plat::setHomeDir(options.homeDir);
  if (!plat::changeDir(options.dataDir)) fail("cannot enter the data folder " + options.dataDir);
  if (options.seeded) plat::seedRnd(options.seed);

  const int code = mode->run(options);
  plat::runEndHook();
  removeMadeHome();
  plat::shutdown();
  return code;
}
