#include "editor/editor.h"

#include <algorithm>
#include <cmath>

#include "cards/tablehelpers.h"
#include "datafile/delta.h"
#include "datafile/listutil.h"
#include "gui/mouse.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "shellbase/states.h"
#include "shellbase/systemtick.h"
#include "table/maingame.h"

TEditor editor;

namespace {

namespace key = plat::key;

constexpr int kGrid = 11;            // grid snap step, px
constexpr int kLineCards = 10;       // sub-cards of a freshly drawn line
constexpr size_t kMaxReserves = 3;   // the reserves the editor gives a level
constexpr float kWheelDegrees = 15;  // one wheel step turns this far
constexpr int kIconOffset = 50;      // minus and plus icons, left and right of the handle
constexpr float kLineStartPx = 10;   // a hold must move this far ...
constexpr int kLineStartMs = 200;    // ... and last this long to start a line

// Table cards the level still has room for: a level is made with no more than
// the game reads back whole, in play too.
int roomForCards(const TLevel& level) {
  return kLevelCardsMade - static_cast<int>(level.cards.size());
}

using tablehelp::trunc;

bool hit(int k) { return plat::keyHit(k) != 0; }

bool placedById(const TCardPtr& c) {
  return c->cd && (c->cd->id == cardid::padlock || c->cd->id == cardid::key);
}

}  // namespace

TEditor::TEditor() { id = states::EDITOR; }

void TEditor::setup() {
  panel = plat::loadImage("gfx/gui/editor/panel.png");
  Gui = loadGui("gfx/gui/editor/editor.gui");
  deckPanel = plat::loadImage("gfx/gui/editor/deck_img.png");
  guiImg[0] = plat::loadImage("gfx/gui/editor/move_point.png");
  guiImg[1] = plat::loadImage("gfx/gui/editor/move_point_minus.png");
  guiImg[2] = plat::loadImage("gfx/gui/editor/move_point_plus.png");
  plat::midHandleImage(deckPanel);
  for (const auto& img : guiImg) plat::midHandleImage(img);
  // The info line needs a font of its own: the screen before may have left none.
  infoFont = plat::loadImageFont("gfx/fonts/terminal.ttf", 11, false);
}

// ---- positions and the curve ----

float TEditor::cardPositionX(float v) const {
  return toGrid == 1 ? static_cast<float>(trunc(v / kGrid) * kGrid) : v;
}

float TEditor::cardPositionY(float v) const { return cardPositionX(v); }

TDim TEditor::countBRDim(const TDim& a, const TDim& b, float px, float py, float t) const {
  if (t > 1) t = 1;
  const float x = a.x + 2 * t * (px - a.x) + t * t * (a.x - 2 * px + b.x);
  const float y = a.y + 2 * t * (py - a.y) + t * t * (a.y - 2 * py + b.y);
  return createSimpleDim(trunc(x), trunc(y));
}

TDim TEditor::countMiddlePoint(const TDim& a, const TDim& b) const {
  return createSimpleDim(trunc(a.x + (b.x - a.x) / 2), trunc(a.y + (b.y - a.y) / 2));
}

TDim TEditor::countMiddlePointShort(const TDim& a, const TDim& b, const TDim& control) const {
  return countBRDim(a, b, control.x, control.y, 0.5f);
}

float TEditor::countMove() const {
  if (!point[0]) return 0;
  const float dx = point[0]->x - static_cast<float>(mouse.x);
  const float dy = point[0]->y - static_cast<float>(mouse.y);
  return std::sqrt(dx * dx + dy * dy);
}

// The cards of a line sit at equal steps of the curve's parameter, the last
// one a step short of the end point.
void TEditor::countCardsLine(const TCardPtr& card, const TDim& a, const TDim& b, float px, float py,
                             float n) {
  if (!card || n <= 0) return;
  const float step = 1 / n;
  const TDim start = countBRDim(a, b, px, py, 0);
  card->dim.x = start.x;
  card->dim.y = start.y;
  float t = 0;
  for (const auto& sub : card->subCards) {
    if (!sub) continue;
    t += step;
    const TDim at = countBRDim(a, b, px, py, t);
    sub->dim.x = at.x;
    sub->dim.y = at.y;
  }
}

// ---- the loop ----

void TEditor::prepare() {
  alpha = dAlpha = 1;
  fade = 1;
  dFade = 0;
  newLevel();
  state.clear();
}

std::string TEditor::mainLoop() {
  runLoop([this] { prepare(); }, [this] { return _controls() && !(fade == 1 && dFade == 1); });
  return wynik;
}

bool TEditor::_controls() {
  if (mouse.leftPressed && plusOver == 1) card_plus();
  if (mouse.leftPressed && minusOver == 1) card_minus();
  if (hit(key::Left)) prevBack();
  if (hit(key::Right)) nextBack();
  if (mouse.rightPressed) removeCard();
  if (hit('G')) toGrid = 1 - toGrid;
  const bool gui = Gui != nullptr;
  if ((gui && Gui->clickedItem("new")) || hit('N')) newLevel();
  if ((gui && Gui->clickedItem("load")) || hit('L')) loadLvl();
  if ((gui && Gui->clickedItem("save")) || hit('S')) saveLevel();
  if (gui && Gui->clickedItem("exit")) {
    dFade = 1;
    wynik = states::MAIN_MENU;
  }
  if (hit(key::Escape)) {
    wynik = states::MAIN_MENU;
    return false;
  }
  if (hit(key::Space) && !over) addRezerwa();
  if (hit('K')) addKlodka();
  if (hit('M')) addKlucz();
  if (hit(key::NumAdd)) spotPlus();
  if (hit(key::NumSubtract)) spotMinus();
  for (int n = 1; n <= 4; ++n)
    if (hit('0' + n)) level->setBackground(n);
  if (hit('T')) testLevel();
  return true;
}

void TEditor::update() {
  _updateSystem();
  keepPointerOnScreen();
  _updateGui();
  _updateDeck();
  _updateRezerwa();
  _updateEditGui();
  _updateCardPut();
  _updateEdited();
  _updateOver();
  _updateAlpha();
  _updateFade();
}

// While a button is held the window goes on reporting the pointer past its
// edges, and after a release out there that position stays. The editor takes
// the pointer at the screen's pixel nearest it, so nothing it places, nor a
// line's end or its bend, lies where the pointer cannot show it, and a saved
// level keeps every card where a click can reach it in play.
void TEditor::keepPointerOnScreen() {
  mouse.x = std::clamp(mouse.x, 0, trunc(plat::virtualResolutionWidth()) - 1);
  mouse.y = std::clamp(mouse.y, 0, trunc(plat::virtualResolutionHeight()) - 1);
}

int TEditor::GuiOver() {
  if (pointHolded || pointOver || plusOver || minusOver) return 1;
  if (Gui && !Gui->_over.empty()) return 1;
  if (deckOver || deckHolded) return 1;
  if (rezerwaOver || rezerwaHolded) return 1;
  return 0;
}

// ---- per frame ----

void TEditor::_updateDeck() {
  const int w = plat::imageWidth(deckPanel), h = plat::imageHeight(deckPanel);
  const float lastX = level->spot.empty() ? static_cast<float>(level->deckX) : level->spot.back().x;
  deckOver =
      mouse.inRect(level->deckX - w / 2, level->deckY - h / 2,
                   trunc(lastX + static_cast<float>(w) - static_cast<float>(level->deckX)), h);
  if (deckOver && mouse.leftHolded && !deckHolded) {
    deckHolded = 1;
    ax = mouse.x - level->deckX;
    ay = mouse.y - level->deckY;
  }
  if (!mouse.leftHolded) deckHolded = 0;
  if (mouse.leftHolded && deckHolded) {
    level->deckX = mouse.x - ax;
    level->deckY = mouse.y - ay;
    keepDeckReachable();
    level->countSpots();
  }
}

void TEditor::_updateRezerwa() {
  rezerwaOver = nullptr;
  for (const auto& c : level->listaRezerwowych)
    if (c->update()) rezerwaOver = c;
  if (mouse.leftHolded && !rezerwaHolded && rezerwaOver) {
    rezerwaHolded = rezerwaOver;
    ax = trunc(static_cast<float>(mouse.x) - rezerwaOver->dim.x);
    ay = trunc(static_cast<float>(mouse.y) - rezerwaOver->dim.y);
  }
  if (!mouse.leftHolded) rezerwaHolded = nullptr;
  if (mouse.leftHolded && rezerwaHolded) {
    rezerwaHolded->dim.x = static_cast<float>(mouse.x - ax);
    rezerwaHolded->dim.y = static_cast<float>(mouse.y - ay);
    keepReserveReachable(*rezerwaHolded);
  }
  if (rezerwaOver && plat::mouseZ() != 0) {
    rezerwaOver->rotate(trunc(static_cast<float>(plat::mouseZ()) * kWheelDegrees));
    plat::flushMouse();
  }
}

void TEditor::_updateEditGui() {
  if (!point[1]) point[3].reset();
  pointOver = minusOver = plusOver = 0;
  if (!point[1] || holded != 0 || !point[0] || !point[2]) return;
  point[3] = countMiddlePointShort(*point[0], *point[2], *point[1]);
  if (!mouse.leftHolded) {
    if (pointHolded) checkCards();
    pointHolded = 0;
  }
  const int w = plat::imageWidth(guiImg[0]), h = plat::imageHeight(guiImg[0]);
  const int mx = trunc(point[3]->x), my = trunc(point[3]->y);
  minusOver = mouse.inRect(mx - kIconOffset - w / 2, my - h / 2, w, h) ? 1 : 0;
  plusOver = mouse.inRect(mx + kIconOffset - w / 2, my - h / 2, w, h) ? 1 : 0;
  pointOver = pointHolded ? 1 : (mouse.inRect(mx - w / 2, my - h / 2, w, h) ? 1 : 0);
  if (pointOver && mouse.leftHolded) pointHolded = 1;
  if (pointHolded)
    point[1] = createSimpleDim(trunc(cardPositionX(static_cast<float>(mouse.x))),
                               trunc(cardPositionY(static_cast<float>(mouse.y))));
}

void TEditor::_updateCardPut() {
  if (GuiOver()) return;
  if (mouse.leftPressed) {
    if (!edited || !edited->manyCards()) {
      edited = addCard(trunc(cardPositionX(static_cast<float>(mouse.x))),
                       trunc(cardPositionY(static_cast<float>(mouse.y))));
    } else {
      // A press beside a line under edit finishes it and places nothing.
      edited = nullptr;
      point[0].reset();
      point[1].reset();
      point[2].reset();
    }
  }
  _updateHolded();
}

void TEditor::_updateHolded() {
  if (GuiOver() || (!edited && holded == 0)) return;
  _holded_first();
  _holded_still();
  _holded_released();
}

void TEditor::_holded_first() {
  if (!edited || !mouse.leftHolded || holded != 0) return;
  if (countMove() > kLineStartPx && mouse.getHoldedTime() > kLineStartMs) {
    edited->side = 0;
    holded = 1;
    addCardsLine();
  }
}

void TEditor::_holded_still() {
  if (!mouse.leftHolded || holded != 1 || !point[0]) return;
  point[2] = createSimpleDim(trunc(cardPositionX(static_cast<float>(mouse.x))),
                             trunc(cardPositionY(static_cast<float>(mouse.y))));
  point[1] = countMiddlePoint(*point[0], *point[2]);
}

void TEditor::_holded_released() {
  if (holded != 1 || mouse.leftHolded || !edited) return;
  holded = 0;
  saveLevelState(edited->getStateString());
  checkCards();
}

void TEditor::_updateEdited() {
  if (!edited || !edited->manyCards() || !point[0] || !point[1] || !point[2]) return;
  edited->dim = *point[0];
  edited->lastDim = point[2];
  edited->point = point[1];
  countCardsLine(edited, *point[0], *point[2], point[1]->x, point[1]->y,
                 static_cast<float>(edited->countCards()));
}

void TEditor::turnWithWheel(float& angle) {
  if (plat::mouseZ() == 0) return;
  angle += static_cast<float>(plat::mouseZ()) * kWheelDegrees;
  plat::flushMouse();
}

void TEditor::_updateOver() {
  over = nullptr;
  for (const auto& c : level->cards)
    if (c->updateEDITOR()) over = c;
  for (const auto& c : level->cards) {
    c->dOverA = c == over ? 1.0f : 0.0f;
    c->updateEDITOR_OVER();
  }
  if (!over) {
    turnWithWheel(mouseRot);
    return;
  }
  // Kept while the pointer is over no card: a right press there removes the
  // card hovered last.
  overCard = over;
  if (auto head = over->_parent.lock()) {
    over = head;
    if (plat::mouseZ() != 0) {
      head->rotate(trunc(static_cast<float>(plat::mouseZ()) * kWheelDegrees));
      plat::flushMouse();
      checkCards();
    }
  } else {
    turnWithWheel(mouseRot);
  }
  if (hit('K')) {
    plat::flushKeys();
    over->spec = 1 - over->spec;
  }
  if (hit('J')) {
    plat::flushKeys();
    over->setCardData(getCardDataByID(cardid::event));
  }
}

// ---- drawing ----

void TEditor::draw() {
  _drawBack();
  _drawMask();
  _drawLevel();
  _drawOver();
  _drawDeckPanel();
  _drawInfo();
  _drawGamePanels();
  _drawGui();
  _drawFade();
}

void TEditor::_drawBack() {
  plat::setColor(255, 255, 255);
  plat::setAlpha(alpha);
  plat::setBlend(plat::Blend::Alpha);
  plat::setScale(1, 1);
  plat::setRotation(0);
  level->drawBack();
}

void TEditor::_drawMask() {
  plat::setColor(0, 0, 0);
  plat::setBlend(plat::Blend::Alpha);
  plat::setAlpha(0.6f);
  if (mainGame.mask) plat::drawImage(mainGame.mask, 0, 0);
  plat::setColor(255, 255, 255);
  plat::setAlpha(1);
}

void TEditor::_drawLevel() {
  level->drawCards();
  level->drawRezerwa();
}

void TEditor::_drawOver() {
  if (point[3]) {
    plat::setRotation(0);
    plat::setScale(1, 1);
    plat::setAlpha(1);
    plat::setColor(255, 255, 255);
    plat::drawImage(guiImg[0], point[3]->x, point[3]->y);
    plat::drawImage(guiImg[1], point[3]->x - kIconOffset, point[3]->y);
    plat::drawImage(guiImg[2], point[3]->x + kIconOffset, point[3]->y);
  }
  if (GuiOver() == 0 && TCard::ramka) {
    plat::setScale(1, 1);
    plat::setAlpha(1);
    plat::setBlend(plat::Blend::Alpha);
    plat::setColor(0, 0, 0);
    plat::setRotation(mouseRot);
    plat::drawImage(TCard::ramka, cardPositionX(static_cast<float>(mouse.x)),
                    cardPositionY(static_cast<float>(mouse.y)));
    plat::setColor(255, 255, 255);
    plat::setRotation(0);
  }
}

void TEditor::_drawDeckPanel() {
  plat::setAlpha(1);
  plat::setRotation(0);
  plat::setScale(1, 1);
  plat::setColor(255, 255, 255);
  plat::drawImage(deckPanel, static_cast<float>(level->deckX), static_cast<float>(level->deckY));
  for (const auto& s : level->spot) plat::drawImage(deckPanel, s.x, s.y);
}

void TEditor::_drawInfo() {
  plat::setScale(1, 1);
  plat::setColor(255, 255, 255);
  plat::setRotation(0);
  if (infoFont) plat::setImageFont(infoFont);
  plat::drawText("CARDS : " + std::to_string(level->cards.size()) +
                     "  DECK : " + std::to_string(level->deck.size()),
                 10, 10);
  plat::drawText("MOUSE XY: " + std::to_string(mouse.x) + ", " + std::to_string(mouse.y) +
                     "  ODLEGLOSC KRAWEDZ EKRANU : " + std::to_string(1024 - mouse.x) + ", " +
                     std::to_string(768 - mouse.y),
                 400, 10);
  plat::drawImage(panel, 112, 700);
  plat::drawText("URL : " + fileUrl, 300, 20);
}

void TEditor::_drawGamePanels() { mainGame._drawOnEditor(); }

// ---- level operations ----

TCardPtr TEditor::newCard(const TCardDataPtr& definition, int x, int y) {
  auto c = std::make_shared<TCard>();
  c->dim = createSimpleDim(x, y);
  c->rot = mouseRot;
  c->level = level;
  c->revers = TCard::reversImg[0];
  c->cd = definition;
  return c;
}

TCardPtr TEditor::addCard(int x, int y) {
  if (roomForCards(*level) <= 0) return nullptr;
  auto c = newCard(getCardFromDeck(), x, y);
  point[0] = createSimpleDim(x, y);
  point[1].reset();
  level->addCard(c);
  saveLevelState("ADDCARD|" + c->getStateString());
  checkCards();
  return c;
}

void TEditor::addCardsLine() {
  if (!edited) return;
  const TDim at = createSimpleDim(trunc(edited->dim.x), trunc(edited->dim.y));
  edited->point = at;
  point[1] = point[0] = point[2] = at;
  for (int i = 0; i < kLineCards && roomForCards(*level) > 0; ++i) {
    auto c = newCard(getCardFromDeck(), trunc(edited->dim.x), trunc(edited->dim.y));
    c->_parent = edited;
    level->addCard(c);
    edited->subCards.push_back(c);
  }
}

void TEditor::card_plus() {
  if (!edited || !edited->lastDim || !edited->point || roomForCards(*level) <= 0) return;
  auto c = newCard(getCardFromDeck(), 0, 0);
  c->rot = 0;  // a card added to a line does not take the line's angle
  c->_parent = edited;
  edited->subCards.push_back(c);
  level->addCard(c);
  countCardsLine(edited, edited->dim, *edited->lastDim, edited->point->x, edited->point->y,
                 static_cast<float>(edited->countCards()));
  saveLevelState("CARDPLUS|" + edited->getStateString());
  checkCards();
}

void TEditor::card_minus() {
  if (!edited) return;
  auto c = edited->removeLastSubCard();
  if (!c) return;
  removeFromLevel(c, true);
  saveLevelState("CARDMINUS|" + edited->getStateString());
  checkCards();
}

void TEditor::removeFromLevel(const TCardPtr& card, bool toDeck) {
  // The deck has its limit as the table has: a card past it is not kept (the
  // deck refills itself with every ordinary card once it runs out).
  if (removeFirst(level->cards, card) && toDeck && card->cd &&
      static_cast<int>(level->deck.size()) < kLevelCardsMade)
    level->deck.push_back(card->cd);
}

void TEditor::addKlodka() { addByKey(cardid::padlock); }

void TEditor::addKlucz() { addByKey(cardid::key); }

void TEditor::addByKey(int cardId) {
  if (roomForCards(*level) <= 0) return;
  auto c = newCard(getCardDataByID(cardId), trunc(cardPositionX(static_cast<float>(mouse.x))),
                   trunc(cardPositionY(static_cast<float>(mouse.y))));
  c->side = 1;
  level->addCard(c);
  checkCards();
}

void TEditor::addRezerwa() {
  // Only a level the editor builds stops at three: one loaded with more
  // still takes further ones.
  if (level->listaRezerwowych.size() == kMaxReserves) return;
  auto c = newCard(getCardDataByID(cardid::substitute),
                   trunc(cardPositionX(static_cast<float>(mouse.x))),
                   trunc(cardPositionY(static_cast<float>(mouse.y))));
  c->side = 1;
  level->listaRezerwowych.push_back(c);
}

// A reserve is played upright (a level file keeps no turn for it), so a
// turned one dragged to an edge could show the editor a corner that the
// upright card in play leaves off the screen, where no click finds it. It
// comes in, a pixel at a time, until its upright card covers the screen's
// pixel nearest its centre: the nearest one it can cover at all.
bool TEditor::reserveReachable(const TCard& card) {
  if (!card.revers || !collidePoint) return true;
  const int x = trunc(card.dim.x), y = trunc(card.dim.y);
  const int nearX = std::clamp(x, 0, trunc(plat::virtualResolutionWidth()) - 1);
  const int nearY = std::clamp(y, 0, trunc(plat::virtualResolutionHeight()) - 1);
  plat::resetCollisions(0);
  plat::setScale(1, 1);
  plat::setRotation(0);
  plat::collideImage(card.revers, static_cast<float>(x), static_cast<float>(y), 0, 0, 1, &card);
  bool hit = false;
  plat::collideImage(collidePoint, static_cast<float>(nearX), static_cast<float>(nearY), 0, 1, 0,
                     nullptr, &hit);
  return hit;
}

void TEditor::keepReserveReachable(TCard& card) const {
  const float right = static_cast<float>(plat::virtualResolutionWidth() - 1);
  const float bottom = static_cast<float>(plat::virtualResolutionHeight() - 1);
  const auto toward = [](float v, float high) { return v < 0 ? 1.0f : (v > high ? -1.0f : 0.0f); };
  while (!reserveReachable(card)) {
    const float dx = toward(card.dim.x, right), dy = toward(card.dim.y, bottom);
    if (dx == 0 && dy == 0) return;
    card.dim.x += dx;
    card.dim.y += dy;
  }
}

// The table's deck piles its backs leftwards from the deck position, up to a
// back's width for a large deck, and a press finds only its top back: with
// the deck further left than half a back, the top back of a full deck would
// lie wholly past the left edge in play, and the deck could not be dealt
// from. (The level reader keeps the help-deck spots on the table, and the
// deck with them on the other edges.)
void TEditor::keepDeckReachable() {
  const int halfBack = plat::imageWidth(TCard::reversImg[0]) / 2;
  level->deckX = std::max(level->deckX, halfBack);
}

void TEditor::removeRezerwa() {
  removeFirst(level->listaRezerwowych, rezerwaOver);
  if (rezerwaHolded == rezerwaOver) rezerwaHolded = nullptr;
  rezerwaOver = nullptr;
}

// Removes the card under the pointer, keeping the lines consistent: a
// sub-card leaves its head's list, and a removed head hands its line to its
// first sub-card, which becomes the new head.
void TEditor::removeCard() {
  if (rezerwaOver) {
    removeRezerwa();
    return;
  }
  const TCardPtr card = overCard;
  if (!card) return;
  if (auto head = card->_parent.lock()) removeFirst(head->subCards, card);
  card->_parent.reset();
  if (!card->subCards.empty()) {
    const TCardPtr first = card->subCards.front();
    first->_parent.reset();
    first->giveSubCards(card->subCards);
    for (const auto& sub : first->subCards) sub->_parent = first;
    card->subCards.clear();
  }
  if (card == edited) {
    // The line's curve belonged to the removed head: its edit ends.
    edited = nullptr;
    for (auto& at : point) at.reset();
  }
  removeFromLevel(card, !placedById(card));
  over = overCard = nullptr;
  checkCards();
}

void TEditor::checkCards() { level->checkCards(1); }

TCardDataPtr TEditor::getCardFromDeck() { return level->getCardFromDeck(); }

void TEditor::spotPlus() {
  if (level->spots < 4) ++level->spots;
  level->countSpots();
}

void TEditor::spotMinus() {
  if (level->spots > 2) --level->spots;
  level->countSpots();
}

void TEditor::prevBack() {
  if (level->backGround) level->setBackground(level->backGround->id - 1);
}

void TEditor::nextBack() {
  if (level->backGround) level->setBackground(level->backGround->id + 1);
}

int TEditor::saveLevelState(const std::string&) { return 0; }

void TEditor::resetEditState() {
  edited = over = overCard = nullptr;
  rezerwaOver = rezerwaHolded = nullptr;
  for (auto& at : point) at.reset();
  holded = pointHolded = pointOver = plusOver = minusOver = 0;
  deckOver = deckHolded = 0;
}
