#pragma once

#include "datafile/enumwords.h"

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

inline constexpr EnumWord<FlipState> flipStateWords[] = {
    {FlipState::None, ""},       {FlipState::Show, "SHOW"}, {FlipState::ShowSide, "SHOW-SIDE"},
    {FlipState::Check, "CHECK"}, {FlipState::Wait, "WAIT"}, {FlipState::HideSide, "HIDE-SIDE"},
    {FlipState::Hide, "HIDE"},   {FlipState::Lie, "LIE"},
};
constexpr std::span<const EnumWord<FlipState>> enumWords(FlipState) { return flipStateWords; }
static_assert(wordsInOrder(flipStateWords));
