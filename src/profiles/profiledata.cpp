/*
 * Derives a profile's folder id from the player's name, checks ids read back, and holds the one
 * shared Profiles path that updateProfileData puts in front of the id.
 */
#include "profiles/profiledata.h"

#include "datafile/utf8.h"
#include "platform/files.h"

namespace {
std::string& pathStore() {
  static std::string path;
  return path;
}
}  // namespace

void setProfilesPath(const std::string& path) { pathStore() = path; }
const std::string& profilesPath() { return pathStore(); }

std::string getProfileIdByName(const std::string& name) {
  const std::string upper = utf8::upper(name);
  std::string id;
  size_t pos = 0;
  while (pos < upper.size()) {
    char32_t c = utf8::next(upper, pos);
    if (c >= 0x10000) {
      // Splits the code point into a surrogate pair: U+1F600 leaves v = 0xF600 and adds
      // "55357-56832-".
      char32_t v = c - 0x10000;
      id += std::to_string(0xD800 + (v >> 10)) + "-";
      id += std::to_string(0xDC00 + (v & 0x3FF)) + "-";
    } else {
      id += std::to_string(static_cast<unsigned>(c)) + "-";
    }
  }
  return id;
}

bool wellFormedId(const std::string& id) {
  // The loop below would accept an unfinished last number such as "65-66", so the closing "-" is
  // checked here.
  if (id.empty() || id.back() != '-') return false;
  bool digit = false;
  for (char c : id) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '-' && digit) {
      // Each "-" uses up its number, so "65--" fails.
      digit = false;
    } else {
      return false;
    }
  }
  return true;
}

std::string TProfileData::getMyID() const { return getProfileIdByName(name); }

void TProfileData::updateProfileData() const {
  const std::string folder = profilesPath() + getMyID();
  if (plat::fileType(folder) != plat::FileType::Folder) plat::createDir(folder);
}
