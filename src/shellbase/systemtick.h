#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/imagefont.h"

// The pause screen's text and font, loaded by the start-up.
extern std::string txtPaused;
extern plat::ImageFontPtr focusFont;

// The system tick, run first by nearly every screen's update, once per frame:
// the frame factor and the mouse, the quit test (the system's terminate
// request, or left Alt held while F4 is hit: the profiles are saved and the
// program ends at once), the pause screen while the application is suspended,
// and the sound manager's step.
void _updateSystem();
// True when the system asks to terminate or left Alt is held and F4 was hit.
// F4's hit count is asked for only while left Alt is held.
bool quitRequested();
// A modal loop that shows "GAME PAUSED" over a darkened picture of the back
// buffer until the application is active again. It is called from a screen's
// update, when the back buffer holds the frame just cleared, so the picture is
// black and a paused player sees no cards; a quit request here ends the program
// without a save of its own (the end-of-program hook saves).
void pauseGame();
void _drawMouse();
// Sets a neutral drawing state when the settings ask for debug information.
void _drawGlobalDebugInfo();

// A new list of the non-null objects of `list`, in order; the objects are shared.
template <class T>
std::vector<std::shared_ptr<T>> copyList(const std::vector<std::shared_ptr<T>>& list) {
  std::vector<std::shared_ptr<T>> out;
  out.reserve(list.size());
  for (const auto& item : list)
    if (item) out.push_back(item);
  return out;
}
