#pragma once

#include <string>

// The texts of the profile dialogs, from txt/popup.txt.
class Teksty {
 public:
  Teksty() = delete;

  static void setup();

  static std::string txtEnterNewProfileName;  // line 1
  static std::string txtUsuniecieProfilu;     // line 3
};
