#pragma once

// Where the options overlay puts its volume rows: the overlay draws the bars
// and their knobs and takes the drags here, and the asset generator writes
// the labels and the plus and minus buttons of the overlay's layout file from
// the same numbers, so moving a row moves all of it. Plain values with no
// game code behind them, so that the generator can include this header
// without linking the game.
namespace optionslayout {

// The bars (music, sound effects, commentary): their left edge, their tops
// and the size of the bar picture.
inline constexpr int kBarX = 380;
inline constexpr int kBarY[3] = {290, 360, 430};
inline constexpr int kBarW = 260, kBarH = 14;
// The knob's centre runs from kKnobInset pixels inside the bar's left end to
// as far inside its right end, along the bar's middle row.
inline constexpr int kKnobInset = 5;
inline constexpr int kKnobW = 16, kKnobH = 28;
// Each bar's label: its left edge, its top above the bar's, its width.
inline constexpr int kLabelX = 262, kLabelRise = 40, kLabelW = 300;
// The minus and plus buttons of the music and sound rows, centred on the
// bar's middle row.
inline constexpr int kMinusX = 690, kPlusX = 732;

// The middle row of bar `bar` (0 to 2), where its knob and buttons sit.
constexpr int barMiddle(int bar) { return kBarY[bar] + kBarH / 2; }

}  // namespace optionslayout
