#pragma once

#include <memory>
#include <string>

#include "gui/guiobject.h"

class TTheme;

// A vertical scroll bar: a track of three theme pieces with an arrow button
// above and below it, and a thumb of three pieces, dim.h / ilosc long, that
// follows the mouse while it is dragged. Its value is ySuwaka, the thumb's
// offset below the top of the track. The arrows only show their states.
//
// dim: x is the bar's centre line, y the top of the track, h the track
// height, w the width of the track's top piece. A missing piece measures 0
// and is not drawn.
class TSuwak : public TGuiObject {
 public:
  void draw(float ox, float oy) override;
  // The arrow tests, then the thumb.
  void updateMe(float ox, float oy) override;
  // Thumb length and the stretch of its middle piece; again after changing
  // dim.h or ilosc.
  void obliczSkale();
  void updateSuwak(int ox, int oy);
  // Moves the thumb by the mouse's vertical motion, kept on the track.
  void wyznaczPozycjeY(int oy);
  void drawSuwak(int ox, int oy);

  int ilosc = 0;
  int ySuwaka = 0;
  float dlugosc = 0;
  float skala = 0;
  int _dir = 0;  // 0 vertical: the only direction drawn and dragged
  std::shared_ptr<TTheme> theme;
  int _over1 = 0, _over2 = 0;
  int _clicked1 = 0, _clicked2 = 0;
  int _holded1 = 0, _holded2 = 0;
  int _suwakHolded = 0;
  int _suwakOver = 0;
};

using TSuwakPtr = std::shared_ptr<TSuwak>;

// A bar on the line x from y down h pixels with `ilosc` positions. Nothing
// takes a default theme for it.
TSuwakPtr createSuwak(const std::string& id, int x, int y, int h, int ilosc,
                      const std::shared_ptr<TTheme>& theme);
