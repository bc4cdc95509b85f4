#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/card.h"
#include "cards/carddata.h"
#include "gui/dim.h"
#include "levels/queststate.h"
#include "profiles/profiledata.h"

class TLevel;
class TMecz;
class TWorldCup;
class TVCMFile;

// The card table's sequence state that the profile file carries from one run to the next.
struct TTableSequence {
  int seqCombo = 0;
  float dPass = 0;
  float pass = 0;
  TCardDataPtr sequenceCard;
};

// One player's whole saved state: the campaign (tournament, team, current match and level, the
// level on the table), the bonus counters, the held wild cards and the tutorial tips shown.
class TProfile : public TProfileData, public TQuestState {
 public:
  // What the profile needs of the screens above it. The card table and the context tutorial
  // install these; until then the profile keeps the table's sequence state itself and the other
  // calls do nothing.
  struct Hooks {
    // Starts play of a prepared level for the match.
    std::function<void(const std::shared_ptr<TLevel>&, const std::shared_ptr<TMecz>&)> setLevel;
    std::function<TTableSequence()> readTable;
    // `withCard` is false when the stored sequence card is 0: the table keeps its own card.
    std::function<void(const TTableSequence&, bool withCard)> writeTable;
    // Every tutorial tip waits again and none is on screen: for a new campaign.
    std::function<void()> reloadTutorial;
    // A tip read back as shown leaves the tutorial's list of tips still to show.
    std::function<void(const std::string&)> tipShown;

    // Every slot by its name and member, for the start-up check that none is
    // left empty; the build fails while a slot of the struct is not named here.
    template <class F>
    static constexpr void forEachSlot(F&& f) {
      f("setLevel", &TProfile::Hooks::setLevel);
      f("readTable", &TProfile::Hooks::readTable);
      f("writeTable", &TProfile::Hooks::writeTable);
      f("reloadTutorial", &TProfile::Hooks::reloadTutorial);
      f("tipShown", &TProfile::Hooks::tipShown);
    }
  };
  static Hooks hooks;

  // Centre of the wild-card fan, beyond the bottom right corner of the screen.
  static constexpr float specX = 1410.0f;
  static constexpr float specY = 910.0f;

  // ---- the profile file
  bool _saveProfileStandards(TVCMFile& file);
  bool _saveProfileLevel(TVCMFile& file) const;
  void _saveProfileWildCards(TVCMFile& file) const;
  void _saveProfileWorldCup(TVCMFile& file) const;
  void _saveProfileTutorial(TVCMFile& file) const;
  // Writes profile.dat and, with a quest level, questlevel.lvl beside it. False when a file could
  // not be written; the first failure after a good save is shown to the player, unless the caller
  // tells of it itself (`tellFailure` false).
  bool save(bool tellFailure = true);
  // The file the last save that failed could not write (profile.dat, or the level's file), or the
  // one that holds the saves back.
  const std::string& failedFile() const { return failedFile_; }
  // Nothing of this player is written in this run (the player was told), for the file at `file`:
  // one in the player's folder that had to be kept aside and could be neither copied nor moved,
  // one the disk could not read, or one a copy is still to be put back over. The first one stays.
  void holdSavesBack(const std::string& file);
  // save() writes nothing in this run.
  bool savingHeldBack = false;

  // ---- the campaign
  int canResumeQuest() const { return questLevel ? 1 : 0; }
  void QUEST_startNew();
  void QUEST_RestartLevel();
  // The current level of the current match as at its start, not handed to the table.
  std::shared_ptr<TLevel> levelAtStart() const;
  std::string setNextLevel();
  // The developer jump across the bracket (key N on the tables), for the current profile: the
  // tournament's jump; then the level already dealt stays and plays for the player's first
  // knockout match, which the table is handed (nothing is dealt again).
  void goToPucharowa();
  int checkWorldCupData() { return 0; }
  // This player's shown tips leave the tutorial's tips still to show (a profile read back, or
  // made current again); tips taken out earlier in the run by another player stay out.
  void applyShownTips() const;

  // ---- the wild-card fan
  TCardPtr haveSpecCard(const TCard& card) const;
  TCardPtr getSpecCard(int seqN) const;
  void sortSpecCards();
  void countSpecCardsRotation();
  void countNewSpecCardPosition(TCard& card) const;
  TDim countSpecCardPos(const TCard& card) const;
  void setSpecCardStartData(TCard& card) const;
  void setSpecCardStartData2(TCard& card) const;
  std::optional<TDim> getSpecCardFlyPosition(const TCardPtr& card);
  static float getSpecCardRotation(int index);
  void setWildCardsPosition();

  std::shared_ptr<TLevel> questLevel;
  std::shared_ptr<TLevel> freePlayLevel;
  int tutorialOn = 1;
  int punktyMeczu = 0;
  std::shared_ptr<TWorldCup> worldCup;
  // Ids of the tutorial tips already shown. Ids the tutorial does not know (any more) stay.
  std::vector<std::string> lekcjeTutoriala;
  TCardList specCards;  // held wild cards, in fan order
  int CReshuffle = 1;
  int CRestore = 1;
  int CUndo = 1;
  int CRetry = 1;
  float wOdl = 800.0f;
  float hOdl = 200.0f;

 private:
  void prepareLevel();
  bool saveFailureShown_ = false;
  std::string failedFile_;
  std::string heldBackBy_;
};

using TProfilePtr = std::shared_ptr<TProfile>;

// The profile read from the file that the entry's url names; null, with nothing read or touched,
// when no readable profile of the entry's player is there (no file, anything but a file, a file
// too large, garbage, or no player's name). Other keys missing read as 0. A stored tournament
// that does not resolve is dropped, the rest of the profile kept: its files are copied aside
// first and the player is told. A quest level that cannot be read is built again as at its
// start, and the player is told. `readError`: set when null came of a file the disk could not
// read (read twice), or the game may not read, not of one that holds no profile: what the system
// said (readErrorText). `heldBackBy`: a file that holds back every save of this run; the profile
// is held back by it before anything is read, so nothing is kept aside either.
TProfilePtr loadProfile(const TProfileData& entry, std::string* readError = nullptr,
                        const std::string& heldBackBy = "");
// The player's name that a readable profile file at `url` holds; none when it holds none (or,
// with `readError` set, when the file could not be read, as for loadProfile).
std::optional<std::string> storedProfileName(const std::string& url,
                                             std::string* readError = nullptr);
// Makes the folder of the profile file at `url` when it is missing. Only a write into the folder
// makes it: reading a list that names a folder that is gone, or a run that writes nothing, leaves
// no empty folder behind.
void makeProfileFolder(const std::string& url);
void _loadProfileStandard(const TVCMFile& file, TProfile& profile, const std::string& path);
// False when the profile names a quest level that cannot be read; `readError` then says why when
// the disk (or a file the game may not read), not the level, failed the read.
bool _loadProfileLevel(const TVCMFile& file, TProfile& profile, const std::string& path,
                       std::string* readError = nullptr);
void _loadProfileWildCards(const TVCMFile& file, TProfile& profile);
// `levelLost`: the profile named a quest level that could not be read; it is built again.
// `levelReadError`: why, when the level's file could not be read at all (as for loadProfile).
void _loadProfileWorldCup(const TVCMFile& file, TProfile& profile, bool levelLost = false,
                          const std::string& levelReadError = "");
void _loadProfileTutorial(const TVCMFile& file, TProfile& profile);

// The card table's sequence state, through the hooks or the profile's own keeping.
TTableSequence readTableSequence();
void writeTableSequence(const TTableSequence& state, bool withCard);

// Tells the player something about their saved games in the game's message box. The profiles
// are read before any screen runs, so what is said waits until a screen shows it (the main menu
// and the Players screen do, each message in turn).
void tellPlayer(const std::string& text);
// What waits to be said, in order; taking it leaves nothing waiting.
std::vector<std::string> takePlayerNotices();

// The current profile. Making a profile current also makes its campaign the one the tournament
// model acts on and its fan the one the cards ask about.
void setCurrentProfile(TProfilePtr profile);
TProfilePtr currentProfile();
// The current profile's wild-card fan as the cards see it (TCard::fan).
TCardFan& profileFan();
