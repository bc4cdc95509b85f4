#pragma once

#include <memory>
#include <string>

#include "gui/dim.h"

// Class codes: they select a widget's own per-frame step. 4, 5, 6 and 11 are
// given to no widget.
constexpr int VGM_button = 0;
constexpr int VGM_textlist = 1;
constexpr int VGM_window = 2;
constexpr int VGM_text = 3;
constexpr int VGM_img = 4;
constexpr int VGM_counter = 5;
constexpr int VGM_cont = 6;
constexpr int VGM_anim = 7;
constexpr int VGM_suwak = 8;
constexpr int VGM_textEntry = 9;
constexpr int VGM_bar = 10;
constexpr int VGM_control = 11;

// The base of every widget: id, flags, rectangle, alpha and scale with their
// targets, colour, the mouse state of the frame and the hot key. Its update
// does what all widgets share: the hit test, the hot key, the class's own
// step and the easing of alpha and scale.
class TGuiObject {
 public:
  TGuiObject();
  virtual ~TGuiObject() = default;

  void move(float dx, float dy);
  // Nothing in the game calls it; it stays as one of the class's named operations.
  void setPosition(int x, int y);
  void clear();
  // Once per frame, with the parent's offset (0, 0 from the GUI).
  void update(float ox, float oy);
  void updateClass(int ox, int oy);
  void updateParams();
  // Nothing in the game calls it; it stays as one of the class's named operations.
  void wygasAlpha();
  // Nothing in the game calls it; it stays as one of the class's named operations.
  void wygasScale();
  // Nothing in the game calls it; it stays as one of the class's named operations.
  void _drawFrame();
  virtual void draw(float ox, float oy);
  // Nothing in the game calls it; it stays as one of the class's named operations.
  void setKey(int code);
  virtual void setRGB(int r, int g, int b);
  void setState(int visible, int active);
  virtual void countDims();
  virtual void countDims2();
  // Where the widget stands on screen this frame, at its drawn size. The hit
  // rectangle in `dim` is only recomputed when a screen asks for it, so the
  // two can part; a hand that clicks what the player sees aims here.
  virtual TDim drawnRect() const;

  // The widget class's own per-frame step, reached through `updateClass`;
  // it runs whether the widget is visible and active or not.
  virtual void updateMe(float ox, float oy);

  std::string _id;
  int _v = 1;
  int _a = 1;
  int _class = 0;
  TDim dim;
  float _alpha = 1.0f;
  float _dAlpha = 1.0f;
  float _scale = 1.0f;
  float _dScale = 1.0f;
  // Always present: a declaration that removes the colour leaves white here,
  // so that setRGB and the drawing have a colour to work with.
  TRGB rgb;
  int _over = 0;
  int _clicked = 0;
  int _holded = 0;
  float wzr = 0.03f;
  int _key = 0;
};

using TGuiObjectPtr = std::shared_ptr<TGuiObject>;

// The owner named in the text recorder for the box of a widget's text:
// "widget <id> in <layout file>" (the file of the GUI being drawn). The
// layout check tells the widgets of one layout apart by it; those of a
// dialog drawn over another screen may cover the screen's.
std::string widgetBoxOwner(const std::string& id);

// While one lives, the widgets drawn belong to the layout file named.
class WidgetsOf {
 public:
  explicit WidgetsOf(const std::string& layout);
  ~WidgetsOf();
  WidgetsOf(const WidgetsOf&) = delete;
  WidgetsOf& operator=(const WidgetsOf&) = delete;

 private:
  std::string previous_;
};

// Moves `value` toward `target` by rate x delta and stops exactly on it.
void easeToward(float& value, float target, float rate);
