#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/imagefont.h"
#include "shellbase/ekran.h"

// One line of the credits with the font it is shown in.
class TCreditData {
 public:
  ~TCreditData() = default;
  // Black, centred on x 795, its top at y.
  void draw(int y);

  std::string txt;
  plat::ImageFontPtr font;
};

using TCreditDataPtr = std::shared_ptr<TCreditData>;

// The credits: the lines of txt/credits.txt rise over a picture, over and
// over, until a click or a key fades the screen out. A line wrapped in "#"
// is a heading, one wrapped in "$" a big heading; an empty line is skipped.
class TCredits : public TEkran {
 public:
  void setup() override;
  void draw() override;
  void update() override;
  void _drawBack();
  // Draws the lines from `y` down; when the last line's slot has passed the
  // top edge the list starts again below the bottom edge.
  void _drawCredits();
  void _updateMove();
  void prepare();
  int mainLoop();
  void autoPlay(TAutoInput& input) override;

  // Reads the credits file into `lista`, markers taken off.
  void loadLines(const std::string& path);

  plat::ImagePtr img;
  std::vector<TCreditDataPtr> lista;
  float y = 0;
  plat::ImageFontPtr font1;  // plain lines, 26
  plat::ImageFontPtr font2;  // "#" lines, 42
  plat::ImageFontPtr font3;  // "$" lines, 60
};

extern TCredits credits;
