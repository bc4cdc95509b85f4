/*
 * Calls the installed source anew for every question, so the answer follows the source's current
 * team.
 */
#include "levels/playerteam.h"

#include <utility>

namespace {
PlayerTeamSource& source() {
  static PlayerTeamSource s;
  return s;
}
}  // namespace

void setPlayerTeamSource(PlayerTeamSource s) { source() = std::move(s); }

std::shared_ptr<TTeam> currentPlayerTeam() {
  auto& s = source();
  return s ? s() : nullptr;
}
