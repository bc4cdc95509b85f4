#pragma once

#include <memory>
#include <string>

// One entry of the profile list: the player's name and the path of the profile file.
class TProfileData {
 public:
  virtual ~TProfileData() = default;

  // The profile folder id of `name`.
  std::string getMyID() const;
  // Creates the profile's folder under the per-user "Profiles" folder when it is missing.
  // Nothing in the game calls it; it stays as one of the class's named operations.
  void updateProfileData() const;

  std::string name;
  std::string url;  // <per-user folder>/Profiles/<folder id>/profile.dat
};

// The profile folder id of a name: the name upper-cased, every UTF-16 code unit written as its
// decimal number followed by "-" ("Ab" and "ab" both give "65-66-"). The id depends only on the
// name, so names that differ only in case share one folder.
std::string getProfileIdByName(const std::string& name);
// Whether a folder id is one the game writes: decimal numbers, each followed by "-". Anything else
// read from a file (a path, "..", an empty id) must never become a folder name.
bool wellFormedId(const std::string& id);

// The per-user "Profiles" folder, with its trailing "/"; set at start-up.
void setProfilesPath(const std::string& path);
const std::string& profilesPath();
