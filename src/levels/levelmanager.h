#pragma once

#include <memory>
#include <string>
#include <vector>

#include "levels/mecz.h"

// The match catalogue: for each kind of match the player plays (ids 1..3 the
// group matches, 4..7 the knockout rounds) the list of its level files.
class TLevelManager {
 public:
  ~TLevelManager() = default;

  // Reads data/mecze.dat and every match file it names.
  int setup(const std::string& path = "data/mecze.dat");
  // The first template with the id; null when none.
  std::shared_ptr<TMecz> getMecz(int id) const;
  // A new match template read from a match file; never null.
  std::shared_ptr<TMecz> loadMecz(const std::string& path) const;

  std::vector<std::shared_ptr<TMecz>> mecze;
};

extern TLevelManager levelManager;
