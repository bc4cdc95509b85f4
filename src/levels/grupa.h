#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

class TTeam;
class TMecz;
class TVCMFile;

// One group of the group phase: four teams in table order and six fixtures.
class TGrupa {
 public:
  std::string nazwa;
  std::array<std::shared_ptr<TTeam>, 4> team;
  std::vector<std::shared_ptr<TMecz>> mecze;

  // Orders `team` by table points, highest first; teams that tie keep their current order.
  int posortuj();
  // b's points minus a's, truncated: ahead only by at least a whole point.
  static int sortFunction(const TTeam& a, const TTeam& b);
  // 1 when the current player's team (by identity) is one of the four.
  int playersGroup() const;
  int prepareTeamsData() { return 0; }
  // The six fixtures t0-t1, t2-t3, t0-t2, t3-t1, t1-t2, t0-t3; the player's fixtures take the
  // first templates of `templates`, in turn, and remove them from it.
  void prepareMetches(std::vector<std::shared_ptr<TMecz>>& templates);
  std::shared_ptr<TMecz> createMecz(const std::shared_ptr<TTeam>& a,
                                    const std::shared_ptr<TTeam>& b,
                                    std::vector<std::shared_ptr<TMecz>>& templates);

  // The group's keys in the profile file, as group g (1..8). Load returns 0 when every team and
  // template it names exists; otherwise it reports and returns 1 (the places stay empty).
  int save(TVCMFile& file, int g) const;
  int Load(const TVCMFile& file, int g);
};
