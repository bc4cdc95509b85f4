#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/declaration.h"
#include "gui/guiselector.h"
#include "gui/menu.h"
#include "platform/imagefont.h"

class TGui;
class TTheme;

// A menu bar: a themed strip (left end, stretched middle, right end) with a
// row of drop-down menus. A chosen command reaches the GUI as the clicked
// option id in place of the bar's own id, so a screen asks for a menu command
// as it asks for a button. Menus with an incomplete theme, or none, still
// work; the pieces they lack are not drawn.
class TBelka : public TGuiSelector {
 public:
  // The strip at the bar's scale and alpha, then the menus.
  void draw(float ox, float oy) override;
  void _clean() override;
  // "menu:item" or "menu:submenu:item"; the menu part ignores case.
  TBarTitle* getBarTitle(const std::string& path);
  // Empties the option ids, then updates the menus; runs whatever the flags.
  void updateMe(float ox, float oy) override;
  // Folds every menu away; the open menu stays recorded.
  void _zwinMenusy();
  void __CLICK(const std::string& id);
  void __OVER(const std::string& id);
  void _drawMenus();
  void _updateMenus(float x, float y);
  // The stretch of the middle piece: the width between the two ends.
  void getReady();
  // Titles in a row from 10 px after the bar's left end, 30 px apart.
  void _poukladajMenu();

  // A BAR declaration with its nested menu declarations.
  static std::shared_ptr<TBelka> createFromList(const std::string& name, const TEntryList& entries,
                                                const TNestedList& nested, TGui* gui);
  std::vector<TMenuPtr> createMenus(const TNestedList& nested, TGui* gui);
  TMenuPtr getMenu(const std::vector<TDeclItemPtr>& body, const std::string& name, int first,
                   TGui* gui);

  int _width = 0;
  float _widthScale = 0;
  std::shared_ptr<TTheme> theme;
  std::vector<TMenuPtr> _menusList;
  plat::ImageFontPtr _font;
  TMenu* _actualMenu = nullptr;  // the top-level menu opened last; one of _menusList
  int _activated = 0;
};

using TBelkaPtr = std::shared_ptr<TBelka>;

std::shared_ptr<TBelka> createBar(const std::string& name, int x, int y, int width,
                                  const std::shared_ptr<TTheme>& theme,
                                  const plat::ImageFontPtr& font, int visible, int active);
