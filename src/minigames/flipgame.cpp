/*
 * Runs a round of card picking from the deal to the fade-out. mainLoop prepares a fresh grid and
 * then runs frames until alpha is back at 0, and the result is whatever succeeded() says at that
 * point. Within a frame the cards step first, a click then spends a pick, and the loss is judged
 * last. The faces must be loaded before prepare(), because the grid is measured from face 0.
 */
#include "minigames/flipgame.h"

#include "cards/card.h"
#include "datafile/txtfile.h"
#include "effects/particle.h"
#include "gui/mouse.h"
#include "gui/textdraw.h"
#include "minigames/backdrop.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "screens/popup.h"
#include "shellbase/autoinput.h"
#include "shellbase/systemtick.h"

namespace {
constexpr int kGap = 10;  // after every column and every row
constexpr int kInfoWidth = 378;
}  // namespace

void TFlipCardGame::setupTexts(const std::string& path) {
  const auto file = loadTxtFile(path);
  txtWin = readTxtData(file, 1);
  txtLose = readTxtData(file, 2);
  txtLiczba = readTxtData(file, 3);
  txtInfo = readTxtData(file, 4);
  font = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 20, true);
  font2 = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 24, true);
}

// A file's place in `files` becomes the face number that a card's `t` refers to, so the order
// matters. The images are mid-handled because cards draw them at their centre.
void TFlipCardGame::setupFaces(const std::string& dir, const std::vector<std::string>& files) {
  img.clear();
  for (const std::string& file : files) {
    img.push_back(loadImage2(dir + file));
    plat::midHandleImage(img.back());
  }
}

plat::ImagePtr TFlipCardGame::face(int t) const {
  return t >= 0 && t < static_cast<int>(img.size()) ? img[static_cast<size_t>(t)] : nullptr;
}

// The pointers are borrowed from `pole` and must not be kept across a new _preparePole(), which
// drops the old cards.
std::vector<TFlipCard*> TFlipCardGame::cards() const {
  std::vector<TFlipCard*> out;
  for (const auto& row : pole)
    for (const auto& card : row) out.push_back(card.get());
  return out;
}

// ---- preparation ----

void TFlipCardGame::prepare() {
  _prepareSettings();
  _preparePole();
  _prepareBall();
  // Comes last, so that the game's own deal can leave out the ball's card, already marked with t =
  // 1.
  _prepareRandomPoints();
}

void TFlipCardGame::_prepareSettings() {
  rows = 2;
  cols = 5;
  liczba = picks();
  const int W = plat::imageWidth(face(0)), H = plat::imageHeight(face(0));
  // With faces 80 wide, fW is 5 * 80 + 5 * 10 = 450 and posX 287; the last card ends at 727, so
  // the visible cards sit 5 pixels left of centre.
  fW = cols * W + cols * kGap;
  fH = rows * H + rows * kGap;
  // Centred with the trailing gaps, 40 pixels below the middle.
  posX = 512 - fW / 2;
  posY = 384 - fH / 2 + 40;
  _exit = 0;
  foundBall = 0;
  over = nullptr;
  alpha = 0;
  dAlpha = 1;
  rev = TCard::reversImg[0];
}

void TFlipCardGame::_preparePole() {
  const int W = plat::imageWidth(face(0)), H = plat::imageHeight(face(0));
  pole.assign(static_cast<size_t>(rows), {});
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) {
      auto card = std::make_shared<TFlipCard>(*this);
      card->x = static_cast<float>(posX + j * W + j * kGap);
      card->y = static_cast<float>(posY + i * H + i * kGap);
      card->countDims();
      pole[static_cast<size_t>(i)].push_back(card);
    }
}

std::vector<TFlipCard*> TFlipCardGame::cardsBesideTheBall() const {
  std::vector<TFlipCard*> rest;
  for (TFlipCard* card : cards())
    if (card->t != 1) rest.push_back(card);
  return rest;
}

TFlipCard* TFlipCardGame::drawCard(std::vector<TFlipCard*>& rest) {
  // The draw from 1 to size, less 1, gives an index from 0 to size - 1; an empty `rest` would have
  // no valid index.
  const auto r = static_cast<size_t>(plat::rand(1, static_cast<int>(rest.size())) - 1);
  TFlipCard* card = rest[r];
  rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(r));
  return card;
}

void TFlipCardGame::_prepareBall() {
  const auto all = cards();
  if (all.empty()) return;
  all[static_cast<size_t>(plat::rand(1, static_cast<int>(all.size())) - 1)]->t = 1;
}

// ---- the frame ----

void TFlipCardGame::update() {
  _updateSystem();
  _updateCards();
  _updateAlpha();
  // Follows _updateCards, so a last card landing in this frame has already reported through
  // cardLanded before a loss is considered.
  _updateGame();
  _updateParticles(nullptr);
}

void TFlipCardGame::_updateCards() {
  // Cleared each frame, so a card that has started turning or lost the mouse does not stay
  // highlighted.
  over = nullptr;
  for (TFlipCard* card : cards())
    if (card->update()) over = card;
  // The game stops taking picks once it is decided or the picks are spent;
  // cards already turning still land.
  if (succeeded() || liczba == 0) over = nullptr;
  if (over && mouse.leftPressed) clickCard(*over);
}

void TFlipCardGame::_updateGame() {
  for (TFlipCard* card : cards())
    if (!card->settled()) return;
  // dAlpha is 1 only until the outcome is shown, so the pop-up opens once.
  if (liczba == 0 && !succeeded() && dAlpha == 1) lose();
}

// The pick is spent at the click, before the card has turned.
void TFlipCardGame::clickCard(TFlipCard& card) {
  if (liczba == 0) return;
  card.state = FlipState::Show;
  --liczba;
}

void TFlipCardGame::win() {
  popUp(txtWin, this);
  dAlpha = 0;
}

void TFlipCardGame::lose() {
  popUp(txtLose, this);
  dAlpha = 0;
}

void TFlipCardGame::givePoints(int x, int y) {
  // Angles 1, 4, ... 358 give 120 sparks evenly spaced, with none doubled where the circle closes.
  for (int angle = 1; angle <= 360; angle += 3) {
    TRGB rgb;
    if (plat::rand(0, 1) == 0) {
      rgb = createRGB(plat::rand(200, 255), plat::rand(0, 25), plat::rand(0, 25));
    } else {
      // One value serves both red and green, which keeps the spark yellow at any brightness.
      const int yellow = plat::rand(200, 255);
      rgb = createRGB(yellow, yellow, plat::rand(0, 25));
    }
    createStraightParticle_1(3, static_cast<float>(x), static_cast<float>(y),
                             static_cast<float>(angle), 80, rgb, plat::rand(700, 800));
  }
}

// ---- drawing ----

void TFlipCardGame::draw() {
  _drawBack();
  _drawInfo();
  _drawCards();
  _drawParticles(nullptr);
}

void TFlipCardGame::_drawBack() { drawMiniGameBack(nullptr, alpha); }

void TFlipCardGame::_drawInfo() {
  // Runs `text` twice: a faint black copy one pixel right and down, then the white one over it.
  // Both alphas are scaled by the screen's, so the text fades with it.
  const auto shadowed = [this](const std::function<void(int)>& text) {
    plat::setColor(0, 0, 0);
    plat::setAlpha(0.3f * alpha);
    text(1);
    plat::setColor(255, 255, 255);
    plat::setAlpha(alpha);
    text(0);
  };
  plat::setImageFont(font);
  plat::setScale(1, 1);
  shadowed([this](int d) {
    drawSpecText(txtInfo, 320 + d, 215 + d, kInfoWidth, "CENTER", -1, font, 1);
  });
  plat::setImageFont(font2);
  const std::string line = txtLiczba + std::to_string(liczba);
  const int x = 512 - plat::textWidth(line) / 2;
  shadowed(
      [&](int d) { plat::drawText(line, static_cast<float>(x + d), static_cast<float>(290 + d)); });
}

void TFlipCardGame::_drawCards() {
  for (TFlipCard* card : cards()) card->draw();
}

// ---- the loop ----

int TFlipCardGame::mainLoop() {
  runLoop([this] { prepare(); },
          [this] {
            // A new round also starts at alpha 0, but with dAlpha 1, so only a finished fade-out
            // ends the loop.
            if (alpha == 0 && dAlpha == 0) _exit = 1;
            return !_exit;
          });
  return succeeded() ? 1 : 0;
}

// Turns the cards the game wants (or, told to lose, only the others), one
// pick at a time, each once the one before has landed; the pop-up that
// follows answers for itself.
void TFlipCardGame::autoPlay(TAutoInput& input) {
  if (dAlpha != 1 || liczba == 0 || succeeded()) return input.wait(5);
  for (TFlipCard* card : cards())
    if (!card->settled()) return input.wait(5);
  std::vector<TFlipCard*> choice;
  // Comparing with `losing` flips the choice: wanted cards normally, the others when told to lose.
  for (TFlipCard* card : cards())
    if (card->idle() && wanted(*card) != input.losing) choice.push_back(card);
  // With no card of the right kind left, any idle one will do, so the round still goes on.
  if (choice.empty())
    for (TFlipCard* card : cards())
      if (card->idle()) choice.push_back(card);
  if (choice.empty()) return input.wait(5);
  // Repeatable for a given seed: seed 7 with 3 picks left and 4 choices takes index 10 % 4 = 2.
  const TFlipCard* card = choice[(input.seed + static_cast<unsigned>(liczba)) % choice.size()];
  input.click(static_cast<int>(card->xC), static_cast<int>(card->yC), 3);
}
