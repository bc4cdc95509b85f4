#pragma once

#include <string>

#include "profiles/profile.h"
#include "shell/base/ekran.h"

class TProfileManager : public TEkran {
 public:
  void setup() override;
  virtual void loadProfiles();
  virtual int save();

  TProfilePtr profile;

  static std::string path;
  static std::string mainFile;
};

extern TProfileManager profileManager;
