#include "profiles/questlevelfile.h"

#include <cstdint>
#include <cstdio>

#include "datafile/vcmfile.h"
#include "levels/level.h"
#include "platform/files.h"

namespace questlevelfile {
namespace {

std::string stagedPath(const std::string& profileUrl) { return levelPath(profileUrl) + ".new"; }

bool isFile(const std::string& path) { return plat::fileType(path) == plat::FileType::File; }

}  // namespace

std::optional<std::string> checksumOf(const std::string& path, std::string* readError) {
  if (readError) readError->clear();
  std::error_code error;
  // A file larger than any level the game writes is not read.
  for (int read = 1; read <= 2; ++read)
    if (const auto bytes = plat::loadBytes(path, kUserFileLimit, &error)) return checksumOf(*bytes);
  if (!readFailedOnDisk(path, kUserFileLimit)) return std::string();
  if (readError) *readError = readErrorText(error);
  return std::nullopt;
}

// FNV-1a over the bytes, as 16 hex digits.

std::string checksumOf(const std::vector<uint8_t>& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string levelPath(const std::string& profileUrl) {
  const std::string dir = plat::extractDir(profileUrl);
  return dir.empty() ? std::string("questlevel.lvl") : dir + "/questlevel.lvl";
}

std::string stageQuestLevel(const TLevel& level, const std::string& profileUrl) {
  const std::string staged = stagedPath(profileUrl);
  // A staged file that cannot be read back is no level the profile can name.
  std::string sum = level.save(staged) ? checksumOf(staged).value_or("") : std::string();
  if (sum.empty() && isFile(staged)) plat::deleteFile(staged);
  return sum;
}

bool commitQuestLevel(const std::string& profileUrl) {
  return plat::renameFile(stagedPath(profileUrl), levelPath(profileUrl));
}

void discardStagedQuestLevel(const std::string& profileUrl) {
  if (isFile(stagedPath(profileUrl))) plat::deleteFile(stagedPath(profileUrl));
}

std::string resolveQuestLevel(const std::string& profileUrl, const std::string& checksum,
                              bool settle) {
  const std::string level = levelPath(profileUrl);
  const std::string staged = stagedPath(profileUrl);
  const bool hasLevel = isFile(level);
  if (checksum.empty() || (hasLevel && checksumOf(level) == checksum)) {
    if (settle) discardStagedQuestLevel(profileUrl);
    return hasLevel ? level : std::string();
  }
  const auto stagedSum = isFile(staged) ? checksumOf(staged) : std::optional<std::string>("");
  if (stagedSum && !stagedSum->empty() && stagedSum == checksum) {
    // The save was killed after its profile: finish it (a run that writes nothing reads the
    // staged file where it is, and a start that writes finishes the save).
    if (!settle) return staged;
    return plat::renameFile(staged, level) ? level : staged;
  }
  // A staged file that could not be read may yet be the one asked for: it stays for a later read.
  if (settle && stagedSum && !stagedSum->empty()) discardStagedQuestLevel(profileUrl);
  return "";
}

}  // namespace questlevelfile
