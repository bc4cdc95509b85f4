#pragma once

#include "datafile/enumwords.h"

// The states of the penalty shoot-out: aiming, charging the power while the
// button is held, the ball's flight, the pause after it and the end.
enum class KickState {
  None,  // not started
  Wait,
  Power,
  Move,
  EndWait,
  End,
};

inline constexpr EnumWord<KickState> kickStateWords[] = {
    {KickState::None, ""},     {KickState::Wait, "WAIT"},        {KickState::Power, "POWER"},
    {KickState::Move, "MOVE"}, {KickState::EndWait, "END-WAIT"}, {KickState::End, "END"},
};
constexpr std::span<const EnumWord<KickState>> enumWords(KickState) { return kickStateWords; }
static_assert(wordsInOrder(kickStateWords));
