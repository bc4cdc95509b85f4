#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/card.h"
#include "cards/carddata.h"
#include "gui/dim.h"
#include "levels/leveldata.h"
#include "levels/tablemotions.h"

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

    // Every slot by its name and member, for the start-up check that none is
    // left empty; the build fails while a slot of the struct is not named here.
    template <class F>
    static constexpr void forEachSlot(F&& f) {
      f("preparePass", &TLevel::Hooks::preparePass);
    }
  };
  static Hooks hooks;

  static constexpr float deckStepX = 0.1f;  // first step between stacked backs, in back widths
  static constexpr float deckStepY = 0.0f;

  // ---- model ----
  int setBackground(int backgroundId);
  int countSpots();

  // The help-deck spots lie in a row right of the deck, one step apart, and
  // a card dealt on one must show whole on the 1024x768 table to be seen and
  // clicked. A spot is drawn a little larger than its card (the table's
  // holder 80 x 108, the editor's marker 84 x 112): the largest shows whole.
  static constexpr int spotStep = 90;
  static constexpr int spotW = 84, spotH = 112;
  static constexpr int tableW = 1024, tableH = 768;
  // Whether a spot at (x, y) holds its card whole on the table.
  static bool spotFits(int x, int y);
  // How many of the first `wanted` spots beside a deck at (x, y) fit.
  static int spotsThatFit(int deckX, int deckY, int wanted);
  // Moves a deck the least way so that its first `count` spots all fit.
  static void keepSpotsOnTable(int& deckX, int& deckY, int count);
  int countOnlyPlayableCards() const;
  int countPlayableCards() const;
  int countPlayableCardsWin() const;

  // ---- level file ----
  void _saveCards(TVCMFile& file) const;
  void _saveDeck(TVCMFile& file) const;
  void _saveStandards(TVCMFile& file) const;
  void _saveRezerwowi(TVCMFile& file) const;
  // False when the file could not be written.
  bool save(const std::string& path) const;

  // ---- drawing ----
  int drawBack();
  int drawRezerwa();
  int drawCards();
  int drawDeckCards();
  int drawErasedCards();
  int drawDeck();
  TDim getDeckDim() const;
  // Nothing in the game calls it; it stays as one of the class's named operations.
  TDim getDeckDim2(int n) const;
  // Nothing in the game calls it; it stays as one of the class's named operations.
  TDim getDeckDimReverse() const;

  // ---- per frame and dealing ----
  int updateCards();
  int updateCards_off();
  // Nothing in the game calls it; it stays as one of the class's named operations.
  int updateCardsEditor();
  int updateDeckOVER() const;
  int isDeckCard() const;
  // 1 while a dealt card is on its way to its spot.
  int isCardMoving() const;
  // The motions of the level's own cards into or out of the deck and its
  // help-deck cards.
  TableMotions tableMotions() const;
  TDim getFreeSpot() const;
  TCardPtr addCardFromDeck();
  TCardPtr addFromDeck(const TCardDataPtr& definition, int toCards);
  // A card of the deck, face down, starting at `start`.
  TCardPtr _newDeckCard(const TCardDataPtr& definition, const TDim& start);
  int addDeckCardsToCards();
  int addDeck(const TCardDataList& list);
  int addCard(const TCardPtr& card);
  TCardDataPtr getCardFromDeck();
  TCardPtr getCardByIndex(int n) const;
  // Nothing in the game calls it; it stays as one of the class's named operations.
  TCardPtr getRandomCard() const;
  TCardPtr getRandomCardForBonus() const;
  int checkCardsShuffle();
  int checkCards(int instant) override;
  // 1 while a card of the table is on a reshuffle's flight (off the table,
  // waiting there or flying back to its new slot).
  int reshuffleInFlight() const;
  int playerWins() const;
  int playerLose() const;

  // ---- preparation before play ----
  int _prepareCardsShuffle();
  int _prepareDeckShuffle();
  int _prepareWildCards();
  int _prepareWildShots();
  int _prepareShuffleBonus();
  int _prepareUndoBonus();
  int _prepareRetryBonus();
  int _prepareRestoreBonus();
  int _prepareBramki(const std::shared_ptr<TTeam>& opponent);
  int _preparePass();
  int prepareAtStart(const std::shared_ptr<TTeam>& opponent);

  int makeDeckAfterShuffle();

  // The level's own number ("level::id"); the inherited TLevelData::id stays 0.
  int id = 0;
  int wildShotMin = 0, wildShotMax = 0;
  int wildCardsMin = 0, wildCardsMax = 0;
  int bonusShuffleMin = 0, bonusShuffleMax = 0;
  int bonusRetryMin = 0, bonusRetryMax = 0;
  int bonusUndoMin = 0, bonusUndoMax = 0;
  int bonusRestoreMin = 0, bonusRestoreMax = 0;
  int cardsCounter = 0;  // playable cards when play began; 0 = not taken yet
  // The fewest playable cards the level has had: the match clock reads its
  // progress from it, so a card coming back (an undo, a dealt card sent to
  // the reserves) never turns the clock back. -1 until first counted.
  int fewestCardsLeft = -1;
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
  // The match's points toward a goal when the level began, which a retry
  // gives back; -1 when not known (a level saved before it was kept).
  int pointsAtStart = -1;
  int highestPass = 0;

 private:
  void bonusStep(int minimum, int maximum, int code);
  int applyUpdate(TCardList& list, bool withMouse);
  int runHeldFacePass();

  // The face-up pass asked for while a reshuffle's cards were in flight,
  // run once the last of them has landed: its `instant`, or -1 for none.
  int heldFacePass = -1;
};

// The most entries a level file holds in each of its lists (table cards,
// reserves, deck): as many as the table still draws at its pace. Every card
// is drawn at every frame, so a file of tens of thousands would leave the game
// at a few frames a second; the reader takes the first ones and says so.
constexpr int kLevelListLimit = 500;
// A level as the editor makes it holds at most this many table cards and as
// many in its deck, five times the largest level shipped. In play its lists
// swell (the deck dealt onto the table, event cards, wild cards), and a level
// saved in mid-play must still read back whole: two such lists, the event
// cards and the wild cards stay below kLevelListLimit.
constexpr int kLevelCardsMade = 200;
// Event cards a level's preparation adds to its deck at most: a broken range
// in a level file must not fill the deck with them.
constexpr int kMaxWildShots = 50;
// Table and deck, the event cards, the opponent's attack card and a wild card
// of each of the 13 ranks.
static_assert(2 * kLevelCardsMade + kMaxWildShots + 1 + 13 < kLevelListLimit);

// False when one of the level file's lists states more entries than a level
// holds: the file is not one the game or the editor wrote.
bool levelListsFit(const TVCMFile& file);

// A new level read from a level file; never null (a missing file gives an empty level).
TLevelPtr loadLevel(const std::string& path);
// The level a level file read already holds (an empty one when it holds none).
TLevelPtr levelFromFile(TVCMFile& file);
void _loadLevelSettings(TLevel& level, TVCMFile& file);
void _loadLevelCards(TLevel& level, TVCMFile& file);
void _loadLevelRezerwowi(TLevel& level, TVCMFile& file);
void _loadLevelDeck(TLevel& level, TVCMFile& file);
void saveLevel(const TLevelPtr& level, const std::string& path);

// The editor's fresh level: two spots and background 1 loaded.
TLevelPtr createNewLevel();
// A copy of another level's settings, spots, reserves, background, cards and deck.
TLevelPtr copyLevel(const TLevelPtr& source);
