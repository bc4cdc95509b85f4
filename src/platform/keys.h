#pragma once

// Virtual-key codes, numbered as the Windows virtual keys are, because the
// game's data and code name keys by these numbers.
namespace plat::key {

constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Alt = 18;
constexpr int Pause = 19;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int Num0 = 48;     // '0' .. '9' are 48 .. 57
constexpr int A = 65;        // 'A' .. 'Z' are 65 .. 90
constexpr int Numpad0 = 96;  // numeric keypad 0 .. 9 are 96 .. 105
constexpr int NumMultiply = 106;
constexpr int NumAdd = 107;
constexpr int NumSubtract = 109;
constexpr int NumDecimal = 110;
constexpr int NumDivide = 111;
constexpr int F1 = 112;  // F1 .. F12 are 112 .. 123
constexpr int F4 = 115;
constexpr int LShift = 160;
constexpr int RShift = 161;
constexpr int LControl = 162;
constexpr int RControl = 163;
constexpr int LAlt = 164;
constexpr int RAlt = 165;

constexpr int Count = 256;

}  // namespace plat::key
