/*
 * Shows a row of advertised games that scrolls sideways and opens the web page of the centre one
 * when it is clicked. The places of the row are fixed and createTabs gives them their rest values;
 * a scroll moves p from 0 to 1 or -1 while getS, getA and getAX add the offsets, and then check
 * shifts the games by one place and returns p to 0. _controls starts a scroll through dP,
 * _updateGames carries it out and picks the game under the mouse, and _drawGames uses the same
 * offsets.
 */
#include "extras/moregames.h"

#include <algorithm>
#include <cmath>

#include "datafile/delta.h"
#include "datafile/numeric.h"
#include "datafile/utf8.h"
#include "datafile/vcmfile.h"
#include "gui/mouse.h"
#include "platform/drawstate.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "shellbase/autoinput.h"
#include "shellbase/deltatime.h"
#include "shellbase/options.h"
#include "shellbase/states.h"

TMoreGames moreGames;

namespace {

constexpr float kScrollStep = 0.05f;  // per frame unit of delta: a move takes 20 frames
constexpr float kCentreX = 210;
constexpr float kRightStep = 200;  // 0.5 x 400: the following games
constexpr float kLeftStep = 600;   // 1.5 x 400: the games passed, off the left edge

plat::ImagePtr midHandled(const std::string& path) {
  auto img = plat::loadImage(path);
  // Centred handles let the pictures scale around their middle, and the hit test in _updateGames
  // counts on x and _yy being that middle.
  if (img) plat::midHandleImage(img);
  return img;
}

}  // namespace

TMoreGames::TMoreGames() { id = states::MORE; }

void TMoreGames::setup() {
  back = midHandled("gfx/gui/more/back.jpg");
  auto file = loadVCMFile("data/MORE_GAMES.dat");
  // A count that is no count, or a huge one, must not size the row.
  const float count = file->getFloat("games::i");
  const int n = std::clamp(truncInt(count), 0, kMaxGames);
  // The row has 2n + 4 places and the first game sits at ind. For three games that is 10 places
  // with ind 5 and the games at 5, 6 and 7; the others stay without a picture as margins for the
  // scroll.
  ind = n + 2;
  games.clear();
  for (int i = 0; i < n * 2 + 4; ++i) games.push_back(std::make_shared<TGameCom>());
  for (int k = 1; k <= n; ++k) {
    const std::string key = "games::game" + std::to_string(k) + "::";
    auto g = std::make_shared<TGameCom>();
    g->img = midHandled(file->getString(key + "gfx"));
    const float idValue = file->getFloat(key + "id");
    g->id = truncInt(idValue);
    g->url = file->getString(key + "url");
    games[static_cast<size_t>(ind + k - 1)] = g;
  }
  Gui = loadGui("gfx/gui/more/more.gui");
  readImg[0] = midHandled("gfx/gui/more/read.png");
  readImg[1] = midHandled("gfx/gui/more/read2.png");
  createTabs();
}

// Sets the rest values outwards from the centre, each scale derived from the neighbour nearer to
// it. Two places to the right give scale 0.64 and x 610; one place to the left gives scale 1.2, x
// -390 and alpha 0.
void TMoreGames::createTabs() {
  if (games.empty()) return;
  const int last = static_cast<int>(games.size()) - 1;
  auto& centre = *games[static_cast<size_t>(ind)];
  centre.s = 1;
  centre.a = 1;
  centre.x = kCentreX;
  for (int i = ind + 1; i <= last; ++i) {
    auto& g = *games[static_cast<size_t>(i)];
    g.s = 0.8f * games[static_cast<size_t>(i - 1)]->s;
    g.a = 1;
    g.x = kCentreX + kRightStep * static_cast<float>(i - ind);
  }
  for (int i = ind - 1; i >= 0; --i) {
    auto& g = *games[static_cast<size_t>(i)];
    g.s = 1.2f * games[static_cast<size_t>(i + 1)]->s;
    g.a = 0;
    g.x = kCentreX - kLeftStep * static_cast<float>(ind - i);
  }
}

// Accepts an index outside the row, so callers can ask about a neighbour without checking the
// ends.
bool TMoreGames::hasPicture(int i) const {
  return i >= 0 && i < static_cast<int>(games.size()) && games[static_cast<size_t>(i)]->img;
}

// A quarter sine that starts fast and settles gently: 0 at rest, about 0.71 when p is halfway, 1
// at either end.
float TMoreGames::easing() const { return static_cast<float>(plat::sinDeg(std::fabs(p) * 90)); }

// While the row moves, every place eases toward the rest values of its
// neighbour in the direction of the move.
float TMoreGames::getS(int i) const {
  const int last = static_cast<int>(games.size()) - 1;
  const auto s = [&](int j) { return games[static_cast<size_t>(j)]->s; };
  if (p < 0 && i > 0) return std::fabs(s(i - 1) - s(i)) * easing();
  if (p > 0 && i < last) return -std::fabs(s(i) - s(i + 1)) * easing();
  return 0;
}

float TMoreGames::getA(int i) const {
  const int last = static_cast<int>(games.size()) - 1;
  const auto a = [&](int j) { return games[static_cast<size_t>(j)]->a; };
  if (p < 0 && i > 0) return -std::fabs(a(i) - a(i - 1)) * easing();
  if (p > 0 && i < last) return std::fabs(a(i) - a(i + 1)) * easing();
  return 0;
}

float TMoreGames::getAX(int i) const {
  const int last = static_cast<int>(games.size()) - 1;
  const auto x = [&](int j) { return games[static_cast<size_t>(j)]->x; };
  if (p < 0 && i > 0) return -std::fabs(x(i - 1) - x(i)) * easing();
  if (p > 0 && i < last) return std::fabs(x(i) - x(i + 1)) * easing();
  return 0;
}

// ---- drawing ----

void TMoreGames::_drawBack() {
  plat::setColor(255, 255, 255);
  plat::setAlpha(1);
  plat::setBlend(plat::Blend::Alpha);
  plat::setRotation(0);
  plat::setScale(1, 1);
  if (back) plat::drawImage(back, 512, 384);
}

void TMoreGames::_drawGames() {
  const plat::DrawState plain;
  const float y = static_cast<float>(_yy);
  // Drawn from the last place to the first, so the larger pictures nearer the front cover the
  // smaller ones behind.
  for (int i = static_cast<int>(games.size()) - 1; i >= 0; --i) {
    const auto& g = games[static_cast<size_t>(i)];
    if (!g->img) continue;
    const float vs = g->s + getS(i), va = g->a + getA(i), vx = g->x + getAX(i);
    plat::setScale(vs, vs);
    plat::setBlend(plat::Blend::Alpha);
    plat::setColor(0, 0, 0);
    plat::setAlpha(0.3f * va);
    // The shadow is the same picture in black at 0.3 of the alpha, and its shift of 10 px scales
    // along with the picture.
    plat::drawImage(g->img, vx + 10 * vs, y + 10 * vs);
    plat::setColor(255, 255, 255);
    plat::setAlpha(va);
    plat::drawImage(g->img, vx, y);
    if (readImg[0]) plat::drawImage(readImg[0], vx, y + 160 * vs);
    if (g == over) {
      plat::setAlpha(0.3f * va);
      plat::setBlend(plat::Blend::Light);
      plat::drawImage(g->img, vx, y);
      plat::setBlend(plat::Blend::Alpha);
      plat::setAlpha(va);
      if (readImg[1]) plat::drawImage(readImg[1], vx, y + 160 * vs);
    }
  }
}

void TMoreGames::_drawGui() {
  if (Gui) Gui->draw();
}

void TMoreGames::_drawFade() {}

void TMoreGames::draw() {
  _drawBack();
  _drawGames();
  _drawGui();
  _drawFade();
}

// ---- the scroll ----

void TMoreGames::moveAllLeft() {
  // At p = -1 every place above 0 is already drawn with the rest values of the place below it.
  // Moving pictures and addresses down by one and calling createTabs therefore causes no visible
  // jump. The row must not be empty, which holds because _prev requires a picture before it starts
  // a scroll.
  const size_t n = games.size();
  std::vector<TGameComPtr> moved;
  for (size_t i = 0; i < n; ++i) moved.push_back(std::make_shared<TGameCom>());
  moved[n - 1] = games[0];
  for (size_t i = 0; i + 1 < n; ++i) {
    moved[i]->img = games[i + 1]->img;
    moved[i]->url = games[i + 1]->url;
  }
  games = std::move(moved);
  createTabs();
}

void TMoreGames::moveAllRight() {
  const size_t n = games.size();
  std::vector<TGameComPtr> moved;
  for (size_t i = 0; i < n; ++i) moved.push_back(std::make_shared<TGameCom>());
  // The row is a ring: the last entry wraps round to place 0, and with 10 places entry 5 moves to
  // 6.
  moved[0] = games[n - 1];
  for (size_t i = 1; i < n; ++i) {
    moved[i]->img = games[i - 1]->img;
    moved[i]->url = games[i - 1]->url;
  }
  games = std::move(moved);
  createTabs();
}

// The exact comparison works because _updateGames sets p to dP itself on arrival. Clearing both
// values permits the next scroll.
void TMoreGames::check() {
  if (p == -1) moveAllLeft();
  if (p == 1) moveAllRight();
  dP = 0;
  p = 0;
}

void TMoreGames::_prev() {
  // Refused at the end of the games and while a scroll is under way, so the row moves one place at
  // a time.
  if (hasPicture(ind + 1) && p == 0) dP = -1;
}

void TMoreGames::_next() {
  if (hasPicture(ind - 1) && p == 0) dP = 1;
}

// ---- per frame ----

void TMoreGames::_updateGames() {
  if (p < dP) {
    p += kScrollStep * delta;
    // An overshoot from a large delta is cut to the target before check looks at it.
    if (p >= dP) {
      p = dP;
      check();
    }
  } else if (p > dP) {
    p -= kScrollStep * delta;
    if (p <= dP) {
      p = dP;
      check();
    }
  }
  // Chosen anew each frame, after the scroll, because a finished scroll replaces the objects in
  // the row.
  over = nullptr;
  plat::setScale(1, 1);
  if (!hasPicture(ind)) return;
  const auto& centre = games[static_cast<size_t>(ind)];
  const float sc = centre->s + getS(ind);
  const float w = static_cast<float>(plat::imageWidth(centre->img)) * sc;
  const float h = static_cast<float>(plat::imageHeight(centre->img)) * sc;
  // The rectangle follows the scaled size but stays at the rest position: a 400 px wide picture at
  // scale 1 spans x 10 to 410.
  if (mouse.inRect(static_cast<int>(centre->x - w / 2), static_cast<int>(_yy - h / 2),
                   static_cast<int>(w), static_cast<int>(h)))
    over = centre;
  if (over && mouse.leftPressed) {
    // A browser cannot come to the front over a full-screen game.
    if (options.fullScreen != 0) options.openWindowed();
    switch (plat::openURL(over->url)) {
      case plat::UrlOpened::Opened:
        break;
      case plat::UrlOpened::NotAWebAddress:
        plat::print("MORE GAMES : not a web address: " + over->url);
        break;
      case plat::UrlOpened::NoBrowser:
        plat::notify("No web browser could be opened to show " + over->url +
                     ". Open that address in a browser yourself.");
        break;
    }
    plat::flushMouse();
    mouse.clear();
  }
}

void TMoreGames::_updateGui() {
  if (Gui) Gui->update();
}

void TMoreGames::_updateFade() {}

void TMoreGames::update() {
  deltaUpdate();
  mouse.update();
  _updateGames();
  _updateGui();
  _updateFade();
}

void TMoreGames::prepare() {
  // With fade already at 1, _controls ends the screen in the same call in which dFade becomes 1.
  fade = 1;
  dFade = 0;
  plat::showMouse();
}

bool TMoreGames::frame() {
  return runFrame([this] { return _controls(); });
}

bool TMoreGames::_controls() {
  namespace key = plat::key;
  const std::string under = Gui ? utf8::upper(Gui->_over) : "";
  // The press is the mouse object's: its update has already taken the raw count.
  if (plat::keyHit(key::Escape) || (under == "EXIT" && mouse.leftPressed)) dFade = 1;
  // Held keys and buttons count, so the row goes on scrolling until _prev finds no further
  // picture.
  if (plat::keyDown(key::Left) || (under == "NEXT" && plat::mouseDown(1))) _prev();
  if (plat::keyDown(key::Right) || (under == "PREV" && plat::mouseDown(1))) _next();
  return !(dFade == 1 && fade == 1);
}

void TMoreGames::autoPlay(TAutoInput& input) { input.key(plat::key::Escape); }

// Every way out leads to the main menu; frame runs a single step with the same controls.
std::string TMoreGames::mainLoop() {
  runLoop([this] { prepare(); }, [this] { return _controls(); });
  return states::MAIN_MENU;
}
