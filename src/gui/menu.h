#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/dim.h"
#include "platform/imagefont.h"

class TBelka;
class TMenu;

// The fade step of menu lines and boxes per unit of the frame factor: a full
// fade takes 17 frames at 60 Hz.
extern float barBlendDelta;

// One line of a menu bar's menus. A plain TBarTitle is a command item: hovered
// it reports its id to the bar as the hovered option, clicked it reports the
// id as the clicked option and the bar folds every menu away. Positions are
// relative to the bar, so the whole menu system moves with it.
class TBarTitle {
 public:
  virtual ~TBarTitle() = default;

  // rect from the caption's size, before the first update measures it.
  void _createRect();
  virtual int draw();
  // Hover, click (taken from the mouse), fade, and for a command item its
  // report to the bar.
  int update();

  // The menu this line belongs to; null for a top-level menu, whose parent
  // is the bar itself.
  TMenu* _parent = nullptr;
  TBelka* _belka = nullptr;
  int checked = 0;  // drawn with "* " in place of the caption's two leading blanks
  std::string title = "NO TITLE";
  std::string id;
  TDim dim;   // caption area, relative to the bar's position
  TDim rect;  // hover and highlight area on screen, recomputed by every update
  float _alpha = 0;
  float _dAlpha = 0;
  int _over = 0;
  int _clicked = 0;
  plat::ImageFontPtr _font;  // null: the platform's default font
  int _active = 1;           // 0: drawn at half opacity, never highlighted

 protected:
  // The caption as drawn, with the check mark when set.
  std::string caption() const;
};

using TBarTitlePtr = std::shared_ptr<TBarTitle>;

// A drop-down menu: its own caption is its title, and it holds command items
// and submenus, shown in a box drawn as a nine-slice frame from the bar's
// theme. A top-level menu opens when its title is clicked (or, once one menu
// of the bar has been opened, when its title is hovered); a submenu opens
// while its line is hovered and stays open while the mouse is in its box.
class TMenu : public TBarTitle {
 public:
  int draw() override;

  // The widest caption of the entries, each in its own font, plus "* ".
  int _getMaxWidth();
  // The box rectangle (_comRect), relative to the bar.
  void _setRect(int offset);
  void _rozwin();
  // Closes this menu and every submenu below it.
  void _zwin();
  // Closes this menu whatever its state and tells the bar none is open.
  void _zwinBezwzglednie();
  // The open and close rules; run from update once the title's hover and
  // click are known.
  void updateMe();
  void _drawBox();
  void drawMe();
  // The entry at "item" or "submenu:item..." (ids compared with case).
  TBarTitle* getBarTitle(const std::string& path);
  // Lays the entries out one font height + 1 apart inside the box.
  void getReady(int offset);

  TDim _comRect;
  float _boxA = 0;
  float _dBoxA = 0;
  int _width = 0;
  int _first = 0;  // 1 for a top-level menu
  std::vector<TBarTitlePtr> _barTitles;
  int _rozwiniety = 0;  // one of the submenus was open after the last update
};

using TMenuPtr = std::shared_ptr<TMenu>;
