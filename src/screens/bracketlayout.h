#pragma once

#include <array>

// Where the knockout bracket lies on the tables screen: the asset generator
// paints the bracket picture's plates and round names from these numbers and
// the screen writes the teams' names on the plates from the same ones, so
// moving a round moves its plates and its names together. Plain values with
// no game code behind them, so that the generator can include this header
// without linking the game.
namespace bracketlayout {

// The bracket picture's top left corner on the screen.
inline constexpr int kX = 79, kY = 50;

// One round: where its names start, the first match's row, the step between
// matches, the second team's offset below the first, and the width of the
// plates under them.
struct Round {
  int x, firstY, step, offsetB, plateWidth;
};
inline constexpr std::array<Round, 4> kRounds = {{{155, 135, 63, 25, 211},
                                                  {365, 145, 126, 65, 200},
                                                  {565, 178, 251, 126, 220},
                                                  {705, 240, 260, 253, 223}}};

// A plate starts kPlateLeft pixels left of its names and a pixel above its
// row, one team's row kPlateH high. A round whose second team lies less than
// kSharedBelow below the first (the last 16) puts both on one plate.
inline constexpr int kPlateLeft = 47, kPlateH = 31, kSharedBelow = 30;

}  // namespace bracketlayout
