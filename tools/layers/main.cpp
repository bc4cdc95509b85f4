// Checks that the libraries of src/ stay layered: the libraries and the edges
// allowed between them are the `vantorra_subsystem(NAME DEPS ...)` calls of
// src/CMakeLists.txt, and nowhere else; library NAME is the folder src/NAME.
// Fails when those edges form a cycle, or when a file includes a header of a
// library its own does not stand on (directly or through the libraries it
// stands on).
//
//   vantorra-layers SRC_DIR     (exit 0: layered; 1: the faults are listed)

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Library {
  std::string name;
  std::string dir;  // folder under src/: the library's name
  std::vector<std::string> deps;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The vantorra_subsystem calls of the CMake file (the function's own
// definition, whose first argument is `name`, is skipped).
std::vector<Library> readLibraries(const std::string& cmake) {
  std::vector<Library> libraries;
  const std::string call = "vantorra_subsystem(";
  for (size_t at = cmake.find(call); at != std::string::npos; at = cmake.find(call, at + 1)) {
    const size_t lineStart = cmake.rfind('\n', at);
    const std::string before =
        cmake.substr(lineStart == std::string::npos ? 0 : lineStart + 1,
                     at - (lineStart == std::string::npos ? 0 : lineStart + 1));
    if (before.find('#') != std::string::npos || before.find("function") != std::string::npos)
      continue;
    const size_t close = cmake.find(')', at);
    std::istringstream args(cmake.substr(at + call.size(), close - at - call.size()));
    Library lib;
    std::string word, section;
    args >> lib.name;
    lib.dir = lib.name;
    while (args >> word) {
      if (word == "DEPS" || word == "PRIVATE_DEPS") {
        section = word;
      } else if (section == "DEPS") {
        lib.deps.push_back(word);
      }
    }
    libraries.push_back(lib);
  }
  return libraries;
}

// The library a file of src/ belongs to: the one with the longest folder
// holding it; empty when none does.
std::string libraryOf(const std::vector<Library>& libraries, const std::string& relative) {
  std::string best;
  size_t bestLength = 0;
  for (const auto& lib : libraries) {
    const std::string prefix = lib.dir + "/";
    if (relative.rfind(prefix, 0) == 0 && prefix.size() > bestLength) {
      best = lib.name;
      bestLength = prefix.size();
    }
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vantorra-layers SRC_DIR\n");
    return 2;
  }
  const fs::path src = argv[1];
  const auto libraries = readLibraries(readFile(src / "CMakeLists.txt"));
  if (libraries.empty()) {
    std::fprintf(stderr, "vantorra-layers: no libraries in %s\n",
                 (src / "CMakeLists.txt").string().c_str());
    return 2;
  }
  std::map<std::string, std::vector<std::string>> deps;
  for (const auto& lib : libraries) deps[lib.name] = lib.deps;
  int faults = 0;

  // The declared graph has no cycle.
  std::map<std::string, int> mark;  // 0 unseen, 1 on the path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& name) {
    mark[name] = 1;
    path.push_back(name);
    for (const auto& dep : deps[name]) {
      if (mark[dep] == 1) {
        std::string cycle;
        for (auto it = std::find(path.begin(), path.end(), dep); it != path.end(); ++it)
          cycle += *it + " -> ";
        std::printf("cycle: %s%s\n", cycle.c_str(), dep.c_str());
        ++faults;
      } else if (mark[dep] == 0) {
        visit(dep);
      }
    }
    path.pop_back();
    mark[name] = 2;
  };
  for (const auto& lib : libraries)
    if (mark[lib.name] == 0) visit(lib.name);

  // What each library stands on, through the libraries it stands on.
  std::map<std::string, std::set<std::string>> below;
  for (const auto& lib : libraries) {
    auto& reach = below[lib.name];
    std::vector<std::string> todo = deps[lib.name];
    while (!todo.empty()) {
      const std::string next = todo.back();
      todo.pop_back();
      if (!reach.insert(next).second) continue;
      for (const auto& dep : deps[next]) todo.push_back(dep);
    }
  }

  // Every include between libraries follows a declared edge.
  std::set<std::string> reported;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const auto ext = entry.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string relative = fs::relative(entry.path(), src).generic_string();
    const std::string from = libraryOf(libraries, relative);
    if (from.empty()) continue;
    std::istringstream lines(readFile(entry.path()));
    std::string line;
    while (std::getline(lines, line)) {
      const std::string directive = "#include \"";
      if (line.rfind(directive, 0) != 0) continue;
      const size_t end = line.find('"', directive.size());
      if (end == std::string::npos) continue;
      const std::string included = line.substr(directive.size(), end - directive.size());
      if (!fs::exists(src / included)) continue;
      const std::string to = libraryOf(libraries, included);
      if (to.empty() || to == from || below[from].count(to)) continue;
      std::printf("%s: includes %s, but %s does not stand on %s\n", relative.c_str(),
                  included.c_str(), from.c_str(), to.c_str());
      if (reported.insert(from + ">" + to).second) ++faults;
    }
  }
  if (faults) {
    std::printf("%d layering fault(s); the allowed edges are the DEPS in %s\n", faults,
                (src / "CMakeLists.txt").string().c_str());
    return 1;
  }
  std::printf("%zu libraries, layered\n", libraries.size());
  return 0;
}
