#pragma once

#include <memory>
#include <optional>
#include <string>

#include "gui/declaration.h"
#include "gui/guiobject.h"
#include "platform/imagefont.h"

class TGui;

// A one-line text input. There is no focus: every text entry a GUI updates
// takes one typed character per frame from the platform's queue, in file
// order, whatever its flags. Backspace removes the last character, Enter
// reports the entry clicked, anything else is appended up to the maximum.
// It draws its text with a blinking block caret behind it, and only the end
// of the text behind ".." once the text fills the field.
class TTextEntry : public TGuiObject {
 public:
  void draw(float ox, float oy) override;
  void updateMe(float ox, float oy) override;
  // The caret's blink interval in milliseconds, from its next change on.
  // Nothing in the game calls it; it stays as one of the class's named operations.
  void setInterwal(int ms);
  // Nothing in the game calls it; it stays as one of the class's named operations.
  std::string getTxt() const;
  // Replaces the text as given, without the maximum.
  // Nothing in the game calls it; it stays as one of the class's named operations.
  void setTxt(const std::string& text);

  // A TEXTENTRY declaration: POSITION "x y [width]", WIDTH (the maximum
  // number of characters), RGB, FONT, VISIBLE, ACTIVE.
  static std::shared_ptr<TTextEntry> createFromList(const std::string& id,
                                                    const TEntryList& entries, TGui* gui);

  std::string _txt;
  plat::ImageFontPtr _font;  // null: the platform's default font
  int _maxZnakow = 10;       // in characters
  float _curWidth = 0;
  float _curHeight = 0;
  int _czas = 0;     // clock time of the caret's next change
  int _trigger = 0;  // 1 while the caret shows
  int _interwal = 300;
};

using TTextEntryPtr = std::shared_ptr<TTextEntry>;

// A ready entry; without a colour it keeps the base's white.
TTextEntryPtr createTextEntry(const std::string& id, const plat::ImageFontPtr& font, int x, int y,
                              int width, int maxChars, const std::optional<TRGB>& colour,
                              int visible, int active);
