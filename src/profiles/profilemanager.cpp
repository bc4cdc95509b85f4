#include "profiles/profilemanager.h"

TProfileManager profileManager;

std::string TProfileManager::path;
std::string TProfileManager::mainFile;

void TProfileManager::setup() {}

void TProfileManager::loadProfiles() {}

int TProfileManager::save() {
  if (profile) profile->save();
  return 0;
}
