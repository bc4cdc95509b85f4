#pragma once

#include <memory>
#include <vector>

class TMecz;
class TVCMFile;

// One knockout level: 1 holds eight matches, 2 four, 3 two and 4 the final.
class TPoziom {
 public:
  int id = 0;
  std::vector<std::shared_ptr<TMecz>> mecze;  // in bracket order

  // The number of matches of knockout level L (0 for any other L).
  static int matchCount(int L);

  // Level L in the profile file. Load returns 0 when every team and template it names exists;
  // otherwise it reports and returns 1.
  int save(TVCMFile& file, int L) const;
  int Load(const TVCMFile& file, int L);
};
