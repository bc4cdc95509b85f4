// vantorra-assets: writes the generated data files of the game folder.
//   vantorra-assets [--out DIR] [--list] [NAME...]
// With no names every generator runs. The default DIR is the repository's
// game/ folder.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assets.h"
#include "platform/backend.h"

namespace {

// Climbs from the executable's folder, then from the working directory, to the nearest ancestor
// holding game/gfx: a binary in /repo/build/bin tries that folder, /repo/build, then /repo, and
// gives /repo/game.
std::string defaultOutDir() {
  std::error_code ec;
  // If the link can't be read, the path is empty, the inner loop is skipped and the working
  // directory is tried next.
  for (auto start : {std::filesystem::read_symlink("/proc/self/exe", ec).parent_path(),
                     std::filesystem::current_path(ec)}) {
    for (auto dir = start; !dir.empty(); dir = dir.parent_path()) {
      if (std::filesystem::is_directory(dir / "game" / "gfx", ec)) return (dir / "game").string();
      // The root is its own parent and never becomes empty, so without this the climb would not
      // end.
      if (dir == dir.parent_path()) break;
    }
  }
  return "game";
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A trailing --out with no value falls through to the unknown option branch and exits with 2.
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--list" || arg == "--help" || arg == "-h") {
      std::printf("usage: vantorra-assets [--out DIR] [--list] [NAME...]\ngenerators:\n");
      for (const auto& g : assets::generators()) std::printf("  %-16s %s\n", g.name, g.summary);
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "vantorra-assets: unknown option '%s'\n", arg.c_str());
      return 2;
    } else {
      names.push_back(arg);
    }
  }
  if (out.empty()) out = defaultOutDir();

  // Names are resolved before anything is drawn, so a misspelt one exits without running any
  // generator; a repeated name runs twice.
  std::vector<const assets::Generator*> chosen;
  for (const auto& name : names) {
    const assets::Generator* found = nullptr;
    for (const auto& g : assets::generators())
      if (name == g.name) found = &g;
    if (!found) {
      std::fprintf(stderr, "vantorra-assets: no generator '%s' (see --list)\n", name.c_str());
      return 2;
    }
    chosen.push_back(found);
  }
  if (names.empty())
    for (const auto& g : assets::generators()) chosen.push_back(&g);

  // Drawing runs on the headless backend: no window, same pixels everywhere.
  plat::startup(plat::BackendKind::Headless);
  // A failure doesn't stop the later generators; three failures still exit with 1.
  int failed = 0;
  for (const auto* g : chosen) {
    std::printf("%s:\n", g->name);
    if (!g->run(assets::Context(out, g->name))) {
      std::fprintf(stderr, "vantorra-assets: %s failed\n", g->name);
      ++failed;
    }
  }
  plat::shutdown();
  return failed ? 1 : 0;
}
