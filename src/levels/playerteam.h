#pragma once

#include <functional>
#include <memory>

class TTeam;

// The player's side of every match and group is recognised by object identity with the team of the
// current profile, never by its number. The tournament model sits below the profiles, so the
// profile side installs where that team comes from; until then there is no player's team.
using PlayerTeamSource = std::function<std::shared_ptr<TTeam>()>;

void setPlayerTeamSource(PlayerTeamSource source);
std::shared_ptr<TTeam> currentPlayerTeam();
