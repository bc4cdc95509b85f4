#pragma once

#include <memory>
#include <vector>

class TTeam;
class TMecz;

// Where a player stands in a campaign: the fields of the player's profile that the tournament
// step reads and advances. The profile derives from it; the tournament model, which sits below
// the profiles, sees only this part.
struct TQuestState {
  virtual ~TQuestState() = default;

  int levelId = 0;              // level within the current match, from 1; 0 before the first level
  int meczID = 0;               // 1..3 the group matches, 4..7 the knockout matches of levels 1..4
  std::shared_ptr<TMecz> mecz;  // the current match, the tournament's own object
  std::shared_ptr<TTeam> team;  // the player's team
  std::shared_ptr<TMecz> meczLM;  // the match template with id meczID
  // The kicks of the penalty shoot-out under way, in the order they were taken (the player's
  // first, then turn about): 1 a goal, 0 a miss. Kept with the campaign so a game left during
  // the shoot-out goes on with the kicks already taken; empty when none is under way.
  std::vector<int> shootOutKicks;
};

// The campaign of the current profile. Matches and groups recognise the player's side by object
// identity with its team, never by number; operations that take no profile act on it.
void setCurrentQuest(std::shared_ptr<TQuestState> quest);
std::shared_ptr<TQuestState> currentQuest();
std::shared_ptr<TTeam> currentPlayerTeam();
