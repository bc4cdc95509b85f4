#pragma once

#include <ostream>
#include <string_view>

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

constexpr std::string_view name(KickState s) {
  switch (s) {
    case KickState::None:
      return "";
    case KickState::Wait:
      return "WAIT";
    case KickState::Power:
      return "POWER";
    case KickState::Move:
      return "MOVE";
    case KickState::EndWait:
      return "END-WAIT";
    case KickState::End:
      return "END";
  }
  return "";
}

inline std::ostream& operator<<(std::ostream& out, KickState s) { return out << name(s); }
