#pragma once

#include "datafile/enumwords.h"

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

inline constexpr EnumWord<DrawState> drawStateWords[] = {
    {DrawState::None, ""},         {DrawState::Begin, "BEGIN"}, {DrawState::Random, "RANDOM"},
    {DrawState::Picked, "PICKED"}, {DrawState::Move, "MOVE"},   {DrawState::End, "END"},
};
constexpr std::span<const EnumWord<DrawState>> enumWords(DrawState) { return drawStateWords; }
static_assert(wordsInOrder(drawStateWords));
