#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/declaration.h"
#include "gui/guiselector.h"
#include "platform/imagefont.h"

class TGui;
class TTheme;
class TBelka;

// One entry of a drop-down menu: a command item.
//
// Stand-in: the entries of a menu are kept as declared; laying them out,
// opening, hovering and choosing are still to be filled in.
class TBarTitle {
 public:
  virtual ~TBarTitle() = default;

  std::string id;
  TBelka* _belka = nullptr;
};

// A drop-down menu of a menu bar, built from one nested declaration.
class TMenu : public TBarTitle {
 public:
  TSmallObjectPtr _declaration;  // its TITLE, COMMAND and FONT entries and submenus
  plat::ImageFontPtr _font;
};

using TMenuPtr = std::shared_ptr<TMenu>;

// A menu bar: a themed strip with drop-down menus whose commands reach the
// GUI as option ids.
//
// Stand-in: the BAR declaration is read (position, width, height from the
// theme, font, flags, one menu per nested declaration); drawing and the menus'
// behaviour are still to come.
class TBelka : public TGuiSelector {
 public:
  void draw(float ox, float oy) override;
  void updateMe(float ox, float oy) override;
  void _clean() override;

  static std::shared_ptr<TBelka> createFromList(const std::string& name, const TEntryList& entries,
                                                const TNestedList& nested, TGui* gui);

  int _width = 0;
  float _widthScale = 0;
  std::shared_ptr<TTheme> theme;
  std::vector<TMenuPtr> _menusList;
  plat::ImageFontPtr _font;
  TMenuPtr _actualMenu;
  int _activated = 0;
};
