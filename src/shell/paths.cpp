#include "shell/paths.h"

#include "profiles/profiledata.h"
#include "profiles/profilemanager.h"
#include "shell/base/userfolder.h"

void Paths::getPaths() {
  TProfileManager::path = myDocsFolder + "/Profiles/";
  TProfileManager::mainFile = TProfileManager::path + "profiles.dat";
  setProfilesPath(TProfileManager::path);
}

void systemSetup() {
  GetDataFolders();
  Paths::getPaths();
}
