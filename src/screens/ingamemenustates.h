#pragma once

#include <ostream>
#include <string_view>

// The pause menu's own states: it flies in, rests while the player chooses,
// and flies out after a choice.
enum class MenuState {
  Rest,
  Begin,
  End,
};

constexpr std::string_view name(MenuState s) {
  switch (s) {
    case MenuState::Rest:
      return "";
    case MenuState::Begin:
      return "BEGIN";
    case MenuState::End:
      return "END";
  }
  return "";
}

inline std::ostream& operator<<(std::ostream& out, MenuState s) { return out << name(s); }
