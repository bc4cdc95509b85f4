#include "profiles/keepaside.h"

#include <filesystem>

#include "platform/files.h"
#include "platform/system.h"
#include "profiles/questlevelfile.h"

namespace keepaside {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> savedFiles(const std::string& profileUrl) {
  const std::string level = questlevelfile::levelPath(profileUrl);
  std::vector<std::string> files;
  for (const auto& path : {profileUrl, level, level + ".new"})
    if (plat::fileType(path) == plat::FileType::File) files.push_back(path);
  return files;
}

// The first ending that no earlier copy of any of the files holds.
std::string freeEnding(const std::vector<std::string>& files, const std::string& why) {
  for (int n = 1;; ++n) {
    const std::string ending = "." + why + (n == 1 ? std::string() : "-" + std::to_string(n));
    bool free = true;
    for (const auto& file : files) free = free && !occupied(file + ending);
    if (free) return ending;
  }
}

}  // namespace

Result copyAside(const std::string& profileUrl, const std::string& why) {
  Result kept;
  const auto files = savedFiles(profileUrl);
  if (files.empty()) return kept;
  const std::string ending = freeEnding(files, why);
  for (const auto& file : files) {
    std::error_code ec;
    // copy_options::none: an existing file is never replaced.
    if (fs::copy_file(file, file + ending, fs::copy_options::none, ec)) {
      kept.copies.push_back(fs::path(file + ending).filename().string());
      plat::print("KEPT ASIDE : " + file + ending);
    } else {
      kept.ok = false;
      plat::print("Napotkano problem : " + file + " could not be copied aside: " + ec.message());
    }
  }
  return kept;
}

bool occupied(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

bool holdsSavedFiles(const std::string& profileUrl) { return !savedFiles(profileUrl).empty(); }

std::string describe(const Result& kept) {
  std::string names;
  for (size_t i = 0; i < kept.copies.size(); ++i)
    names += (i == 0 ? "" : i + 1 == kept.copies.size() ? " and " : ", ") + kept.copies[i];
  return names;
}

}  // namespace keepaside
