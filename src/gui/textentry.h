#pragma once

#include <memory>
#include <string>

#include "gui/declaration.h"
#include "gui/guiobject.h"
#include "platform/imagefont.h"

class TGui;

// A one-line text input that takes the typed characters and reports itself
// clicked on Enter.
//
// Stand-in: the TEXTENTRY declaration is read (position, width, height of its
// font, maximum, colour, font, flags); typing and drawing are still to come.
class TTextEntry : public TGuiObject {
 public:
  void draw(float ox, float oy) override;
  void updateMe(float ox, float oy) override;

  static std::shared_ptr<TTextEntry> createFromList(const std::string& id,
                                                    const TEntryList& entries, TGui* gui);

  std::string _txt;
  plat::ImageFontPtr _font;
  int _maxZnakow = 10;
  float _curWidth = 0;
  float _curHeight = 0;
  int _czas = 0;
  int _trigger = 0;
  int _interwal = 300;
};
