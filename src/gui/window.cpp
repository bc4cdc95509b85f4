/*
 * Builds themed windows and passes drawing and updating on to their child widgets. A declaration
 * goes through CreateFromList to createVGMWindow, which fills in place, size and theme and then
 * lets obliczSkale work out the stretch factors and corner offsets. TWindow::draw only reads those
 * stored numbers, so a change of size or theme shows correctly only after obliczSkale has run
 * again.
 */
#include "gui/window.h"

#include "datafile/textutil.h"
#include "gui/guiparse.h"
#include "gui/theme.h"
#include "platform/graphics.h"
#include "platform/system.h"

int VMScreenWidth = 0;
int VMScreenHeight = 0;

void TControl::draw(float ox, float oy) { rysujObiekty(ox, oy); }

void TControl::updateMe(float ox, float oy) { updateObiekty(ox, oy); }

// List order is drawing order, so a later child covers an earlier one.
void TControl::rysujObiekty(float ox, float oy) {
  for (const auto& w : listaObiektow)
    if (w && w->_v) w->draw(dim.x + ox, dim.y + oy);
}

// Unlike drawing, this also reaches children whose _v is 0.
void TControl::updateObiekty(float ox, float oy) {
  for (const auto& w : listaObiektow)
    if (w) w->update(dim.x + ox, dim.y + oy);
}

void TControl::dodajObiekt(const TGuiObjectPtr& widget) { listaObiektow.push_back(widget); }

void TWindow::updateMe(float ox, float oy) { updateObiekty(ox, oy); }

// Needs dim and theme set beforehand. For example, a width of 200 with two 16-pixel corners leaves
// 168, so a top piece 8 wide gets the factor 21.
void TWindow::obliczSkale() {
  if (!theme) return;
  const auto& p = theme->oknoImg;
  const float sumW = static_cast<float>(plat::imageWidth(p[0]) + plat::imageWidth(p[2]));
  const float sumH = static_cast<float>(plat::imageHeight(p[1]) + plat::imageHeight(p[5]));
  if (p[1]) skala[0] = (dim.w - sumW) / static_cast<float>(p[1]->width());
  if (p[3]) skala[1] = (dim.h - sumH) / static_cast<float>(p[3]->height());
  if (p[8]) {
    skala[2] = (dim.w - sumW) / static_cast<float>(p[8]->width());
    skala[3] = (dim.h - sumH) / static_cast<float>(p[8]->height());
  }
  // Cleared first, so a theme without a corner piece leaves no offset from an earlier theme.
  incX = decX = incY = decY = 0;
  if (p[0]) {
    incX = static_cast<float>(p[0]->width());
    incY = static_cast<float>(p[0]->height());
  }
  if (p[2]) {
    decX = static_cast<float>(p[2]->width());
    decY = static_cast<float>(p[2]->height());
  }
}

void TWindow::draw(float ox, float oy) {
  if (!theme) return;
  const auto& p = theme->oknoImg;
  const float X = dim.x + ox;
  const float Y = dim.y + oy;
  const float W = dim.w;
  const float H = dim.h;
  plat::setColor(rgb.r, rgb.g, rgb.b);
  plat::setAlpha(_alpha);
  if (_alpha < 1) plat::print("");

  // plat::drawImage skips a missing piece.
  plat::setScale(1, 1);
  // The handles set by loadWindowGFX let the outer corners serve as anchors: in a window at x 50
  // and 100 wide, the right pieces are drawn at 150 and reach back to the left.
  plat::drawImage(p[0], X, Y);
  plat::drawImage(p[2], X + W, Y);
  plat::drawImage(p[4], X + W, Y + H);
  plat::drawImage(p[6], X, Y + H);

  plat::setScale(skala[0], 1);
  plat::drawImage(p[1], X + incX, Y);
  plat::setScale(1, skala[1]);
  plat::drawImage(p[3], X + W, Y + incY);
  plat::setScale(skala[0], 1);
  // Shares the factor computed from the top piece, so both pieces need the same width to span the
  // same gap; the left edge depends on the right one's height likewise.
  plat::drawImage(p[5], X + incX, Y + H);
  plat::setScale(1, skala[1]);
  plat::drawImage(p[7], X, Y + incY);

  plat::setScale(skala[2], skala[3]);
  plat::drawImage(p[8], X + incX, Y + incY);

  plat::setScale(1, 1);
  // Children come after the frame so they lie on top of it. They get ox and oy, not X and Y,
  // because rysujObiekty adds the window's position itself.
  rysujObiekty(ox, oy);
}

TWindowPtr createVGMWindow(const std::string& id, int x, int y, int w, int h,
                           const std::shared_ptr<TTheme>& theme, int centreX, int centreY,
                           int visible, int active) {
  auto window = std::make_shared<TWindow>();
  // Centring replaces the given x: a 200-wide window on an 800-wide screen starts at 300.
  if (centreX != 0) x = (VMScreenWidth - w) / 2;
  if (centreY != 0) y = (VMScreenHeight - h) / 2;
  window->dim = createSimpleDim(x, y);
  window->dim.h = static_cast<float>(h);
  window->dim.w = static_cast<float>(w);
  window->dim.update();
  // May still be null when no theme has been loaded; the window then exists but draws nothing.
  window->theme = theme ? theme : TTheme::_theme;
  window->_id = id;
  window->_v = visible;
  window->_a = active;
  window->obliczSkale();
  window->listaObiektow.clear();
  window->_class = VGM_window;
  return window;
}

std::shared_ptr<TWindow> TWindow::CreateFromList(const std::string& name, const TEntryList& entries,
                                                 TGui* gui) {
  int w = 0, h = 0;
  guiparse::SharedKeys shared;
  std::shared_ptr<TTheme> theme;
  for (const auto& e : entries) {
    if (!e) continue;
    const std::string key = guiparse::upper(e->_typ);
    if (shared.take(key, e->_value)) {
      // The shared keys supply only x and y, so the size is picked out here: "40 30 200 100" gives
      // w 200 and h 100.
      if (key == "POSITION") {
        w = guiparse::pieceCoord(shared.position, 2);
        h = guiparse::pieceCoord(shared.position, 3);
      }
    } else if (key == "THEME") {
      theme = getTheme(e->_value, gui);
      // An unknown name quietly gets the theme loaded last; the message appears only when there is
      // none at all.
      if (!theme) theme = TTheme::_theme;
      if (!theme) errorMsg("No theme for window object!");
    }
  }
  return createVGMWindow(name, shared.x, shared.y, w, h, theme, 0, 0, shared.visible,
                         shared.active);
}
