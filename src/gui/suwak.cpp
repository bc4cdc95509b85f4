/*
 * Runs a vertical scroll bar whose thumb is dragged with the mouse. createSuwak sets the geometry
 * and has obliczSkale derive the thumb's length, which the mouse test, the drag limit and the
 * drawing all use. updateMe tests the arrows, then updateSuwak moves a dragged thumb and tests the
 * pointer against it; draw shows the states they left. The offsets passed in shift the whole bar,
 * while ySuwaka stays relative to the track.
 */
#include "gui/suwak.h"

#include <algorithm>

#include "gui/mouse.h"
#include "gui/theme.h"
#include "platform/graphics.h"
#include "platform/image.h"

namespace {

plat::ImagePtr piece(const std::shared_ptr<TTheme>& theme, int i) {
  return theme ? theme->suwak[i] : nullptr;
}
plat::ImagePtr arrow(const std::shared_ptr<TTheme>& theme, int i) {
  return theme ? theme->_suwakImg[i] : nullptr;
}

// Strict on every side, against the whole-number parts of the bounds.
bool inside(int mx, int my, float left, float right, float top, float bottom) {
  return static_cast<int>(left) < mx && mx < static_cast<int>(right) &&
         static_cast<int>(top) < my && my < static_cast<int>(bottom);
}

}  // namespace

void TSuwak::obliczSkale() {
  // Fewer than one position would give an endless thumb: one position is
  // the whole track.
  dlugosc = dim.h / static_cast<float>(std::max(ilosc, 1));
  const int middle = plat::imageHeight(piece(theme, 4));
  // The thumb's length less its bottom piece, in units of the middle piece: a track of 200 with 5
  // positions gives a thumb of 40, and with a bottom piece of 8 and a middle of 4 the stretch is
  // 8. Without a middle piece there is nothing to divide by.
  skala = middle > 0 ? (dlugosc - static_cast<float>(plat::imageHeight(piece(theme, 5)))) /
                           static_cast<float>(middle)
                     : 0.0f;
}

void TSuwak::updateMe(float ox, float oy) {
  const TMouse& m = _mysz();
  const float cx = dim.x + ox;
  const float top = dim.y + oy;
  const float bottom = dim.y + dim.h + oy;
  // Both arrows, and the thumb in updateSuwak, are tested with the width of the first arrow's
  // picture.
  const int aw2 = plat::imageWidth(arrow(theme, 0)) / 2;
  const float ah = static_cast<float>(plat::imageHeight(arrow(theme, 0)));
  if (inside(m.x, m.y, cx - aw2, cx + aw2, top - ah, top)) {
    _over1 = 1;
    _clicked1 = m.leftPressed ? 1 : 0;
    _holded1 = m.leftHolded ? 1 : 0;
  } else {
    // The click and hold flags keep their last values here; draw reads them only together with the
    // hover flag, so they do not show.
    _over1 = 0;
  }
  // The lower arrow is drawn below the track's bottom piece, so its area reaches further than the
  // upper one's single arrow height.
  if (inside(m.x, m.y, cx - aw2, cx + aw2, bottom, bottom + 1.5f * ah)) {
    _over2 = 1;
    _clicked2 = m.leftPressed ? 1 : 0;
    _holded2 = m.leftHolded ? 1 : 0;
  } else {
    _over2 = 0;
  }
  updateSuwak(static_cast<int>(ox), static_cast<int>(oy));
}

void TSuwak::updateSuwak(int ox, int oy) {
  if (_dir != 0) {
    _suwakOver = _suwakHolded = 0;
    return;
  }
  // The drag seen by the previous update moves the thumb in this one.
  if (_suwakHolded) wyznaczPozycjeY(oy);
  // The test follows the move, so the thumb has already caught up with the pointer. Tested first,
  // a quick drag would leave the thumb behind and end.
  const TMouse& m = _mysz();
  const float cx = dim.x + static_cast<float>(ox);
  const float y0 = dim.y + static_cast<float>(oy) + static_cast<float>(ySuwaka) + 1;
  const int aw2 = plat::imageWidth(arrow(theme, 0)) / 2;
  const float hB = static_cast<float>(plat::imageHeight(piece(theme, 5)));
  if (inside(m.x, m.y, cx - aw2, cx + aw2, y0, y0 + dlugosc + hB)) {
    _suwakOver = 1;
    // A held button over the thumb is enough for a drag. The frame of a press reads as not held,
    // so the drag begins after it.
    _suwakHolded = m.leftHolded ? 1 : 0;
  } else {
    // Leaving the thumb ends a drag, also where the thumb stops at an end.
    _suwakOver = 0;
    _suwakHolded = 0;
  }
}

void TSuwak::wyznaczPozycjeY(int) {
  const TMouse& m = _mysz();
  // vy is the old place less the new, so moving down 5 pixels gives -5 and adds 5 to the offset.
  ySuwaka -= m.vy;
  if (ySuwaka < 0) ySuwaka = 0;
  // With a thumb of 40 and 5 positions the offset ends at 39 * 4 = 156; with one position it ends
  // at 0 and the thumb cannot move.
  const float most = (dlugosc - 1) * static_cast<float>(std::max(ilosc, 1) - 1);
  if (static_cast<float>(ySuwaka) > most) ySuwaka = static_cast<int>(most);
}

void TSuwak::draw(float ox, float oy) {
  if (_dir != 0) return;
  const float cx = dim.x + ox;
  const float top = dim.y + oy;
  const float bottom = dim.y + dim.h + oy;
  const plat::ImagePtr trackTop = piece(theme, 0), trackMiddle = piece(theme, 1),
                       trackBottom = piece(theme, 2);
  const float hTop = static_cast<float>(plat::imageHeight(trackTop));
  const float hBottom = static_cast<float>(plat::imageHeight(trackBottom));
  plat::setAlpha(_alpha);
  plat::setScale(_scale, _scale);
  plat::setColor(rgb.r, rgb.g, rgb.b);
  plat::drawImage(trackTop, cx, top);
  plat::drawImage(trackBottom, cx, bottom + hBottom);
  if (const int hMiddle = plat::imageHeight(trackMiddle); hMiddle > 0) {
    // The middle is stretched to the track height less the bottom piece: 200 less 10 over a piece
    // of 19 gives 10.
    plat::setScale(_scale, _scale * (dim.h - hBottom) / static_cast<float>(hMiddle));
    plat::drawImage(trackMiddle, cx, top + hTop);
  }
  plat::setScale(_scale, _scale);

  const auto cell = [&](int over, int clicked, int held) {
    // Cell 3 when _a is zero, whatever the mouse does; otherwise 2 for a press or hold over the
    // arrow, 1 for hover and 0 at rest.
    if (!_a) return 3;
    if (over && (clicked || held)) return 2;
    return over ? 1 : 0;
  };
  const int ah2 = plat::imageHeight(arrow(theme, 0)) / 2;
  plat::drawImage(arrow(theme, 0), cx, top - static_cast<float>(ah2),
                  cell(_over1, _clicked1, _holded1));
  plat::drawImage(arrow(theme, 1), cx, bottom + hBottom + static_cast<float>(ah2),
                  cell(_over2, _clicked2, _holded2));
  drawSuwak(static_cast<int>(ox), static_cast<int>(oy));
}

void TSuwak::drawSuwak(int ox, int oy) {
  const float x = dim.x + static_cast<float>(ox);
  const float y = dim.y + static_cast<float>(oy) + static_cast<float>(ySuwaka) + 1;
  const plat::ImagePtr knobTop = piece(theme, 3), knobMiddle = piece(theme, 4),
                       knobBottom = piece(theme, 5);
  // The drag is asked first, because a dragged thumb counts as hovered too.
  const int shade = _suwakHolded ? 150 : _suwakOver ? 200 : 255;
  plat::setColor(shade, shade, shade);
  plat::setScale(1, 1);
  plat::drawImage(knobTop, x, y);
  plat::drawImage(knobBottom, x, y + dlugosc + static_cast<float>(plat::imageHeight(knobBottom)));
  plat::setScale(1, skala * _scale);
  plat::drawImage(knobMiddle, x, y + static_cast<float>(plat::imageHeight(knobTop)));
  plat::setScale(1, 1);
}

TSuwakPtr createSuwak(const std::string& id, int x, int y, int h, int ilosc,
                      const std::shared_ptr<TTheme>& theme) {
  auto bar = std::make_shared<TSuwak>();
  bar->theme = theme;
  bar->dim = createSimpleDim(x, y);
  const int w = plat::imageWidth(piece(theme, 0));
  bar->dim.w = static_cast<float>(w);
  bar->dim.h = static_cast<float>(h);
  // x is the centre line and the half width a whole number: x 100 and width 15 give 93 to 107.
  bar->dim.x1 = static_cast<float>(x - w / 2);
  bar->dim.x2 = static_cast<float>(x + w / 2);
  bar->dim.y1 = static_cast<float>(y);
  bar->dim.y2 = static_cast<float>(y + h);
  bar->_id = id;
  bar->ilosc = ilosc;
  // Needs the theme, the height and ilosc, so it follows all three.
  bar->obliczSkale();
  bar->_class = VGM_suwak;
  return bar;
}
