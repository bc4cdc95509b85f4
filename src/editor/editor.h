#pragma once

#include <array>
#include <optional>
#include <string>

#include "cards/card.h"
#include "gui/dim.h"
#include "levels/level.h"
#include "platform/image.h"
#include "platform/imagefont.h"
#include "shellbase/ekran.h"

// The level editor: a developer screen that lays out one level the way the
// card table shows it and writes it to a level file. The left button places
// cards and, held and dragged, draws a line of cards along a curve whose
// middle handle bends it and whose plus and minus icons change its length;
// the deck with its help-deck spots and the reserve cards are dragged; the
// wheel turns the placement frame, a line or a reserve card; keys toggle the
// grid, the wild and event marks, add padlock, key and substitute cards, set
// the spots and the background, and new, load, save and test-play the level.
class TEditor : public TEkran {
 public:
  TEditor();

  void setup() override;
  void draw() override;
  void update() override;

  // ---- positions ----
  // The grid snap: multiples of 11 px while `toGrid` is on.
  float cardPositionX(float v) const;
  float cardPositionY(float v) const;

  // ---- drawing ----
  void _drawBack();
  void _drawMask();
  void _drawLevel();
  void _drawOver();
  void _drawInfo();
  void _drawDeckPanel();
  void _drawGamePanels();

  // ---- the left button, the deck, the reserves and the line icons ----
  void _holded_first();
  void _holded_still();
  void _holded_released();
  void _updateDeck();
  void _updateHolded();
  void _updateCardPut();
  void _updateEdited();
  void _updateEditGui();
  void _updateOver();
  void _updateRezerwa();
  // The pointer as the editor uses it: on the screen, however far past an
  // edge the window reports it.
  void keepPointerOnScreen();
  // 1 while the pointer is on something other than the free table (the GUI,
  // the deck, a reserve card, a line icon) or drags it.
  int GuiOver();

  // ---- the curve of a card line ----
  float countMove() const;
  void countCardsLine(const TCardPtr& card, const TDim& a, const TDim& b, float px, float py,
                      float n);
  TDim countMiddlePoint(const TDim& a, const TDim& b) const;
  TDim countMiddlePointShort(const TDim& a, const TDim& b, const TDim& control) const;
  TDim countBRDim(const TDim& a, const TDim& b, float px, float py, float t) const;

  // ---- the loop ----
  void prepare();
  std::string mainLoop();
  // The control checks made after each frame; false when Escape ends the loop.
  bool _controls();

  // ---- level operations ----
  void testLevel();
  void prevBack();
  void nextBack();
  void spotPlus();
  void spotMinus();
  void removeRezerwa();
  // Whether a click can find the reserve card in play, where it lies
  // upright; moves it in until one can.
  static bool reserveReachable(const TCard& card);
  void keepReserveReachable(TCard& card) const;
  // Keeps the deck's top back where a click can find it in play.
  void keepDeckReachable();
  void removeCard();
  void addKlodka();
  void addKlucz();
  void addRezerwa();
  void addCardsLine();
  TCardPtr addCard(int x, int y);
  void card_plus();
  void card_minus();
  void checkCards();
  TCardDataPtr getCardFromDeck();
  void newLevel();
  void saveLevel();
  void loadLvl();
  // The history hook: keeps nothing.
  int saveLevelState(const std::string& text);
  // Forgets the card line under edit, the hover and the drags: they belong
  // to the level being replaced.
  void resetEditState();

  // The folder the file dialogs open in: the working folder's data/levels/.
  static std::string levelsFolder();
  // Where the test run writes the level it plays: the per-user folder.
  static std::string testLevelPath();

  plat::ImagePtr panel;
  plat::ImagePtr deckPanel;
  TLevelPtr level;
  TCardPtr edited;
  TCardPtr over;
  TCardPtr overCard;
  int deckOver = 0;
  int deckHolded = 0;
  int ax = 0;
  int ay = 0;
  TCardPtr rezerwaOver;
  TCardPtr rezerwaHolded;
  std::string fileUrl;
  std::string state;
  std::array<plat::ImagePtr, 3> guiImg;
  int pointHolded = 0;
  int pointOver = 0;
  int plusOver = 0;
  int minusOver = 0;
  float mouseRot = 0;
  int toGrid = 0;
  std::array<std::optional<TDim>, 4> point;
  int holded = 0;
  plat::ImageFontPtr infoFont;

 private:
  void addByKey(int cardId);
  TCardPtr newCard(const TCardDataPtr& definition, int x, int y);
  void removeFromLevel(const TCardPtr& card, bool toDeck);
  void turnWithWheel(float& angle);
};

extern TEditor editor;
