#pragma once

#include <string>

// Distance between two points with whole-pixel axis differences: each axis
// difference is truncated toward zero first, so points less than a pixel
// apart on both axes are at distance 0.
float calcRange(float x1, float y1, float x2, float y2);

// calcRange of two rectangles' top-left corners (any type with x and y).
template <class Dim>
float calcRange2(const Dim& a, const Dim& b) {
  return calcRange(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x),
                   static_cast<float>(b.y));
}

// The number with one decimal, cut rather than rounded: 1.25 gives "1.2", 3
// gives "3.0".
std::string cutFloat(float value);

// A float truncated toward zero into an int, saturating at the int limits;
// NaN gives 0. Numbers read from data files go through this before they
// become counts or indices, so a huge or broken value cannot overflow.
int truncInt(double value);

// A tally a saved file keeps (goals, wins, points, a level's number): truncInt
// held within a hundred million either way, so what play adds to it cannot
// overflow whatever the file says.
constexpr int kTallyReach = 100000000;
int truncTally(double value);
