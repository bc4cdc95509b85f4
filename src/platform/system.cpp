#include "platform/system.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <mutex>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/graphics.h"

extern char** environ;

namespace plat {
namespace {

// The one generator of the program; a fixed seed until the game seeds it, so
// runs are repeatable unless asked otherwise.
constexpr int kDefaultSeed = 0x1234;
std::mt19937 generator(kDefaultSeed);
int currentSeed = kDefaultSeed;

std::mutex endMutex;
std::function<void()> endHook;
bool endHookRan = false;
bool atexitRegistered = false;

std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

std::vector<char*> argvOf(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

// A uniform double in [0, 1) from 53 random bits.
double unit() {
  const uint64_t hi = generator() >> 5;  // 27 bits
  const uint64_t lo = generator() >> 6;  // 26 bits
  return static_cast<double>((hi << 26) | lo) / 9007199254740992.0;
}

}  // namespace

void notify(const std::string& text, bool serious) {
  backend().messageBox(appTitle(), text, serious);
}

UrlOpened openURL(const std::string& url) {
  const auto hasScheme = [&](const std::string& scheme) {
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return true;
  };
  if (!hasScheme("http://") && !hasScheme("https://")) return UrlOpened::NotAWebAddress;
  for (unsigned char c : url) {
    // No control characters in an address.
    if (c < 32 || c == 127) return UrlOpened::NotAWebAddress;
  }
  return backend().openBrowser(url) ? UrlOpened::Opened : UrlOpened::NoBrowser;
}

bool launchXdgOpen(const std::string& url) {
  std::vector<std::string> args = {"xdg-open", url};
  std::vector<char*> argv = argvOf(args);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) return false;
  // The browser outlives us as it likes; the child is only reaped.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

std::vector<std::string> zenityArguments(const std::string& title, const std::string& filter,
                                         bool save, const std::string& initialPath) {
  std::vector<std::string> args = {"zenity", "--file-selection", "--title=" + title};
  // A save asks nothing before it writes over a file chosen.
  if (save) args.push_back("--save");
  if (!initialPath.empty()) {
    std::string start = initialPath;
    // zenity opens a folder only when its name ends in a slash.
    if (start.back() != '/' && fileType(start) == FileType::Folder) start += '/';
    args.push_back("--filename=" + start);
  }
  if (!filter.empty()) {
    const size_t colon = filter.find(':');
    const std::string description =
        trim(colon == std::string::npos ? filter : filter.substr(0, colon));
    const std::string list = colon == std::string::npos ? filter : filter.substr(colon + 1);
    std::string patterns;
    size_t start = 0;
    while (start <= list.size()) {
      size_t comma = list.find(',', start);
      if (comma == std::string::npos) comma = list.size();
      std::string ext = trim(list.substr(start, comma - start));
      start = comma + 1;
      if (ext.empty()) continue;
      if (ext != "*" && ext.rfind("*.", 0) != 0) ext = "*." + (ext[0] == '.' ? ext.substr(1) : ext);
      patterns += (patterns.empty() ? "" : " ") + ext;
    }
    if (!patterns.empty()) args.push_back("--file-filter=" + description + " | " + patterns);
  }
  return args;
}

std::string findProgram(const std::string& name, const std::string& searchPath) {
  const auto runnable = [](const std::string& path) {
    return fileType(path) == FileType::File && ::access(path.c_str(), X_OK) == 0;
  };
  if (name.empty()) return "";
  if (name.find('/') != std::string::npos) return runnable(name) ? name : "";
  size_t start = 0;
  while (start <= searchPath.size()) {
    size_t colon = searchPath.find(':', start);
    if (colon == std::string::npos) colon = searchPath.size();
    const std::string folder = searchPath.substr(start, colon - start);
    start = colon + 1;
    const std::string path = (folder.empty() ? "." : folder) + "/" + name;
    if (runnable(path)) return path;
  }
  return "";
}

bool zenityAvailable() {
  // posix_spawnp searches these folders when PATH is unset.
  const char* path = std::getenv("PATH");
  return !findProgram("zenity", path ? path : "/bin:/usr/bin").empty();
}

std::string zenityRequestFile(const std::string& title, const std::string& filter, bool save,
                              const std::string& initialPath) {
  std::vector<std::string> args = zenityArguments(title, filter, save, initialPath);
  std::vector<char*> argv = argvOf(args);
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, "zenity", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (spawned != 0) {
    ::close(fds[0]);
    print("requestFile: zenity is not available, no file chosen");
    return "";
  }
  std::string out;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";  // cancelled
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

std::string requestFile(const std::string& title, const std::string& filter, bool save,
                        const std::string& initialPath) {
  return backend().requestFile(title, filter, save, initialPath);
}

bool fileDialogsAvailable() { return backend().fileDialogsAvailable(); }

int millisecs() { return backend().millisecs(); }

void delay(int ms) {
  if (ms > 0) backend().delay(ms);
}

void seedRnd(int seed) {
  currentSeed = seed;
  generator.seed(static_cast<std::mt19937::result_type>(seed));
}

int rndSeed() { return currentSeed; }

int rand(int low, int high) {
  if (low > high) std::swap(low, high);
  const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;  // <= 2^32
  // Multiply-shift maps 32 random bits onto the range without a modulo bias
  // worth noticing, and the same seed gives the same numbers everywhere.
  const uint64_t offset = (static_cast<uint64_t>(generator()) * range) >> 32;
  return static_cast<int>(static_cast<int64_t>(low) + static_cast<int64_t>(offset));
}

double rnd(double low, double high) {
  if (low > high) std::swap(low, high);
  const double r = low + (high - low) * unit();
  return r < high ? r : low;  // rounding must not reach the open end
}

float rndf(float low, float high) {
  if (low > high) std::swap(low, high);
  const float r = static_cast<float>(low + (static_cast<double>(high) - low) * unit());
  return r < high ? r : low;
}

double sinDeg(double degrees) { return std::sin(degrees * (std::numbers::pi / 180.0)); }
double cosDeg(double degrees) { return std::cos(degrees * (std::numbers::pi / 180.0)); }

void onEnd(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(endMutex);
  endHook = std::move(hook);
  endHookRan = false;
  if (!atexitRegistered) {
    atexitRegistered = true;
    std::atexit([] { runEndHook(); });
  }
}

void runEndHook() {
  std::function<void()> hook;
  {
    std::lock_guard<std::mutex> lock(endMutex);
    if (endHookRan || !endHook) return;
    endHookRan = true;
    hook = endHook;
  }
  try {
    hook();
  } catch (const std::exception& e) {
    print(std::string("end hook failed: ") + e.what());
  } catch (...) {
    print("end hook failed");
  }
}

void endProgram(int code) {
  runEndHook();
  // The window, its sound thread and input go before the statics they use.
  shutdown();
  std::fflush(nullptr);
  std::exit(code);
}

void print(const std::string& line) {
  // A line that repeats the one before (the card table prints its state
  // every frame) waits in the buffer for the next other line, or a second at
  // most: written out one by one, they cost an idle table a tenth of its
  // time. Every other line is out at once, for whoever watches the output.
  static std::mutex mutex;
  static std::string last;
  static std::chrono::steady_clock::time_point written;
  const std::lock_guard lock(mutex);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  const auto now = std::chrono::steady_clock::now();
  if (line != last || now - written >= std::chrono::seconds(1)) {
    std::fflush(stdout);
    written = now;
  }
  last = line;
}

}  // namespace plat
