#pragma once

#include "datafile/enumwords.h"

// The pause menu's own states: it flies in, rests while the player chooses,
// and flies out after a choice.
enum class MenuState {
  Rest,
  Begin,
  End,
};

inline constexpr EnumWord<MenuState> menuStateWords[] = {
    {MenuState::Rest, ""},
    {MenuState::Begin, "BEGIN"},
    {MenuState::End, "END"},
};
constexpr std::span<const EnumWord<MenuState>> enumWords(MenuState) { return menuStateWords; }
static_assert(wordsInOrder(menuStateWords));
