#pragma once

// Where the bottom panel has its bonus buttons and the plates for their
// counts: the panel's picture paints the plates, the table's layout puts the
// buttons on them and the table writes the counts on the plates, so all of
// them read these numbers. Plain values with no game code behind them, so
// that the asset generator can include this header without linking the game.
namespace bonusplates {

// The buttons' centres on the bottom panel: reshuffle, retry, undo.
inline constexpr int kBonusX[3] = {38, 130, 222};
inline constexpr int kBonusY = 708;
// Each count plate lies right of its button, kPlateW x kPlateH with its
// centre kPlateDX pixels right of the button's centre.
inline constexpr int kPlateDX = 40, kPlateW = 26, kPlateH = 22;

}  // namespace bonusplates
