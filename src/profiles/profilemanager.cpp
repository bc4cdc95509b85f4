#include "profiles/profilemanager.h"

#include <algorithm>
#include <cmath>

#include "datafile/utf8.h"
#include "datafile/vcmfile.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/system.h"
#include "profiles/teksty.h"

std::string TProfileManager::path;
std::string TProfileManager::mainFile;

namespace {

// A folder id as the game writes it: decimal numbers, each followed by "-". Anything else read
// from the index (a path, "..", an empty id) must never become a folder name.
bool wellFormedId(const std::string& id) {
  if (id.empty() || id.back() != '-') return false;
  bool digit = false;
  for (char c : id) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '-' && digit) {
      digit = false;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

TProfileDataPtr createProfileData(const std::string& name, const std::string& id) {
  auto entry = std::make_shared<TProfileData>();
  entry->name = name;
  // Without a per-user folder there is nowhere to keep a profile.
  if (profilesPath().empty()) return entry;
  entry->url = profilesPath() + id + "/profile.dat";
  const std::string folder = profilesPath() + id;
  if (plat::fileType(folder) != plat::FileType::Folder) plat::createDir(folder);
  return entry;
}

TProfileDataPtr copyProfileData(const TProfileData& entry) {
  return createProfileData(entry.name, entry.getMyID());
}

TProfileDataPtr TProfileManager::getProfileData(const std::string& folderId) const {
  const std::string wanted = utf8::upper(folderId);
  for (const auto& entry : profiles)
    if (entry && utf8::upper(entry->getMyID()) == wanted) return entry;
  return nullptr;
}

void TProfileManager::saveProfileFile() const {
  if (profile && !path.empty()) profile->save();
}

int TProfileManager::save() {
  if (mainFile.empty()) return 0;
  auto file = createVCMFile();
  file->setFloat("Profiles::i", static_cast<float>(profiles.size()));
  file->setString("Profiles::ActProfile", profile ? profile->getMyID() : std::string("NULL"));
  int n = 0;
  for (const auto& entry : profiles) {
    const std::string key = "Profiles::Profile" + std::to_string(++n);
    file->setString(key, entry->name, 0);
    file->setString(key, entry->getMyID(), 1);
  }
  file->save(mainFile);
  saveProfileFile();
  return 0;
}

void TProfileManager::makeCurrent(TProfilePtr loaded) {
  profile = std::move(loaded);
  setCurrentProfile(profile);
  if (profile) profile->setWildCardsPosition();
}

void TProfileManager::loadProfiles() {
  profiles.clear();
  if (mainFile.empty()) return;
  if (plat::fileType(mainFile) != plat::FileType::File) save();
  auto file = loadVCMFile(mainFile);
  const std::string act = utf8::upper(file->getString("Profiles::ActProfile"));
  const float count = file->getFloat("Profiles::i");
  const int n = std::isfinite(count) ? static_cast<int>(std::clamp(count, 0.0f, 10000.0f)) : 0;
  for (int i = 1; i <= n; ++i) {
    const std::string key = "Profiles::profile" + std::to_string(i);
    const std::string name = file->getString(key, 0);
    const std::string folderId = file->getString(key, 1);
    // Only entries as the game writes them: a name, and the id that name gives.
    if (name.empty() || !wellFormedId(folderId) || folderId != getProfileIdByName(name)) {
      if (!name.empty() || !folderId.empty())
        plat::print("Napotkano problem : " + mainFile + ": entry " + std::to_string(i) +
                    " names no profile folder of its own and is left out");
      continue;
    }
    profiles.push_back(createProfileData(name, folderId));
  }
  if (act == "NULL") return;
  auto entry = getProfileData(act);
  if (!entry) return;
  auto loaded = loadProfile(*entry);
  if (loaded && loaded->getMyID() != entry->getMyID()) {
    // A file that does not hold this player's profile is reported and left as it is: the entry
    // stays listed, so no new profile can take its folder.
    plat::notify("Couldn't read the profile \"" + entry->name + "\" from " + entry->url +
                 "; the file is left as it is.");
    loaded = nullptr;
  }
  makeCurrent(loaded);
}

TProfileDataPtr TProfileManager::addProfile(const std::string& name) {
  auto made = std::make_shared<TProfile>();
  made->name = name;
  auto entry = createProfileData(name, made->getMyID());
  made->url = entry->url;
  makeCurrent(made);
  return entry;
}

bool TProfileManager::nameTaken(const std::string& name, const std::string& keep) const {
  if (!keep.empty() && utf8::equalsNoCase(name, keep)) return false;
  const auto holds = [&](const TProfileDataList& list) {
    return std::any_of(list.begin(), list.end(), [&](const TProfileDataPtr& e) {
      return e && utf8::equalsNoCase(e->name, name);
    });
  };
  return holds(profiles) || (screenOpen && holds(_profilesList));
}
