#pragma once

// The card table's caption pictures, by their index in TImgCaption::image.
// The index is also the loading order, and a picture that fails to load is
// reported by its index.
namespace captionimg {
constexpr int neutral1 = 0;  // a saved attack
constexpr int neutral2 = 1;  // a level won with 1 to 3 cards left
constexpr int neutral3 = 2;
// win1 to win3: one of them at random for a goal; win1 also for a level won
// with 4 to 6 cards left.
constexpr int win1 = 3;
constexpr int win2 = 4;
constexpr int win3 = 5;
constexpr int goal = 6;
constexpr int opponentGoal = 7;
constexpr int matchBegin = 8;
constexpr int longPass = 9;
constexpr int win4 = 10;  // a level cleared of every card
constexpr int bad1 = 11;  // bad1 to bad3: one of them at random for the opponent's goal
constexpr int bad2 = 12;
constexpr int bad3 = 13;
constexpr int bad4 = 14;  // a level won with 7 or more cards left
constexpr int perfect = 15;
constexpr int count = 16;
}  // namespace captionimg
