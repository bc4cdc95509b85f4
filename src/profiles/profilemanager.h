#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/imagefont.h"
#include "profiles/keepaside.h"
#include "profiles/profile.h"
#include "profiles/visitjournal.h"
#include "shellbase/ekran.h"

using TProfileDataPtr = std::shared_ptr<TProfileData>;
using TProfileDataList = std::vector<TProfileDataPtr>;

// The owner of the player profiles: the index of saved profiles (profiles.dat
// in the per-user "Profiles" folder), the current profile, the first-run
// profile creation and the chooser screen over the main menu, where profiles
// are made, renamed, deleted and picked. The screen edits a working copy of
// the list; OK commits it. What NEW, a rename of the current profile and the
// deletion of the active row do to the current profile takes effect at once
// (NEW and the rename in both lists, so the index always lists the profile it
// names active); a rename is done only once the renamed player's files are
// written. CANCEL and Escape undo every change of the visit but one: the list,
// the saved files as they were when the screen opened (what a new or renamed
// player's folder held is put back, what the visit wrote there taken away) and
// the names; the player a deletion of the active row made current stays current
// (the last such player who was listed at opening: a new player of the visit
// goes with the visit, a renamed one takes back their name; one whose profile
// could not be read leaves nobody current), else the player
// current at opening. That player is read back from the files as they were at
// opening, never from a profile another player's load may have changed since.
// Deleted players' folders stay on disk;
// the folder a renamed player left keeps its files aside once the visit is
// committed, so that a list made again from the folders does not take the
// player up twice. What CANCEL would undo, and then what OK commits, is written
// down first (visitjournal.h): a game cut short at any step is, after one start,
// as CANCEL or OK leaves it. A change whose note cannot be written is not made,
// and the player is told. A note that a close or a start could not finish (the
// index could not be written) stays until an index is written, and no save is
// made that it could take back: before each save it is rewritten to say what is
// being saved, and when that cannot be written either, nothing is saved.
class TProfileManager : public TEkran {
 public:
  // ---- the chooser screen's resources, update and drawing
  void setup() override;
  void draw() override;
  void update() override;
  // Leaves the manager as it is (Escape).
  void autoPlay(TAutoInput& input) override;

  // ---- the index
  // Asks for the first player's name over the main menu and makes that profile current.
  int createNewProfile();
  // Writes the index, then the current profile. Without a per-user folder nothing is written.
  int save();
  // Reads the index and loads the active profile. An index that cannot be read is made again
  // from the profile folders, with a message. Nobody is current when the index names no listed
  // player (one that cannot be read names nobody) or that player's profile cannot be read.
  void loadProfiles();
  // Forgets what the last start found and did (steps it left, a note owed or blocked, a run held
  // back): the next start goes by the files alone. Every start begins with it.
  void forgetRun();
  // The first committed entry with this folder id (ignoring case); null when none.
  TProfileDataPtr getProfileData(const std::string& id) const;

  // ---- the chooser screen
  void _drawBack();
  void _drawProfile(const TProfileData& entry, int x, int y, int r, int g, int b);
  void _drawProfiles();
  void _updateBack();
  void _updateProfiles();
  void _prepareProfiles();
  void _prepareSelf();
  void prepare();
  std::string mainLoop();
  void _controlGUI();
  void _controlKEYBOARD();
  void UP();
  void DOWN();
  void goNEW();
  void goRENAME();
  void goDELETE();
  void goOK();
  void goCANCEL();
  void getAktProfile();
  void findAktProfile();

  // Names a new or renamed profile may not take: those of the committed list or, while the
  // chooser screen runs, of its working list (a player deleted there has given up the name),
  // except `keep` (compared ignoring case).
  bool nameTaken(const std::string& name, const std::string& keep) const;
  // Says what waits to be told about the saved games, each in the game's message box over
  // `behind`.
  void showNotices(TEkran* behind);

  TProfilePtr profile;
  TProfileDataList profiles;
  plat::ImagePtr img;
  TProfileDataPtr _profile;
  TProfileDataList _profilesList;
  int toExit = 0;
  int startN = 0;
  plat::ImageFontPtr ProfileFont;
  TProfileDataPtr clicked;
  TProfileDataPtr over;
  bool screenOpen = false;  // the chooser screen's loop is running

  static std::string path;
  static std::string mainFile;

  // Rows of the chooser screen.
  static constexpr int kMaxProfiles = 7;
  static constexpr int kVisibleRows = 10;
  static constexpr int kRowX = 480;
  static constexpr int kRowY = 285;
  static constexpr int kRowStep = 39;

 private:
  // Makes `name` a new profile, its folder and entry; it becomes current. What the folder holds
  // of an earlier player is copied aside first, with a word; when it cannot be kept aside, the
  // new profile is not saved in this run. On the chooser screen, null (nothing done) when the
  // folder cannot be taken (takeFolder), with the reason for the player in `refusal`.
  TProfileDataPtr addProfile(const std::string& name, std::string* refusal = nullptr);
  // What a folder held of another player before a new or renamed player takes it, kept aside.
  struct Room {
    bool ok = true;    // false: a file could be neither copied nor moved aside
    std::string text;  // what the player is told of it; empty when the folder held nothing
    keepaside::Result kept;
  };
  // Before `url`'s folder takes a player's files: what it holds of another player is kept aside,
  // the message beginning with `lead`. Not ok when a file could be neither copied nor moved
  // aside: nothing may be written there, and the message begins with `leadWhenStuck` and ends
  // with `whenStuck`. `leftover`: the folder holds what a removal owed there could not take away
  // (a player taken back), no earlier player's game.
  Room makeRoom(const std::string& url, const std::string& ending, const std::string& lead,
                const std::string& leadWhenStuck, const std::string& whenStuck,
                bool leftover = false);
  // A folder the saved index lists (a player deleted in this visit) is left out of it before
  // another player's files are written there: a start after the game was cut short in between
  // finds every player once.
  void releaseFolder(const std::string& folderId);
  // Carries a player who is not current to the folder of their new name (`to`), written under
  // that name: the profile and its level. The reason, for the player, when their saved game
  // cannot be read or written there; empty when done.
  std::string carryStoredProfile(const std::string& from, const std::string& name,
                                 const std::string& to) const;
  // Writes the index of `list` with `act` current ("NULL": none). False when it cannot be.
  bool writeIndex(const TProfileDataList& list, const std::string& act) const;
  bool writeIndex(const visitjournal::Journal& journal) const;
  // The index's entries of `list`: name and folder id.
  static std::vector<std::pair<std::string, std::string>> indexEntries(
      const TProfileDataList& list);
  // Takes the committed entries of the folder `id` out of the list (a player deleted in this
  // visit, whose folder a new or renamed player takes).
  void dropCommitted(const std::string& folderId);
  // A folder this visit wrote a new or renamed player's files into.
  struct Taken {
    std::string url;   // the profile file written there
    std::string from;  // the profile file the renamed player left; empty for a new player
    std::vector<std::string> held;  // the saved files the folder held before (their paths)
    keepaside::Result kept;         // what the folder held before, kept aside (or to be)
    bool madeFolder = false;        // the folder was made for it
    // The copies are the visit's own, of the player's files it rewrites in place (a new spelling
    // of a name): OK removes them. Otherwise they are a former player's, and stay.
    bool visitCopy = false;
    std::string ending;  // the copies' ending
    // The removals owed in the folder that could not be done when it was taken: what they were to
    // remove is kept aside with the rest, and they are owed again once it is put back.
    std::vector<visitjournal::Step> owed;
    // Given back in the visit (its player moved on, or the rename failed) but not whole: a file it
    // held could not be put back. Its give-back stays in the note, and OK does it too unless the
    // folder was taken again since.
    bool halfGivenBack = false;
  };
  // Before the visit writes a player's files at `url`: what the folder holds is to be copied
  // aside under `why`, and CANCEL (or a start after the game was cut short) takes the folder
  // back to it. Written down before anything is changed. The removals owed there are done first.
  // Null, with nothing taken and the reason for the player in `refusal`, when the note cannot be
  // written or a file the folder holds cannot be read (a copy of it could not be told whole).
  Taken* takeFolder(const std::string& url, const std::string& from, const std::string& why,
                    bool visitCopy, std::string& refusal);
  // The visit's own copy of the files at `url` before it rewrites them in place; nothing but the
  // note written again when the visit took that folder already. Empty when the files are kept
  // (or were already); else, for the player, why not ("journal.dat could not be written",
  // "profile.dat could not be kept aside (No space left on device)"): the change that was to
  // rewrite them must not be made.
  std::string keepForVisit(const std::string& url);
  // The steps that take a folder back to what it held (see giveBack).
  static void appendUndo(std::vector<visitjournal::Step>& steps, const Taken& taken);
  // The note of how to take the whole visit back, written over the last one.
  visitjournal::Journal undoJournal() const;
  // Writes the note of the open visit; false when it cannot be written (true without a visit).
  bool noteVisit();
  // Whether this run may write the note at all: not over a note that could not be read and could
  // not be kept aside, nor in a run held back. When it may not, no change of the list can be
  // saved until the next start.
  bool noteWritable() const;
  // The note's own writing and removal: never where noteWritable says no.
  bool writeNote(const visitjournal::Journal& journal) const;
  void removeNote() const;
  // "journal.dat could not be written": why a change whose note could not be written was not made.
  std::string noteNotWritten() const;
  // Tells the player that `what` was not done because the note could not be written; `after`
  // says what stays.
  void tellNoteNotWritten(const std::string& what, const std::string& after) const;
  // Finishes what a note left by a game cut short says (before the index is read). When its index
  // cannot be written, the note stays and its list is the one to go on with: returned.
  std::optional<visitjournal::Journal> finishJournal();
  // A note that cannot be read is kept aside, with a word to the player (once: it is gone from
  // its place then).
  void setNoteAside();
  // Steps of a committed visit that could not be done yet (files a renamed player left that could
  // not be set aside); tried again at every start and kept in every note.
  std::vector<visitjournal::Step> pending_;
  // Keeps what could not be done of `left` for the next start; removes the note when nothing is.
  void keepPending(const std::vector<visitjournal::Step>& left);
  // Forgets the owed removals (clear, rmdir) of the folder `folderId` when a player takes it: what
  // they were to remove is the folder's earlier files, which the take keeps aside. Whether any
  // was owed.
  bool dropOwedRemovalsOf(const std::string& folderId);
  // Does the owed removals of the folder `folderId` now, and takes them out of the pending steps:
  // those that still cannot be done are returned (none are done in a run that may not write).
  std::vector<visitjournal::Step> finishOwedRemovalsIn(const std::string& folderId);
  // Whether a removal (clear, rmdir) is owed in the folder `folderId`.
  bool owesRemoval(const std::string& folderId) const;
  static std::vector<visitjournal::Step> stepsOf(const std::vector<visitjournal::Left>& left);
  // The end of a close (OK or CANCEL): when the index was written, what could not be done stays
  // noted and the rest of the note goes; otherwise (or when a file could not be put back) the note
  // stays whole, owed, and the player is told what could not be done.
  void closeNote(const std::vector<visitjournal::Left>& left, bool indexWritten);
  // A file the close could not put back is named to the player: the note stays for a start.
  void tellPutBackLeft(const std::vector<visitjournal::Left>& left) const;
  void tellListNotSaved() const;
  // Before a save: a note that is owed is rewritten to say what is saved now (the list, the
  // current player, what stays to be set aside), so that no step of it can take back the save.
  // False when it cannot be: nothing may be saved then.
  bool settleNote();
  // A note lies on disk that a close or a start could not finish: its index is not written yet.
  bool noteOwed_ = false;
  // The note at its place could not be read, nor kept aside: it is never written over.
  bool noteBlocked_ = false;
  std::string noteBlockedWhy_;  // why it could not be kept aside
  bool heldBackTold_ = false;   // the player knows saves are held back by the note
  // A note of steps alone was carried out at this start: what stays of it (pending_) is written
  // once the start knows the run writes.
  bool stepsToNote_ = false;
  // Whether the pending steps set aside the profile file at `url` as it is now.
  bool pendingSetAside(const std::string& url) const;
  // The steps that move aside the files of each folder a rename of this visit left that no player
  // of `list` owns (a list made again from the folders does not take the player up twice), and
  // remove the visit's own copies. None, with what the player is told in `unreadable`, when such a
  // file cannot be read: it has no checksum to be set aside by, and the visit is not committed.
  std::vector<visitjournal::Step> commitSteps(const TProfileDataList& list,
                                              std::string& unreadable) const;
  // What the player is told of the set-aside steps that could not be done.
  void tellWhatStays(const std::vector<visitjournal::Left>& left) const;
  // The folder as it was before the visit: what it held put back, what was written there since
  // taken away, and the folder itself when it was made for it. False when a file it held could not
  // be put back, or what was written there could not be removed.
  static bool giveBack(const Taken& taken);
  // The folder taken at `at` is nobody's any more: given back, and left out of the note; when it
  // cannot be given back whole, it stays in the note, half given back (see Taken::halfGivenBack).
  void letGo(size_t at);
  // `room`'s ending for the files at `url`: "old" for a readable profile, "damaged" otherwise.
  static std::string roomWhy(const std::string& url);
  // The profile of the entry; null, after a message box, when its file cannot be read (without
  // one when `readError` is asked for and set: the disk could not read it, or the game may not).
  // In a run held back, held back too before it is read: nothing is kept aside.
  TProfilePtr openProfile(const TProfileData& entry, std::string* readError = nullptr) const;
  // Every read of a player's files goes through here: in a run held back, the profile is held
  // back before it is read (loadProfile's `heldBackBy`).
  TProfilePtr loadPlayer(const TProfileData& entry, std::string* readError = nullptr) const;
  enum class IndexRead { Unreadable, Partial, Whole, DiskError };
  // Reads the index's entries into `profiles` and its active id into `act`. Partial: entries
  // that name no folder of their own were left out; DiskError: the disk could not read it (read
  // twice), or the game may not, which is no damage (`readError` says what the system said).
  IndexRead readIndex(std::string& act, std::string& readError);
  // The same from the list a note names.
  IndexRead readNotedIndex(const visitjournal::Journal& journal, std::string& act);
  // Lists the entry when it is as the game writes it: a name, and the folder id that name gives.
  bool listEntry(const std::string& name, const std::string& folderId);
  // Lists every profile folder whose file holds a readable profile and that no entry names.
  struct Unlisted {
    int added = 0;
    int unreadable = 0;                   // folders no entry names whose saved files cannot be read
    int unreadOnDisk = 0;                 // of those, folders whose profile the disk could not read
    std::vector<std::string> readErrors;  // what the system said of those reads, each once
  };
  Unlisted addUnlistedProfiles();
  // Leaves out the entries whose folder holds no profile file, with a word each.
  void dropEntriesWithoutProfile();
  void makeCurrent(TProfilePtr loaded);
  // The current player's folder is one a file is still to be put back into (a put a close or a
  // start could not do): nothing of theirs is saved in this run, as a save would write over what
  // the put gives back. The player is told.
  void holdBackWhilePutBackLeft() const;
  // A file the start needs that the disk could not read (the index, the note, the current player's
  // profile, or a player's profile as the index is made again): it is no damage, and it is left as
  // it is for the next start. Nothing of the players is written in this run (no index, no note, no
  // profile, no copy kept aside; the Players screen changes nothing), as anything written could be
  // taken back by, or stand in the way of, what that file holds. The player is told `text` and
  // that; `readError` is what the system said of the read.
  void holdRunBack(const std::string& file, const std::string& readError, const std::string& text);
  std::string runHeldBack_;     // the path of that file; empty while the run writes
  std::string runHeldBackWhy_;  // what the system said of its read
  // A file of the players' folder named for the player: "the profile.dat of Bob" for a file in a
  // listed player's folder, "the profile.dat in that name's folder" in another (the folder of a
  // name being given), the file's name for one of the folder itself.
  std::string whoseFile(const std::string& file) const;
  // Whether this run may write anything of the players (the index, the note, a profile, a folder,
  // a copy kept aside, a staged level put in place): every path that writes asks here. False once
  // the run is held back (holdRunBack).
  bool runWrites() const;
  void saveProfileFile() const;
  // What the chooser screen found on opening, for CANCEL to put back.
  void rememberVisit();
  void undoVisit();
  // What CANCEL leaves current when the last deletion of the active row that it does not take
  // back decided it: the entry (as listed at opening) of the player it made current, or null when
  // that player's profile could not be read (nobody is current). None: the player current at
  // opening.
  std::optional<TProfileDataPtr> keptByCancel() const;
  struct {
    bool open = false;  // a visit is under way: CANCEL has something to take back
    TProfileDataList profiles;
    TProfileDataList rows;  // the working list's entries at opening, in the order of `profiles`
    // The rows a deletion of the active row made current, in order, and whether their profile
    // could be read (else nobody was made current): a row keeps its identity through renames.
    struct MadeCurrent {
      TProfileDataPtr row;
      bool read = true;
    };
    std::vector<MadeCurrent> madeCurrent;
    TProfilePtr profile;
    std::string name, url;
    std::string act;  // the index's current folder id at opening
    TTableSequence table;
    std::vector<Taken> taken;  // by NEW and RENAME, in order
  } visit_;
};

// A profile entry named `name` whose file lies in the folder `id` of the per-user "Profiles"
// folder. Nothing is made on disk: the first write into the folder makes it (makeProfileFolder).
// Without a per-user folder the entry has no file.
TProfileDataPtr createProfileData(const std::string& name, const std::string& id);
// A copy of the entry, its path derived anew from its name.
TProfileDataPtr copyProfileData(const TProfileData& entry);

extern TProfileManager profileManager;
