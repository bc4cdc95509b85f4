#include "profiles/visitjournal.h"

#include <algorithm>
#include <filesystem>

#include "datafile/vcmfile.h"
#include "platform/files.h"
#include "platform/system.h"
#include "profiles/keepaside.h"
#include "profiles/profiledata.h"
#include "profiles/questlevelfile.h"

namespace visitjournal {
namespace {

namespace fs = std::filesystem;

// A path the note may name: a player's folder, or a file right in one. Anything else read from
// the file (an absolute path, "..", a deeper path) must never be renamed or removed.
bool insidePlayersFolders(const std::string& rel, bool folder) {
  const auto slash = rel.find('/');
  if (folder) return slash == std::string::npos && wellFormedId(rel);
  if (slash == std::string::npos || rel.find('/', slash + 1) != std::string::npos) return false;
  const std::string name = rel.substr(slash + 1);
  return wellFormedId(rel.substr(0, slash)) && !name.empty() && name != "." && name != "..";
}

// How many values each step takes at least, and whether its first names a folder.
bool wellFormed(const Step& step) {
  size_t least = 0;
  if (step.op == "put") least = 2;
  if (step.op == "clear" || step.op == "rmdir" || step.op == "drop") least = 1;
  if (step.op == "move") least = 3;
  if (least == 0 || step.args.size() < least) return false;
  const size_t paths = step.op == "move" ? 2 : step.args.size();
  for (size_t i = 0; i < paths; ++i)
    if (!insidePlayersFolders(step.args[i], step.op == "rmdir")) return false;
  return true;
}

bool isFile(const std::string& path) { return plat::fileType(path) == plat::FileType::File; }

void removeFile(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
  if (ec) plat::print("Napotkano problem : " + path + " could not be removed: " + ec.message());
}

std::string renameOver(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) plat::print("Napotkano problem : " + from + " could not be moved: " + ec.message());
  return ec ? ec.message() : std::string();
}

}  // namespace

std::string path(const std::string& profilesFolder) { return profilesFolder + "journal.dat"; }

std::string relative(const std::string& profilesFolder, const std::string& file) {
  if (profilesFolder.empty() || file.rfind(profilesFolder, 0) != 0) return "";
  return file.substr(profilesFolder.size());
}

bool write(const std::string& profilesFolder, const Journal& journal) {
  if (profilesFolder.empty()) return false;
  auto file = createVCMFile();
  file->setFloat("journal::index", journal.withIndex ? 1.0f : 0.0f);
  if (journal.withIndex) {
    file->setFloat("journal::profiles::i", static_cast<float>(journal.entries.size()));
    file->setString("journal::profiles::act", journal.act);
    int n = 0;
    for (const auto& [name, id] : journal.entries) {
      const std::string key = "journal::profiles::profile" + std::to_string(++n);
      file->setString(key, name, 0);
      file->setString(key, id, 1);
    }
  }
  file->setFloat("journal::steps::i", static_cast<float>(journal.steps.size()));
  int n = 0;
  for (const auto& step : journal.steps) {
    const std::string key = "journal::steps::step" + std::to_string(++n);
    file->setString(key, step.op, 0);
    for (size_t a = 0; a < step.args.size(); ++a)
      file->setString(key, step.args[a], static_cast<int>(a) + 1);
  }
  return file->save(path(profilesFolder));
}

std::optional<Journal> read(const std::string& profilesFolder) {
  if (profilesFolder.empty() || !keepaside::occupied(path(profilesFolder))) return std::nullopt;
  const auto file = loadUserFile(path(profilesFolder));
  const auto entryOf = [&](const std::string& key) -> TVCMEntryPtr {
    const auto slash = key.rfind("::");
    const auto group = file->getGroup({"journal", key.substr(0, slash), key.substr(slash + 2)});
    return group ? group->getEntry(key.substr(slash + 2)) : nullptr;
  };
  const auto fail = [&](const std::string& why) -> std::optional<Journal> {
    plat::print("Napotkano problem : " + path(profilesFolder) + " " + why +
                "; it is left as it is");
    return std::nullopt;
  };
  if (!file->readOk()) return fail("cannot be read");
  Journal journal;
  journal.withIndex = file->getFloat("journal::index") != 0;
  if (journal.withIndex) {
    const float count = file->getFloat("journal::profiles::i");
    if (!(count >= 0 && count <= 1000)) return fail("states no list of players");
    journal.act = file->getString("journal::profiles::act");
    for (int i = 1; i <= static_cast<int>(count); ++i) {
      const std::string key = "journal::profiles::profile" + std::to_string(i);
      journal.entries.emplace_back(file->getString(key, 0), file->getString(key, 1));
      if (!wellFormedId(journal.entries.back().second)) return fail("names no player's folder");
    }
  }
  const float count = file->getFloat("journal::steps::i");
  if (!(count >= 0 && count <= 1000)) return fail("states no steps");
  for (int i = 1; i <= static_cast<int>(count); ++i) {
    const auto entry = entryOf("steps::step" + std::to_string(i));
    if (!entry || entry->_value.empty()) return fail("misses a step");
    Step step{entry->_value[0], {entry->_value.begin() + 1, entry->_value.end()}};
    if (!wellFormed(step)) return fail("holds a step that leaves the players' folders");
    journal.steps.push_back(std::move(step));
  }
  return journal;
}

void remove(const std::string& profilesFolder) {
  if (!profilesFolder.empty() && keepaside::occupied(path(profilesFolder)))
    removeFile(path(profilesFolder));
}

std::vector<Left> replay(const std::string& profilesFolder, const Journal& journal,
                         const IndexWriter& writeIndex) {
  const auto at = [&](const std::string& rel) { return profilesFolder + rel; };
  // A file a later step puts back is not cleared away: after a start that was cut short itself,
  // the put-back may be done already, and the file is then the one to keep. A file an earlier
  // step put back is cleared like any other: the folder was taken twice, and that file is what
  // the visit wrote there after taking it first.
  const auto putBackLater = [&](size_t from, const std::string& rel) {
    return std::any_of(
        journal.steps.begin() + static_cast<std::ptrdiff_t>(from), journal.steps.end(),
        [&](const Step& later) { return later.op == "put" && later.args[1] == rel; });
  };
  std::vector<Left> left;
  for (size_t i = 0; i < journal.steps.size(); ++i) {
    const auto& step = journal.steps[i];
    const auto& a = step.args;
    if (step.op == "put") {
      if (isFile(at(a[0]))) renameOver(at(a[0]), at(a[1]));
    } else if (step.op == "clear") {
      for (const auto& file : keepaside::savedFiles(at(a[0]))) {
        const std::string rel = relative(profilesFolder, file);
        const bool kept =
            std::find(a.begin() + 1, a.end(), rel) != a.end() || putBackLater(i + 1, rel);
        if (!kept) removeFile(file);
      }
    } else if (step.op == "rmdir") {
      std::error_code ec;
      if (fs::is_directory(at(a[0]), ec) && fs::is_empty(at(a[0]), ec)) fs::remove(at(a[0]), ec);
    } else if (step.op == "move") {
      // Only the bytes the note was written for: a file written there since is another game.
      if (!isFile(at(a[0])) || questlevelfile::checksumOf(at(a[0])) != a[2]) continue;
      const std::string why = keepaside::occupied(at(a[1])) ? std::string("File exists")
                                                            : renameOver(at(a[0]), at(a[1]));
      if (!why.empty()) left.push_back({step, why});
    } else if (step.op == "drop") {
      if (isFile(at(a[0]))) removeFile(at(a[0]));
    }
  }
  if (journal.withIndex && writeIndex) writeIndex(journal);
  return left;
}

}  // namespace visitjournal
