#pragma once

#include <ostream>
#include <string_view>

// The states of a card in the flip games (find the ball, find three cards):
// it turns up in two halves, is checked, waits, turns down again, and lies
// face up once the game has read it.
enum class FlipState {
  None,  // idle, face down
  Show,
  ShowSide,
  Check,
  Wait,
  HideSide,
  Hide,
  Lie,
};

constexpr std::string_view name(FlipState s) {
  switch (s) {
    case FlipState::None:
      return "";
    case FlipState::Show:
      return "SHOW";
    case FlipState::ShowSide:
      return "SHOW-SIDE";
    case FlipState::Check:
      return "CHECK";
    case FlipState::Wait:
      return "WAIT";
    case FlipState::HideSide:
      return "HIDE-SIDE";
    case FlipState::Hide:
      return "HIDE";
    case FlipState::Lie:
      return "LIE";
  }
  return "";
}

inline std::ostream& operator<<(std::ostream& out, FlipState s) { return out << name(s); }
