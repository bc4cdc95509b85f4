#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/card.h"
#include "cards/carddata.h"
#include "gui/dim.h"
#include "levels/leveldata.h"

class TTeam;
class TVCMFile;
class TLevel;
using TLevelPtr = std::shared_ptr<TLevel>;

// One layout of the card table: the table cards with their places, the
// reserve cards, the deck still to be dealt, the help-deck spots beside the
// deck, the background and the ranges the level is randomised from before
// play. The card table and the profile's quest level share one object, so what
// play changes is what the profile saves.
//
// Always made through std::make_shared (its cards look back at it).
class TLevel : public TLevelData, public TCardLayout, public std::enable_shared_from_this<TLevel> {
 public:
  TLevel();

  // What preparation needs of the card table: its pass multiplier and
  // sequence are reset for the new level. The table installs it.
  struct Hooks {
    std::function<void()> preparePass;

    // Every slot by name and whether it is connected (the start-up check).
    template <class F>
    void forEachSlot(F&& f) const {
      f("preparePass", bool(preparePass));
    }
  };
  static Hooks hooks;

  static constexpr float deckStepX = 0.1f;  // first step between stacked backs, in back widths
  static constexpr float deckStepY = 0.0f;

  // ---- model ----
  virtual int setBackground(int backgroundId);
  virtual int countSpots();
  virtual int countOnlyPlayableCards() const;
  virtual int countPlayableCards() const;
  virtual int countPlayableCardsWin() const;

  // ---- level file ----
  virtual void _saveCards(TVCMFile& file) const;
  virtual void _saveDeck(TVCMFile& file) const;
  virtual void _saveStandards(TVCMFile& file) const;
  virtual void _saveRezerwowi(TVCMFile& file) const;
  // False when the file could not be written.
  virtual bool save(const std::string& path) const;

  // ---- drawing ----
  virtual int drawBack();
  virtual int drawRezerwa();
  virtual int drawCards();
  virtual int drawDeckCards();
  virtual int drawErasedCards();
  virtual int drawDeck();
  virtual TDim getDeckDim() const;
  virtual TDim getDeckDim2(int n) const;
  virtual TDim getDeckDimReverse() const;

  // ---- per frame and dealing ----
  virtual int updateCards();
  virtual int updateCards_off();
  virtual int updateCardsEditor();
  virtual int updateDeckOVER() const;
  virtual int isDeckCard() const;
  virtual int isCardMoving() const;
  virtual TDim getFreeSpot() const;
  virtual TCardPtr addCardFromDeck();
  virtual TCardPtr addFromDeck(const TCardDataPtr& definition, int toCards);
  virtual int addDeckCardsToCards();
  virtual int addDeck(const TCardDataList& list);
  virtual int addCard(const TCardPtr& card);
  virtual TCardDataPtr getCardFromDeck();
  virtual TCardPtr getCardByIndex(int n) const;
  virtual TCardPtr getRandomCard() const;
  virtual TCardPtr getRandomCardForBonus() const;
  virtual int checkCardsShuffle();
  int checkCards(int instant) override;
  virtual int playerWins() const;
  virtual int playerLose() const;

  // ---- preparation before play ----
  virtual int _prepareCardsShuffle();
  virtual int _prepareDeckShuffle();
  virtual int _prepareWildCards();
  virtual int _prepareWildShots();
  virtual int _prepareShuffleBonus();
  virtual int _prepareUndoBonus();
  virtual int _prepareRetryBonus();
  virtual int _prepareRestoreBonus();
  virtual int _prepareBramki(const std::shared_ptr<TTeam>& opponent);
  virtual int _preparePass();
  virtual int prepareAtStart(const std::shared_ptr<TTeam>& opponent);

  virtual int makeDeckAfterShuffle();

  // The level's own number ("level::id"); the inherited TLevelData::id stays 0.
  int id = 0;
  int wildShotMin = 0, wildShotMax = 0;
  int wildCardsMin = 0, wildCardsMax = 0;
  int bonusShuffleMin = 0, bonusShuffleMax = 0;
  int bonusRetryMin = 0, bonusRetryMax = 0;
  int bonusUndoMin = 0, bonusUndoMax = 0;
  int bonusRestoreMin = 0, bonusRestoreMax = 0;
  int cardsCounter = 0;  // playable cards when play began; 0 = not taken yet
  int deckX = 512;
  int deckY = 700;
  std::vector<TDim> spot;  // help-deck spots, rebuilt by countSpots
  int spotd = 0;           // which spot the next dealt card remembers; toggles per deal
  int spots = 2;
  int reversN = 0;  // which of TCard::reversImg this level's cards show
  int deckImg = 0;  // which holder images the table draws under the deck and spots
  TBackgroundPtr backGround;
  // The reserves, the table cards and the deck are the card layout's.
  std::vector<TDim> allCards;  // layout of the file's table cards: x, y, w = rotation, h = number
  TCardPtr over;
  TCardDataList allowedSpec;
  TCardDataList deckPom;
  int time = 0;
  int score = 0;
  int wynik1 = 0;
  int wynik2 = 0;
  int highestPass = 0;

 private:
  void bonusStep(int minimum, int maximum, int code);
  int applyUpdate(TCardList& list, bool withMouse);
};

// A new level read from a level file; never null (a missing file gives an empty level).
TLevelPtr loadLevel(const std::string& path);
void _loadLevelSettings(TLevel& level, TVCMFile& file);
void _loadLevelCards(TLevel& level, TVCMFile& file);
void _loadLevelRezerwowi(TLevel& level, TVCMFile& file);
void _loadLevelDeck(TLevel& level, TVCMFile& file);
void saveLevel(const TLevelPtr& level, const std::string& path);

// The editor's fresh level: two spots and background 1 loaded.
TLevelPtr createNewLevel();
// A copy of another level's settings, spots, reserves, background, cards and deck.
TLevelPtr copyLevel(const TLevelPtr& source);
