/*
 * Keeps a profile's saved files by copying each beside itself under a shared ending, with a move
 * as the fallback where the caller allows it. The copy calls on a profile pass an ending and a
 * mode to keepEachAside, which refuses the whole profile when a link is found, then tries each
 * plain file on its own. Outcomes gather in one Result, from which describe and describeStuck
 * build the player's message. Saved files are read through a replaceable function held for the
 * whole program.
 */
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

// copies and kept grow together, so one index names the same file in both: the bare name for the
// player's message, the full paths for putting it back.
void record(Result& kept, const std::string& file, const std::string& aside) {
  kept.copies.push_back(fs::path(aside).filename().string());
  kept.kept.emplace_back(file, aside);
  plat::print("KEPT ASIDE : " + aside);
}

// stuck and stuckWhy grow in step, and ok turns false here without being set back by a later
// success.
void recordStuck(Result& kept, const std::string& file, const std::string& why) {
  kept.ok = false;
  kept.stuck.push_back(fs::path(file).filename().string());
  kept.stuckWhy.push_back(why);
  plat::print("Napotkano problem : " + file + " could not be kept aside: " + why);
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
    if (plat::copyWhole(file, file + ending, ec)) {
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
    if (plat::moveAside(file, file + ending, ec)) {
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
  // One ending must be free for all the files: when questlevel.lvl.damaged is taken, profile.dat
  // gets .damaged-2 as well.
  return plat::freeEnding(savedFiles(profileUrl), why);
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

Result copyFileAside(const std::string& file, const std::string& why) {
  Result kept;
  const std::string aside = file + plat::freeEnding({file}, why);
  std::error_code ec;
  if (plat::copyWhole(file, aside, ec))
    record(kept, file, aside);
  else
    recordStuck(kept, file, ec.message());
  return kept;
}

namespace {
fs::file_type typeOf(const std::string& path) {
  // symlink_status looks at the link itself, so a broken link is still seen; a path that is
  // missing or cannot be examined gives a type other than symlink.
  std::error_code ec;
  return fs::symlink_status(path, ec).type();
}

std::vector<std::string> placesOf(const std::string& profileUrl) {
  const std::string level = questlevelfile::levelPath(profileUrl);
  return {profileUrl, level, level + ".new"};
}
}  // namespace

std::optional<Record> recordOf(const std::string& path, std::string* readError) {
  if (readError) readError->clear();
  // This check comes first because file_size follows links and would measure the target.
  if (!plainFile(path)) return std::nullopt;
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  const auto checksum = questlevelfile::checksumOf(path, readError);
  if (!checksum) return std::nullopt;
  return Record{std::to_string(size), *checksum};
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
  // savedFiles skips links, so without the second test a folder holding only a linked profile.dat
  // would look free to take.
  return !savedFiles(profileUrl).empty() || !linkAmong(profileUrl).empty();
}

namespace {
std::string listed(const std::vector<std::string>& names) {
  std::string text;
  // Names a, b, c become "a, b and c", two become "a and b", and no names give an empty text.
  for (size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return text;
}
}  // namespace

std::string describe(const Result& kept) { return listed(kept.copies); }

std::string describeStuck(const Result& kept) {
  std::vector<std::string> reasons;
  // Equal reasons are told once: two files that both fail with "Permission denied" end in a single
  // "(Permission denied)".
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
  // An empty file opens and returns an empty string; one that did not open has failbit without
  // eofbit and falls through to the error.
  if (!in.bad() && (in || in.eof())) return bytes;
  // EIO fills in when errno is 0, since a zero code would read as success.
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

// An empty ReadOp restores readWhole, as calling an empty std::function would throw.
void setReadOp(ReadOp read) { readOp() = read ? std::move(read) : ReadOp(readWhole); }

}  // namespace keepaside
