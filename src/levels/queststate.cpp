/*
 * Holds the one current campaign, sharing its ownership, and reads the player's team from it at
 * each call; no campaign means no team.
 */
#include "levels/queststate.h"

#include <utility>

namespace {
std::shared_ptr<TQuestState>& current() {
  static std::shared_ptr<TQuestState> quest;
  return quest;
}
}  // namespace

void setCurrentQuest(std::shared_ptr<TQuestState> quest) { current() = std::move(quest); }

std::shared_ptr<TQuestState> currentQuest() { return current(); }

std::shared_ptr<TTeam> currentPlayerTeam() {
  auto& quest = current();
  return quest ? quest->team : nullptr;
}
