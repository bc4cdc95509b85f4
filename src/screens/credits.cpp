/*
 * Scrolls a list of text lines up over a picture until the player leaves or the program is closed.
 * setup reads the file into lista; after that update lowers y by delta and draw stacks the lines
 * downward from y. The jump back to the bottom happens while drawing, because the end of the list
 * is worked out there. mainLoop asks for the exit by setting dFade and returns once fade has
 * reached it.
 */
#include "screens/credits.h"

#include "datafile/delta.h"
#include "datafile/txtfile.h"
#include "gui/mouse.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "shellbase/autoinput.h"
#include "shellbase/systemtick.h"

TCredits credits;

void TCreditData::draw(int y) {
  plat::setColor(0, 0, 0);
  plat::setImageFont(font);
  // Measured in the current font, so the font is set first. A width of 301 gives h = 150 and a
  // left edge at 645.
  const int h = plat::textWidth(txt) / 2;
  plat::drawText(txt, static_cast<float>(795 - h), static_cast<float>(y));
}

void TCredits::setup() {
  img = plat::loadImage("gfx/gui/credits/back.jpg");
  font1 = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 26, true);
  font2 = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 42, true);
  font3 = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 60, true);
  loadLines("txt/credits.txt");
}

namespace {

// Takes the first and the last character off; a marked line carries its
// marker at both ends, and whatever ends the line goes with the closing one.
void unwrap(std::string& txt) {
  txt.erase(0, 1);
  if (!txt.empty()) txt.pop_back();
}

}  // namespace

void TCredits::loadLines(const std::string& path) {
  const auto file = loadTxtFile(path);
  lista.clear();
  for (int i = 1; i <= file->lines(); ++i) {
    auto line = std::make_shared<TCreditData>();
    line->txt = readTxtData(file, i);
    line->font = font1;
    if (line->txt.empty()) continue;
    if (line->txt[0] == '#') {
      line->font = font2;
      unwrap(line->txt);
    }
    // A line may carry both markers: "#$Title$#" ends as "Title" in font3. Emptiness is tested
    // again because unwrapping "##" leaves nothing; such a line still joins the list.
    if (!line->txt.empty() && line->txt[0] == '$') {
      line->font = font3;
      unwrap(line->txt);
    }
    lista.push_back(line);
  }
}

void TCredits::_drawBack() {
  plat::setColor(255, 255, 255);
  plat::setAlpha(1);
  plat::setBlend(plat::Blend::Alpha);
  plat::setScale(1, 1);
  plat::setRotation(0);
  if (img) plat::drawImage(img, 0, 0);
}

void TCredits::_drawCredits() {
  float at = y;
  for (const auto& line : lista) {
    line->draw(static_cast<int>(at));
    // textHeight is taken after the line is drawn, while the font that draw set for it is still
    // current.
    at += static_cast<float>(plat::textHeight(line->txt) + 2);
  }
  if (at < 0) y = 800;
}

void TCredits::draw() {
  _drawBack();
  _drawCredits();
  _drawFade();
}

void TCredits::_updateMove() { y -= delta; }

void TCredits::update() {
  _updateSystem();
  _updateFade();
  _updateMove();
}

void TCredits::prepare() {
  fade = 1;
  dFade = 0;
  y = 768;
}

int TCredits::mainLoop() {
  runLoop([this] { prepare(); },
          [this] {
            if (mouse.leftPressed || plat::keyHit(plat::key::Enter) > 0 ||
                plat::keyHit(plat::key::Space) > 0 || plat::keyHit(plat::key::Escape) > 0)
              dFade = 1;
            // fade is also 1 straight after prepare, so dFade is needed to tell the end of the
            // fade-out from the start.
            if (fade == 1 && dFade == 1) return false;
            return !plat::appTerminate();
          });
  return 0;
}

void TCredits::autoPlay(TAutoInput& input) {
  // A player reads a few lines, then leaves.
  if (fade == 0 && dFade == 0)
    input.key(plat::key::Escape, 5);
  else
    input.wait(1);
}
