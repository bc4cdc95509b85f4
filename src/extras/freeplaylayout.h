#pragma once

// Where the free-play screen puts its panel: the screen draws the panel's
// picture here, and the asset generator places the MENU button of the
// screen's layout file on the panel from the same numbers, so moving the
// panel moves its button. Plain values with no game code behind them, so
// that the generator can include this header without linking the game.
namespace freeplaylayout {

// The panel picture's top left corner on the screen and its size.
inline constexpr int kPanelX = 100, kPanelY = 50;
inline constexpr int kPanelW = 824, kPanelH = 620;
// The MENU button's centre inside the panel: under the panel's texts, on the
// middle of its board (whose shadow takes 8 more pixels at the right).
inline constexpr int kMenuX = kPanelW / 2 - 4, kMenuY = 554;

}  // namespace freeplaylayout
