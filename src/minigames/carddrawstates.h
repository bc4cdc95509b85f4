#pragma once

#include <ostream>
#include <string_view>

// The states of a card-draw panel (the match event panel and the opponent's
// attack): the cards fly in, shuffle until stopped, the picked card grows,
// moves aside for its text, and the panel closes. The tutorial data names
// them ("STATE PICKED"), so their words keep their spelling.
enum class DrawState {
  None,  // not opened yet
  Begin,
  Random,
  Picked,
  Move,
  End,
};

constexpr std::string_view name(DrawState s) {
  switch (s) {
    case DrawState::None:
      return "";
    case DrawState::Begin:
      return "BEGIN";
    case DrawState::Random:
      return "RANDOM";
    case DrawState::Picked:
      return "PICKED";
    case DrawState::Move:
      return "MOVE";
    case DrawState::End:
      return "END";
  }
  return "";
}

inline std::ostream& operator<<(std::ostream& out, DrawState s) { return out << name(s); }
