#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gui/declaration.h"
#include "gui/guiobject.h"

class TGui;
class TTheme;

// A widget that updates and draws child widgets with its own position as
// their offset, so a child is hit-tested exactly where it is drawn.
class TControl : public TGuiObject {
 public:
  void draw(float ox, float oy) override;
  void updateMe(float ox, float oy) override;
  // Draws the visible children at the container's position plus the offset.
  void rysujObiekty(float ox, float oy);
  void updateObiekty(float ox, float oy);
  void dodajObiekt(const TGuiObjectPtr& widget);

  std::vector<TGuiObjectPtr> listaObiektow;
  std::shared_ptr<TTheme> theme;
};

// A framed window: a nine-slice frame from its theme's window pieces (four
// corners, four stretched edges, a stretched middle) and its children. A
// piece the theme lacks is skipped; without a theme nothing is drawn.
class TWindow : public TControl {
 public:
  void draw(float ox, float oy) override;
  void updateMe(float ox, float oy) override;
  // Recomputes the stretch factors and the corner sizes from the theme and
  // the current width and height; whoever resizes a window calls it again.
  void obliczSkale();

  // A WINDOW declaration: POSITION "x y w h", THEME, VISIBLE, ACTIVE.
  static std::shared_ptr<TWindow> CreateFromList(const std::string& name, const TEntryList& entries,
                                                 TGui* gui);

  std::string title;
  // [0] top and bottom edges across, [1] left and right edges down, [2] and
  // [3] the middle across and down. Not clamped: a window narrower than its
  // corners gets negative factors.
  std::array<float, 4> skala{};
  float incX = 0;
  float decX = 0;
  float incY = 0;
  float decY = 0;
};

using TWindowPtr = std::shared_ptr<TWindow>;

// The virtual screen size a centred window is placed in; nothing sets them,
// so they stay 0.
extern int VMScreenWidth;
extern int VMScreenHeight;

// A ready window. With centreX or centreY the window is centred on
// VMScreenWidth x VMScreenHeight; the declaration never asks for it.
TWindowPtr createVGMWindow(const std::string& id, int x, int y, int w, int h,
                           const std::shared_ptr<TTheme>& theme, int centreX, int centreY,
                           int visible, int active);
