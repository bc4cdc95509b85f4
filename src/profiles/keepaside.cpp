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

// Errors of a file system that keeps no hard links (or none of this file): the copy is written.
bool noHardLinksHere(const std::error_code& ec) {
  return ec == std::errc::cross_device_link || ec == std::errc::operation_not_permitted ||
         ec == std::errc::too_many_links || ec == std::errc::operation_not_supported ||
         ec == std::errc::function_not_supported || ec == std::errc::not_supported;
}

bool copyFile(const std::string& from, const std::string& to, std::error_code& ec) {
  if (!plainFile(from)) {
    ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return false;
  }
  // An existing file is never replaced.
  if (occupied(to)) {
    ec = std::make_error_code(std::errc::file_exists);
    return false;
  }
  // A hard link is the whole file at once, and takes no room: the game replaces a saved file by
  // renaming a new one over it, so the link keeps the bytes it was made of.
  fs::create_hard_link(from, to, ec);
  if (!ec || !noHardLinksHere(ec)) return !ec;
  ec.clear();
  errno = 0;
  const auto bytes = plat::loadBytes(from);
  // Written under a temporary name, flushed and renamed into place: whole, or not there.
  if (bytes && plat::saveBytes(*bytes, to)) return true;
  ec = std::error_code(errno ? errno : EIO, std::generic_category());
  return false;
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

// A copy of `file` at `to`, whole and checked against the file; what a copy that failed left at
// the name it found free is taken away again.
bool copyWhole(const std::string& file, const std::string& to, std::error_code& ec) {
  const auto before = recordOf(file);
  const bool free = !occupied(to);
  if (copyOp()(file, to, ec)) {
    if (before && recordOf(to) == before) return true;
    ec = std::make_error_code(std::errc::io_error);
  }
  if (free && plainFile(to)) {
    std::error_code removed;
    fs::remove(to, removed);
  }
  return false;
}

enum class How { CopyElseMove, CopyOnly };

// Each saved file of the profile kept aside under one free ending: copied, and moved when the
// copy fails (unless only a copy will do).
Result keepEachAside(const std::string& profileUrl, const std::string& ending, How how) {
  Result kept;
  // Nothing is copied or moved through a link, and nothing may be written through one: what it
  // leads to is not the player's folder.
  if (const std::string link = linkAmong(profileUrl); !link.empty()) {
    recordStuck(kept, link, "it is a symbolic link");
    return kept;
  }
  const auto files = savedFiles(profileUrl);
  if (files.empty()) return kept;
  for (const auto& file : files) {
    std::error_code ec;
    if (copyWhole(file, file + ending, ec)) {
      record(kept, file, file + ending);
      continue;
    }
    plat::print("Napotkano problem : " + file + " could not be copied aside: " + ec.message());
    std::string reason = ec.message();
    ec.clear();
    if (how == How::CopyOnly) {
      recordStuck(kept, file, reason);
      continue;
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
  return keepEachAside(profileUrl, freeEnding(profileUrl, why), How::CopyElseMove);
}

Result copyAsideAs(const std::string& profileUrl, const std::string& ending) {
  return keepEachAside(profileUrl, ending, How::CopyElseMove);
}

Result copyOnlyAs(const std::string& profileUrl, const std::string& ending) {
  return keepEachAside(profileUrl, ending, How::CopyOnly);
}

bool occupied(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

namespace {
fs::file_type typeOf(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type();
}

std::vector<std::string> placesOf(const std::string& profileUrl) {
  const std::string level = questlevelfile::levelPath(profileUrl);
  return {profileUrl, level, level + ".new"};
}
}  // namespace

bool plainFile(const std::string& path) {
  const std::string folder = plat::extractDir(path);
  return typeOf(path) == fs::file_type::regular &&
         (folder.empty() || typeOf(folder) == fs::file_type::directory);
}

std::optional<Record> recordOf(const std::string& path) {
  if (!plainFile(path)) return std::nullopt;
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  return Record{std::to_string(size), questlevelfile::checksumOf(path)};
}

std::vector<std::string> savedFiles(const std::string& profileUrl) {
  std::vector<std::string> files;
  for (const auto& path : placesOf(profileUrl))
    if (plainFile(path)) files.push_back(path);
  return files;
}

std::string linkAmong(const std::string& profileUrl) {
  const std::string folder = plat::extractDir(profileUrl);
  if (!folder.empty() && typeOf(folder) == fs::file_type::symlink) return folder;
  for (const auto& path : placesOf(profileUrl))
    if (typeOf(path) == fs::file_type::symlink) return path;
  return "";
}

bool holdsSavedFiles(const std::string& profileUrl) {
  return !savedFiles(profileUrl).empty() || !linkAmong(profileUrl).empty();
}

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
