#include "profiles/profilemanager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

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

TProfilePtr TProfileManager::openProfile(const TProfileData& entry) const {
  auto loaded = loadProfile(entry);
  // A file that does not hold this player's profile is reported and left as it is: the entry
  // stays listed, so no new profile can take its folder.
  if (!loaded)
    plat::notify("Couldn't read the profile \"" + entry.name + "\" from " + entry.url +
                 "; the file is left as it is.");
  return loaded;
}

TProfileManager::IndexRead TProfileManager::readIndex(std::string& act) {
  auto file = loadUserFile(mainFile);
  const auto group = file->getGroup({"Profiles", "i"});
  const auto count = group ? group->getEntry("i") : nullptr;
  if (!file->readOk() || !count || count->_type != _VCM_number) return IndexRead::Unreadable;
  act = utf8::upper(file->getString("Profiles::ActProfile"));
  IndexRead read = IndexRead::Whole;
  const float stated = file->getFloat("Profiles::i");
  const int n = std::isfinite(stated) ? static_cast<int>(std::clamp(stated, 0.0f, 10000.0f)) : 0;
  for (int i = 1; i <= n; ++i) {
    const std::string key = "Profiles::profile" + std::to_string(i);
    const std::string name = file->getString(key, 0);
    const std::string folderId = file->getString(key, 1);
    // Only entries as the game writes them: a name, and the id that name gives.
    if (name.empty() || !wellFormedId(folderId) || folderId != getProfileIdByName(name)) {
      if (!name.empty() || !folderId.empty())
        plat::print("Napotkano problem : " + mainFile + ": entry " + std::to_string(i) +
                    " names no profile folder of its own and is left out");
      read = IndexRead::Partial;
      continue;
    }
    profiles.push_back(createProfileData(name, folderId));
  }
  return read;
}

int TProfileManager::addUnlistedProfiles() {
  int added = 0;
  const std::string folder = profilesPath();
  if (folder.empty()) return 0;
  for (const auto& folderId : plat::readDir(folder)) {
    if (!wellFormedId(folderId) || getProfileData(folderId)) continue;
    // Each profile file holds its player's name, and the name gives the folder's id.
    const auto name = storedProfileName(folder + folderId + "/profile.dat");
    if (!name || getProfileIdByName(*name) != folderId) continue;
    profiles.push_back(createProfileData(*name, folderId));
    ++added;
  }
  return added;
}

TProfileDataPtr TProfileManager::lastSavedProfile() const {
  // The current profile is saved after every pass of the game: the file written last is the
  // player who played last.
  TProfileDataPtr newest;
  std::filesystem::file_time_type newestTime;
  for (const auto& entry : profiles) {
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(entry->url, ec);
    if (ec || !storedProfileName(entry->url)) continue;
    if (!newest || written > newestTime) {
      newest = entry;
      newestTime = written;
    }
  }
  return newest;
}

void TProfileManager::loadProfiles() {
  profiles.clear();
  if (mainFile.empty()) return;
  std::error_code ec;
  const bool missing =
      std::filesystem::symlink_status(mainFile, ec).type() == std::filesystem::file_type::not_found;
  std::string act;
  const IndexRead read = missing ? IndexRead::Unreadable : readIndex(act);
  // An index that cannot be read, or that lost entries, is made again from the players' folders:
  // a campaign must never look like a first run, where the same name would be written over it.
  const int found = read == IndexRead::Whole ? 0 : addUnlistedProfiles();
  const bool rebuilt = (read == IndexRead::Unreadable && !missing) || found > 0;
  if (rebuilt)
    plat::notify("The list of players in " + mainFile +
                 " could not be read. It was made again from the players' folders (" +
                 std::to_string(profiles.size()) +
                 (profiles.size() == 1 ? " player)." : " players)."));
  TProfileDataPtr entry = act == "NULL" ? nullptr : getProfileData(act);
  if (!entry && read != IndexRead::Whole) entry = lastSavedProfile();
  makeCurrent(entry ? openProfile(*entry) : nullptr);
  // The first run, or an index made again: written at once, so that it is whole from now on.
  if (missing || rebuilt) save();
}

TProfileDataPtr TProfileManager::addProfile(const std::string& name) {
  // A readable profile of this player already in the folder the name gives (an index that was
  // lost, an entry left out of it) is taken up, never written over.
  auto entry = createProfileData(name, getProfileIdByName(name));
  if (auto stored = loadProfile(*entry)) {
    entry->name = stored->name;
    makeCurrent(stored);
    return entry;
  }
  auto made = std::make_shared<TProfile>();
  made->name = name;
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
