#pragma once

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace plat {

// A modal, informational message box titled with the application's title
// (the headless backend prints it and goes on).
void notify(const std::string& text, bool serious = false);
// What became of a request to show a web address.
enum class UrlOpened { Opened, NotAWebAddress, NoBrowser };
// Opens an http or https address in the browser, started with an argument
// list and never through a shell. Other schemes and control characters are
// refused; a desktop without a browser to start answers NoBrowser.
UrlOpened openURL(const std::string& url);
// A native open or save dialog; filter "" takes every file, else
// "Description:ext1,ext2". Returns the chosen path, "" when cancelled.
std::string requestFile(const std::string& title, const std::string& filter, bool save,
                        const std::string& initialPath);
// False when requestFile cannot show a dialog at all (on the desktop: zenity
// is not installed); it then answers "" for every request.
bool fileDialogsAvailable();

// The millisecond clock: counts up from the start of the system (headless: from 0).
int millisecs();
void delay(int ms);

// The seedable random generator (one per program).
void seedRnd(int seed);
int rndSeed();
int rand(int low, int high);  // uniform, both ends included (swapped when low > high)
double rnd(double low = 1, double high = 0);  // uniform in [low, high)
float rndf(float low, float high);

// sin and cos in degrees.
double sinDeg(double degrees);
double cosDeg(double degrees);
// The same in float arithmetic, as the screens' swaying and pulsing
// animations take them.
inline float sinDegf(float degrees) {
  return std::sin(degrees * std::numbers::pi_v<float> / 180.0f);
}
inline float cosDegf(float degrees) {
  return std::cos(degrees * std::numbers::pi_v<float> / 180.0f);
}

// The end-of-program hook runs once, at exit or by endProgram.
void onEnd(std::function<void()> hook);
[[noreturn]] void endProgram(int code = 0);
// Runs the hook now (if not yet run) without exiting; for tests and runners.
void runEndHook();

// One line to standard output, written out at once; a line that repeats the
// one before waits in the buffer until another line comes, a second has gone
// by at a later line, or the program ends.
void print(const std::string& line);

}  // namespace plat
