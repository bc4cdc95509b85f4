#pragma once

#include <array>
#include <optional>
#include <string>

#include "cards/card.h"
#include "gui/dim.h"
#include "levels/level.h"
#include "platform/image.h"
#include "platform/imagefont.h"
#include "shell/base/ekran.h"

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
  virtual float cardPositionX(float v) const;
  virtual float cardPositionY(float v) const;

  // ---- drawing ----
  virtual void _drawBack();
  virtual void _drawMask();
  virtual void _drawLevel();
  virtual void _drawOver();
  virtual void _drawInfo();
  virtual void _drawDeckPanel();
  virtual void _drawGamePanels();

  // ---- the left button, the deck, the reserves and the line icons ----
  virtual void _holded_first();
  virtual void _holded_still();
  virtual void _holded_released();
  virtual void _updateDeck();
  virtual void _updateHolded();
  virtual void _updateCardPut();
  virtual void _updateEdited();
  virtual void _updateEditGui();
  virtual void _updateOver();
  virtual void _updateRezerwa();
  // 1 while the pointer is on something other than the free table (the GUI,
  // the deck, a reserve card, a line icon) or drags it.
  virtual int GuiOver();

  // ---- the curve of a card line ----
  virtual float countMove() const;
  virtual void countCardsLine(const TCardPtr& card, const TDim& a, const TDim& b, float px,
                              float py, float n);
  virtual TDim countMiddlePoint(const TDim& a, const TDim& b) const;
  virtual TDim countMiddlePointShort(const TDim& a, const TDim& b, const TDim& control) const;
  virtual TDim countBRDim(const TDim& a, const TDim& b, float px, float py, float t) const;

  // ---- the loop ----
  virtual void prepare();
  virtual std::string mainLoop();
  // The control checks made after each frame; false when Escape ends the loop.
  virtual bool _controls();

  // ---- level operations ----
  virtual void testLevel();
  virtual void prevBack();
  virtual void nextBack();
  virtual void spotPlus();
  virtual void spotMinus();
  virtual void removeRezerwa();
  virtual void removeCard();
  virtual void addKlodka();
  virtual void addKlucz();
  virtual void addRezerwa();
  virtual void addCardsLine();
  virtual TCardPtr addCard(int x, int y);
  virtual void card_plus();
  virtual void card_minus();
  virtual void checkCards();
  virtual TCardDataPtr getCardFromDeck();
  virtual void newLevel();
  virtual void saveLevel();
  virtual void loadLvl();
  // The history hook: keeps nothing.
  virtual int saveLevelState(const std::string& text);
  // Forgets the card line under edit, the hover and the drags: they belong
  // to the level being replaced.
  virtual void resetEditState();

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
  TCardPtr newCard(const TCardDataPtr& definition, int x, int y);
  void removeFromLevel(const TCardPtr& card, bool toDeck);
  void turnWithWheel(float& angle);
};

extern TEditor editor;
