#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "cards/card.h"
#include "shellbase/autoinput.h"
#include "table/tablestates.h"

class TMainGame;
class TLevel;

// A player for tests and measurements. Before each frame of the table it
// looks at the table and, once everything is at rest, makes one click with
// the mouse: a face-up wild card, a face-up event or attack card, a pair from
// the table's own pair search (two clicks; a held wild card of the pair is
// chosen in the fan first), a substitute with an ordinary card; with no pair
// in view, once a level each, the "back" button to take back a deal that
// brought nothing and the "shuffle" button while covered cards remain; else
// the deck. When a click of the mouse does not reach what it aimed at
// (another card lies over that point), the same move is made by calling the
// table directly.
class TAutoPlayer {
 public:
  explicit TAutoPlayer(TMainGame& game) : game_(game) {}

  // Decides and posts this frame's click, if any.
  void beforeFrame();

  // Takes this frame's spending into the counts below; `beforeFrame` calls
  // it, the end of a session calls it once more for the last frame.
  void tally();

  // Plays to lose: matches no pairs (the deck, wild cards and event cards
  // only), so the level scores next to nothing.
  bool passive = false;

  int clicks = 0;       // clicks made with the mouse
  int directMoves = 0;  // moves made by calling the table
  // What was spent, however it was asked for (the buttons, a direct move,
  // the out-of-moves dialog): read from the profile's counters and the erase
  // pile, not from the player's own intentions.
  int fanPlays = 0;  // held wild cards matched
  int shuffles = 0;  // reshuffles
  int undos = 0;     // undos

 private:
  struct Signature {
    TCardPtr picked;
    int moves = 0;
    size_t deck = 0, cards = 0, reserves = 0;
    int restores = 0;
    TableState state = TableState::None;
    TCardPtr specClicked;
    size_t records = 0, fan = 0;
    int shuffling = 0;
    int reshuffles = 0, undos = 0;  // a spent bonus is a change too
    bool operator==(const Signature&) const = default;
  };
  Signature signature() const;
  bool idle() const;
  enum class Target { Card, Fan, Deck, Shuffle, Back };
  void clickCard(const TCardPtr& card);
  void clickFan(const TCardPtr& card);
  void clickDeck();
  void clickButton(Target button);
  void aim(Target target, const TCardPtr& card, int x, int y);
  bool inFan(const TCardPtr& card) const;

  TMainGame& game_;
  TCardPtr pending_;              // the second card of a planned pair
  std::set<const TCard*> tried_;  // wild cards clicked already
  bool checkLast_ = false;        // the last click is to be checked
  Signature before_;
  Target lastTarget_ = Target::Deck;
  TCardPtr lastCard_;  // the card the last click aimed at
  bool undoTried_ = false;
  bool shuffleTried_ = false;
  bool tallied_ = false;
  int reshufflesLeft_ = 0, undosLeft_ = 0;  // the counters at the last tally
  std::set<const TCard*> matchedWild_;      // held wild cards flying to the pile
};

// The result of one automatically played level.
struct TAutoPlayResult {
  std::string wynik;
  int points = 0;
  int goalsFor = 0;
  int goalsAgainst = 0;
  int moves = 0;
  int frames = 0;
  int fanPlays = 0;
  int shuffles = 0;
  int undos = 0;
  bool finished = false;
  double msPerFrame = 0;  // CPU time of update + draw, averaged over the frames
};

// One automatically played level, a frame at a time: `start` hands the level
// to the table and prepares it, `frame` makes the player's move and runs one
// frame of the table's loop (false once the loop is over), `finish` ends the
// loop and gives the result. For as long as the session lives, the dialogs
// and panels that open over the table are answered through the automatic
// input (shellbase/autoinput.h).
class TAutoPlaySession {
 public:
  explicit TAutoPlaySession(const std::string& levelFile);
  ~TAutoPlaySession();
  TAutoPlaySession(const TAutoPlaySession&) = delete;
  TAutoPlaySession& operator=(const TAutoPlaySession&) = delete;
  bool frame();
  TAutoPlayResult finish();

  TAutoPlayResult result;
  std::shared_ptr<TLevel> level;

 private:
  std::unique_ptr<TAutoPlayer> player_;
  TAutoInput input_;
  double cpu_ = 0;
};

// Plays the level file on the table with the automatic player, as a fresh
// level of a friendly match between the first two teams of the catalogue
// (the player's side first), and returns when the table's loop ends or after
// `frameLimit` frames. Needs the display open and the catalogues loaded;
// installs a profile of its own as the current one.
TAutoPlayResult autoPlayLevel(const std::string& levelFile, int frameLimit,
                              const std::function<void(int frame)>& afterFrame = nullptr);
