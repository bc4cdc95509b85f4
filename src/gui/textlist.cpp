/*
 * Keeps rows of text and draws those between `start` and `endInt` in a box. Drawing reads
 * `_listaWidocznych`, a copy of that range, so stworzListeWidocznych has to run after a change to
 * the rows or to either bound. addText does this itself, and updateMe does it when `start` differs
 * after the scroll bar's update.
 */
#include "gui/textlist.h"

#include "gui/suwak.h"
#include "platform/graphics.h"
#include "platform/imagefont.h"
#include "platform/system.h"

// Overrides the base setter to change the highlight, so the text colour has to be assigned to
// `rgb` directly, as createTextList does.
void TTextList::setRGB(int r, int g, int b) { sec_rgb = createRGB(r, g, b); }

void TTextList::stworzListeWidocznych() {
  std::vector<TTextObjectPtr> shown;
  // Both bounds are inclusive, and a range past the last row just yields fewer rows.
  for (int i = 0; i < static_cast<int>(listaWpisow.size()); ++i)
    if (i >= start && i <= endInt) shown.push_back(listaWpisow[i]);
  _listaWidocznych = std::move(shown);
}

void TTextList::addText(const std::string& id, const std::string& title) {
  auto row = std::make_shared<TTextObject>();
  row->id = id;
  row->title = title;
  listaWpisow.push_back(row);
  stworzListeWidocznych();
}

// Counts at most 101 rows; a taller list keeps its previous last row.
void TTextList::_getEndInt() {
  plat::setImageFont(_font);
  const float line = static_cast<float>(plat::textHeight(""));
  // Finds the first row whose bottom passes the box: with height 100 and lines of 30, row 3 would
  // end at 120, so endInt is 3.
  for (int i = 0; i <= 100; ++i)
    if (static_cast<float>(i + 1) * line > dim.h) {
      endInt = i;
      return;
    }
}

void TTextList::updateMe(float ox, float oy) {
  plat::print("TTTTTTTTT");
  const int before = start;
  if (suwak) suwak->update(ox, oy);
  if (start != before) stworzListeWidocznych();
}

void TTextList::draw(float ox, float oy) {
  plat::setAlpha(_alpha);
  plat::setScale(_scale, _scale);
  plat::setImageFont(_font);
  const float line = static_cast<float>(plat::textHeight(""));
  const TRGB highlight = sec_rgb.value_or(TRGB{});
  float row = 0;
  for (const auto& entry : _listaWidocznych) {
    const float x = dim.x + ox;
    const float y = dim.y + oy + row;
    // The highlights keep their own strength whatever the list's alpha.
    for (const auto& [marked, alpha] : {std::pair{overedOption, 0.3f}, {clickedOption, 0.7f}}) {
      // Rows are compared by pointer, so two with the same title are not both marked. A row that
      // is both hovered and chosen gets the two rectangles, the chosen one on top.
      if (!marked || marked != entry) continue;
      plat::setColor(highlight.r, highlight.g, highlight.b);
      plat::setAlpha(alpha);
      plat::drawRect(x, y, dim.w, line);
      plat::setAlpha(1);
    }
    plat::setColor(rgb.r, rgb.g, rgb.b);
    plat::drawText(entry->title, x, y);
    row += line;
  }
  if (suwak) suwak->draw(ox, oy);
}

std::shared_ptr<TTextList> TTextList::createFromList() { return nullptr; }

TTextListPtr createTextList(const std::string& id, int x, int y, int w, int h, int r, int g, int b,
                            const plat::ImageFontPtr& font, int visible, int active) {
  auto list = std::make_shared<TTextList>();
  list->_id = id;
  list->dim = createDim(x, y, w, h);
  list->_v = visible;
  list->_a = active;
  list->rgb = createRGB(r, g, b);
  list->setRGB(255, 255, 255);
  list->_font = font;
  // Needs the box and the font, so both are set above.
  list->_getEndInt();
  list->_class = VGM_textlist;
  return list;
}
