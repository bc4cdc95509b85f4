#include "shell/paths.h"

#include "profiles/profiledata.h"
#include "profiles/profilemanager.h"
#include "shellbase/userfolder.h"

void Paths::getPaths() {
  // Without a per-user folder there is no profile path: profiles live in memory only.
  TProfileManager::path = canSaveUserData() ? myDocsFolder + "/Profiles/" : std::string();
  TProfileManager::mainFile =
      TProfileManager::path.empty() ? std::string() : TProfileManager::path + "profiles.dat";
  setProfilesPath(TProfileManager::path);
}

void systemSetup() {
  GetDataFolders();
  Paths::getPaths();
}
