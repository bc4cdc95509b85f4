#pragma once

// The ids the event tables give their cards ("id" in data/events.dat and
// data/enemyGoal.dat).
namespace eventid {

// The match events of the event panel, one effect each (eventeffects.h).
constexpr int goal = 1;
constexpr int redCard = 2;     // four deck cards fly off
constexpr int yellowCard = 3;  // two deck cards fly off
constexpr int freeKick = 4;
constexpr int penaltyKick = 5;
constexpr int audience = 6;
constexpr int redCard2 = 7;     // four table cards fly off
constexpr int yellowCard2 = 8;  // two table cards fly off
constexpr int findBall = 9;
constexpr int turnover = 10;
constexpr int greatCoaching = 11;
constexpr int fanOnField = 12;
constexpr int ownGoal = 13;
constexpr int audienceFrenzy = 14;
constexpr int goodTeamWork = 15;

// The opponent's attack: a card with this id means the opponent scores; a
// card with any other id (the shipped table uses 2) means the attack fails.
constexpr int attackScores = 1;

}  // namespace eventid
