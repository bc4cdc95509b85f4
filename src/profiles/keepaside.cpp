#include "profiles/keepaside.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/files.h"
#include "platform/system.h"
#include "profiles/questlevelfile.h"

namespace keepaside {
namespace {

namespace fs = std::filesystem;

bool copyFile(const std::string& from, const std::string& to, std::error_code& ec) {
  // copy_options::none: an existing file is never replaced.
  return fs::copy_file(from, to, fs::copy_options::none, ec);
}

bool moveFile(const std::string& from, const std::string& to, std::error_code& ec) {
  // The place was found free just before; a rename within the folder keeps the file whole.
  if (occupied(to)) {
    ec = std::make_error_code(std::errc::file_exists);
    return false;
  }
  fs::rename(from, to, ec);
  return !ec;
}

FileOp& copyOp() {
  static FileOp op = copyFile;
  return op;
}

FileOp& moveOp() {
  static FileOp op = moveFile;
  return op;
}

// The first ending that no earlier copy of any of the files holds.
std::string freeEndingOf(const std::vector<std::string>& files, const std::string& why) {
  for (int n = 1;; ++n) {
    const std::string ending = "." + why + (n == 1 ? std::string() : "-" + std::to_string(n));
    bool free = true;
    for (const auto& file : files) free = free && !occupied(file + ending);
    if (free) return ending;
  }
}

void record(Result& kept, const std::string& file, const std::string& aside) {
  kept.copies.push_back(fs::path(aside).filename().string());
  kept.kept.emplace_back(file, aside);
  plat::print("KEPT ASIDE : " + aside);
}

void recordStuck(Result& kept, const std::string& file, const std::string& why) {
  kept.ok = false;
  kept.stuck.push_back(fs::path(file).filename().string());
  kept.stuckWhy.push_back(why);
  plat::print("Napotkano problem : " + file + " could not be kept aside: " + why);
}

// Each saved file of the profile kept aside under one free ending: copied
// when `copyFirst` asks for it and the copy works, moved otherwise.
Result keepEachAside(const std::string& profileUrl, const std::string& ending, bool copyFirst) {
  Result kept;
  const auto files = savedFiles(profileUrl);
  if (files.empty()) return kept;
  for (const auto& file : files) {
    std::error_code ec;
    std::string reason;
    if (copyFirst) {
      if (copyOp()(file, file + ending, ec)) {
        record(kept, file, file + ending);
        continue;
      }
      plat::print("Napotkano problem : " + file + " could not be copied aside: " + ec.message());
      reason = ec.message();
      ec.clear();
    }
    if (moveOp()(file, file + ending, ec)) {
      record(kept, file, file + ending);
      continue;
    }
    // The player reads why the file stays where it is: both errors when they differ.
    if (reason != ec.message()) reason += (reason.empty() ? "" : "; ") + ec.message();
    recordStuck(kept, file, reason);
  }
  return kept;
}

}  // namespace

std::string freeEnding(const std::string& profileUrl, const std::string& why) {
  return freeEndingOf(savedFiles(profileUrl), why);
}

Result copyAside(const std::string& profileUrl, const std::string& why) {
  return keepEachAside(profileUrl, freeEnding(profileUrl, why), true);
}

Result copyAsideAs(const std::string& profileUrl, const std::string& ending) {
  return keepEachAside(profileUrl, ending, true);
}

Result moveAside(const std::string& profileUrl, const std::string& why) {
  return keepEachAside(profileUrl, freeEnding(profileUrl, why), false);
}

bool occupied(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

std::vector<std::string> savedFiles(const std::string& profileUrl) {
  const std::string level = questlevelfile::levelPath(profileUrl);
  std::vector<std::string> files;
  for (const auto& path : {profileUrl, level, level + ".new"})
    if (plat::fileType(path) == plat::FileType::File) files.push_back(path);
  return files;
}

bool holdsSavedFiles(const std::string& profileUrl) { return !savedFiles(profileUrl).empty(); }

namespace {
std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return text;
}
}  // namespace

std::string describe(const Result& kept) { return listed(kept.copies); }

std::string describeStuck(const Result& kept) {
  std::vector<std::string> reasons;
  for (const auto& why : kept.stuckWhy)
    if (std::find(reasons.begin(), reasons.end(), why) == reasons.end()) reasons.push_back(why);
  std::string text = listed(kept.stuck) + " could not be kept aside";
  for (size_t i = 0; i < reasons.size(); ++i)
    text += (i == 0 ? " (" : "; ") + reasons[i] + (i + 1 == reasons.size() ? ")" : "");
  return text;
}

std::string untilDealtWith(const Result& kept) {
  return kept.stuck.size() > 1 ? "until those files are dealt with"
                               : "until that file is dealt with";
}

namespace {
std::optional<std::string> readWhole(const std::string& path, std::error_code& ec) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), {});
  if (!in.bad() && (in || in.eof())) return bytes;
  ec = std::error_code(errno ? errno : EIO, std::generic_category());
  return std::nullopt;
}

ReadOp& readOp() {
  static ReadOp op = readWhole;
  return op;
}
}  // namespace

std::optional<std::string> readSaved(const std::string& path, std::error_code& ec) {
  return readOp()(path, ec);
}

void setReadOp(ReadOp read) { readOp() = read ? std::move(read) : ReadOp(readWhole); }

void setFileOps(FileOp copy, FileOp move) {
  copyOp() = copy ? std::move(copy) : FileOp(copyFile);
  moveOp() = move ? std::move(move) : FileOp(moveFile);
}

}  // namespace keepaside
