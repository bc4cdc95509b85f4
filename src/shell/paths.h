#pragma once

// The paths of the per-user folder that the profile manager builds on.
class Paths {
 public:
  Paths() = delete;
  // The profiles folder ("/Profiles/" behind the per-user folder) and the
  // profile index in it.
  static void getPaths();
};

// The per-user folder, its subfolders and the profile paths; the first step of
// the start-up.
void systemSetup();
