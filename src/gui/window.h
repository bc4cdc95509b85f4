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
// their offset.
class TControl : public TGuiObject {
 public:
  void draw(float ox, float oy) override;
  void updateMe(float ox, float oy) override;
  virtual void rysujObiekty(float ox, float oy);
  virtual void updateObiekty(float ox, float oy);
  virtual void dodajObiekt(const TGuiObjectPtr& widget);

  std::vector<TGuiObjectPtr> listaObiektow;
  std::shared_ptr<TTheme> theme;
};

// A framed window drawn from a theme's nine window pieces.
//
// Stand-in: the WINDOW declaration is read (rectangle, flags, theme); the
// frame itself is not drawn yet (draw shows the children only).
class TWindow : public TControl {
 public:
  void draw(float ox, float oy) override;
  void updateMe(float ox, float oy) override;
  virtual void obliczSkale();

  static std::shared_ptr<TWindow> CreateFromList(const std::string& name, const TEntryList& entries,
                                                 TGui* gui);

  std::string title;
  std::array<float, 4> skala{};
  float incX = 0;
  float decX = 0;
  float incY = 0;
  float decY = 0;
};
