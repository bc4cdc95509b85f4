#pragma once

#include <memory>
#include <optional>
#include <string>

#include "gui/declaration.h"
#include "gui/guiobject.h"
#include "platform/imagefont.h"

class TGui;

// A text label: a paragraph word-wrapped at the width of its rectangle,
// aligned, in one of its GUI file's fonts, with an optional shadow one pixel
// right of and below it. Screens change `_txt` at any time; it is read afresh
// at every draw.
class TText : public TGuiObject {
 public:
  // Alignment codes.
  static constexpr int kRight = 0;
  static constexpr int kLeft = 1;
  static constexpr int kCenter = 2;
  static constexpr int kJustify = 3;

  void draw(float ox, float oy) override;
  void updateMe(float ox, float oy) override;
  // Upper-cased, not trimmed; an unknown name keeps the alignment.
  // Nothing in the game calls it; it stays as one of the class's named operations.
  void setAlign(const std::string& name);
  // The height of the text at the label's width (the paragraph is drawn to
  // measure it); 0 for an unknown alignment code.
  int countH();

  // A TEXT declaration.
  static std::shared_ptr<TText> createFromList(const std::string& id, const TEntryList& entries,
                                               TGui* gui);
  // The longest text a GUI file gives a widget, in characters: the longest
  // line of any screen is a few hundred, and a text far past a screenful
  // would only cost memory and time at every draw.
  static constexpr size_t kMaxChars = 4096;
  // A TXT value of widget `id` as the widget shows it: without its quotes, a
  // reference "[path|n]" read from its file, and cut with a problem line
  // after kMaxChars characters or what is left of the file's share
  // (`gui->textLeft`, which it takes from).
  static std::string textOf(const std::string& id, const std::string& value, TGui* gui);
  // The line a reference "[path|n]" names, read from the line-indexed text
  // file at path (relative to the working folder).
  static std::string odczytajTekst(const std::string& ref);

  int _align = kLeft;
  std::string _txt;
  float _adh = 0;
  float _adW = 0;
  plat::ImageFontPtr _font;
  int _shadow = 0;
  std::optional<TRGB> shRGB;
};

using TTextPtr = std::shared_ptr<TText>;

std::shared_ptr<TText> createText(const std::string& id, const std::string& txt, float x, float y,
                                  float width, const plat::ImageFontPtr& font,
                                  const std::string& align, int visible, int active);
