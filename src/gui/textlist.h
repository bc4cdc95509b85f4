#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/guiselector.h"
#include "platform/imagefont.h"

class TSuwak;

// One row of a text list.
struct TTextObject {
  std::string title;
  std::string id;
};

using TTextObjectPtr = std::shared_ptr<TTextObject>;

// A list box: one-line entries in a rectangle, of which the rows that fit
// its height (and the first one that passes its bottom edge) are shown, with
// highlights for the hovered and the chosen row and an optional scroll bar.
// Nothing chooses or hovers rows yet, and no declaration kind makes one.
class TTextList : public TGuiSelector {
 public:
  void draw(float ox, float oy) override;
  void updateMe(float ox, float oy) override;
  // The highlight colour; the text colour stays.
  void setRGB(int r, int g, int b) override;
  void stworzListeWidocznych();
  // Nothing in the game calls it; it stays as one of the class's named operations.
  void addText(const std::string& id, const std::string& title);
  void _getEndInt();

  // No declaration kind makes a list: always null.
  static std::shared_ptr<TTextList> createFromList();

  std::shared_ptr<TSuwak> suwak;
  std::vector<TTextObjectPtr> listaWpisow;
  std::vector<TTextObjectPtr> _listaWidocznych;
  int start = 0;   // first row shown (from 0)
  int endInt = 0;  // last row shown
  TTextObjectPtr overedOption;
  TTextObjectPtr clickedOption;
  std::optional<TRGB> sec_rgb;
  plat::ImageFontPtr _font;
};

using TTextListPtr = std::shared_ptr<TTextList>;

// A list at (x, y), w x h, its text in r g b and its highlight white.
TTextListPtr createTextList(const std::string& id, int x, int y, int w, int h, int r, int g, int b,
                            const plat::ImageFontPtr& font, int visible, int active);
