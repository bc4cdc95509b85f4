// The chooser screen of the profile manager, drawn over the main menu.
#include <algorithm>
#include <filesystem>
#include <optional>

#include "datafile/txtfile.h"
#include "datafile/utf8.h"
#include "datafile/vcmfile.h"
#include "gui/mouse.h"
#include "gui/textdraw.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "profiles/profilemanager.h"
#include "profiles/teksty.h"
#include "screens/entertext.h"
#include "screens/mainmenu.h"
#include "screens/popup.h"
#include "shellbase/autoinput.h"
#include "shellbase/systemtick.h"

// The one chooser, defined beside its screen so that the profiles library
// does not need the screens to link.
TProfileManager profileManager;

namespace {

constexpr const char* kGuiFile = "gfx/gui/profileManager/profileManager.gui";

void showWidget(const TGuiPtr& gui, const char* id, bool shown) {
  if (!gui) return;
  if (auto w = gui->getItem(id)) w->setState(shown ? 1 : 0, shown ? 1 : 0);
}

bool sameName(const TProfileDataPtr& a, const std::string& name) {
  return a && utf8::equalsNoCase(a->name, name);
}

// Why a rename could not be done, for the player: `what` of the file at `path` by its name (the
// message box has no room for a whole path, which goes to standard output).
std::string renameProblem(const std::string& path, const std::string& what) {
  plat::print("Napotkano problem : " + path + " " + what);
  return plat::stripDir(path) + " " + what;
}

}  // namespace

std::string TProfileManager::carryStoredProfile(const std::string& from, const std::string& name,
                                                const std::string& to) const {
  // Never saved: there is nothing to carry.
  if (from.empty() || to.empty() || plat::fileType(from) != plat::FileType::File) return "";
  // Only a profile read whole is written under the new name: a file the game may not read, or
  // one that holds no profile of this player, would come out as an empty profile.
  std::error_code ec;
  const auto bytes = keepaside::readSaved(from, ec);
  auto file = createVCMFile();
  if (bytes && bytes->size() <= kUserFileLimit)
    file->LoadText(plat::decodeText(std::vector<uint8_t>(bytes->begin(), bytes->end())));
  const std::string stored = file->readOk() ? file->getString("Profile::name") : "";
  if (stored.empty() || getProfileIdByName(stored) != plat::stripDir(plat::extractDir(from)))
    return "its " + renameProblem(from, "cannot be read" +
                                            (ec ? " (" + ec.message() + ")" : std::string()) + ".");
  // The level goes first: the profile written under the new name is whole with it. Without a
  // level of the player's, a level a former owner of the folder left (kept aside already) stays
  // where it is, as a save leaves it: the profile written there does not name it.
  const std::string level = plat::extractDir(from) + "/questlevel.lvl";
  const std::string newLevel = plat::extractDir(to) + "/questlevel.lvl";
  makeProfileFolder(to);
  if (level != newLevel && plat::fileType(level) == plat::FileType::File) {
    const auto levelBytes = keepaside::readSaved(level, ec);
    if (!levelBytes) return "its " + renameProblem(level, "cannot be read (" + ec.message() + ").");
    if (!plat::saveBytes(std::vector<uint8_t>(levelBytes->begin(), levelBytes->end()), newLevel))
      return renameProblem(newLevel, "in " + name + "'s folder could not be written.");
  }
  file->setString("profile::name", name);
  if (!file->save(to)) return renameProblem(to, "in " + name + "'s folder could not be written.");
  return "";
}

void TProfileManager::setup() {
  // A missing panel leaves the screen without its picture, without a word.
  img = plat::loadImage("gfx/gui/profileManager/panel.png");
  if (plat::fileType(kGuiFile) != plat::FileType::File)
    plat::notify(std::string("No file : ") + kGuiFile);
  Gui = loadGui(kGuiFile);
  ProfileFont = plat::loadImageFont("gfx/gui/profileManager/font.ttf", 24, true);
}

// ---------------------------------------------------------------- preparing

void TProfileManager::getAktProfile() {
  if (!profile) return;
  const std::string current = profile->getMyID();
  for (const auto& entry : _profilesList)
    if (entry->getMyID() == current) _profile = entry;
}

void TProfileManager::_prepareProfiles() {
  _profilesList.clear();
  for (const auto& entry : profiles) _profilesList.push_back(copyProfileData(*entry));
  _profile = nullptr;
  getAktProfile();
}

void TProfileManager::_prepareSelf() {
  toExit = 0;
  dAlpha = 1;
  alpha = 0;
  startN = 0;
  clicked = _profile;
  over = nullptr;
  save();
}

void TProfileManager::prepare() {
  _prepareProfiles();
  _prepareSelf();
  // What the opening saved is what CANCEL gives back, written down before anything changes.
  // When it cannot be written, nothing is lost: each change writes the note again before it is
  // made, and is not made when it cannot.
  rememberVisit();
  visit_.open = true;
  noteVisit();
}

void TProfileManager::rememberVisit() {
  // Copies: a rename changes committed entries in place.
  visit_.profiles.clear();
  for (const auto& entry : profiles)
    visit_.profiles.push_back(std::make_shared<TProfileData>(*entry));
  visit_.rows = _profilesList;
  visit_.madeCurrent.clear();
  visit_.profile = profile;
  visit_.name = profile ? profile->name : "";
  visit_.url = profile ? profile->url : "";
  visit_.act = profile ? profile->getMyID() : std::string("NULL");
  visit_.table = readTableSequence();
  visit_.taken.clear();
}

void TProfileManager::undoVisit() {
  if (!visit_.open) return;
  // The files first, each folder as it was, the last taken first; then the index as the opening
  // wrote it, naming current the player CANCEL leaves current. A start after the game was cut
  // short in between does the rest (visitjournal.h). The note on disk says the same already (every
  // change wrote it before it was made, and none was made without it), so a note that cannot be
  // written again here holds nothing back.
  const auto kept = keptByCancel();
  // A run that writes nothing changed nothing in the visit (every change was refused): there is
  // nothing to give back, and the note on disk is not this run's to carry out.
  if (runWrites()) {
    const auto journal = undoJournal();
    if (!writeNote(journal))
      plat::print("Napotkano problem : " + visitjournal::path(profilesPath()) +
                  " could not be written again; the one written before the last change stands");
    bool indexWritten = true;
    const auto left = visitjournal::replay(
        profilesPath(), journal, [&](const auto& j) { return indexWritten = writeIndex(j); });
    closeNote(left, indexWritten);
  }
  profiles.clear();
  for (const auto& entry : visit_.profiles)
    profiles.push_back(std::make_shared<TProfileData>(*entry));
  visit_.taken.clear();
  visit_.open = false;
  if (visit_.profile) {
    visit_.profile->name = visit_.name;
    visit_.profile->url = visit_.url;
  }
  // The player a deletion made current stays: read again, like the player of the opening below,
  // from their files as they were at opening (their name too, when the visit renamed them). A
  // deletion that made nobody current (the next player could not be read) leaves nobody: the main
  // menu asks for a name.
  if (kept && !*kept) {
    makeCurrent(nullptr);
    return;
  }
  if (kept) {
    if (auto loaded = loadPlayer(**kept)) {
      makeCurrent(loaded);
      return;
    }
  }
  // The player of the opening stays: a file left to put back into their folder holds them back.
  if (profile == visit_.profile) {
    holdBackWhilePutBackLeft();
    return;
  }
  // Another player was read in this visit (after DELETE): that load may have changed what the
  // profile of the opening points to (the teams and matches of a tournament are the catalogue's
  // own objects), so that player is read again from the files the opening saved, now back as
  // they were. Reading also takes their shown tips out of the waiting ones and gives back their
  // sequence values.
  TProfilePtr opening = visit_.profile ? loadPlayer(*visit_.profile) : nullptr;
  if (!opening && visit_.profile) {
    opening = visit_.profile;
    opening->applyShownTips();
    writeTableSequence(visit_.table, true);
  }
  makeCurrent(opening);
}

void TProfileManager::showNotices(TEkran* behind) {
  for (const auto& text : takePlayerNotices()) popUp(text, behind);
}

std::string TProfileManager::mainLoop() {
  runLoop(
      [this] {
        prepare();
        screenOpen = true;
      },
      [this] {
        _controlGUI();
        _controlKEYBOARD();
        showNotices(this);
        if (dAlpha == 0 && alpha == 0) toExit = 1;
        return !toExit;
      });
  screenOpen = false;
  // However the screen was left, the menu greets the player who is current now.
  mainMenu._prepareProfileManagerButton();
  plat::flushMouse();
  plat::flushKeys();
  return "";
}

// ---------------------------------------------------------------- update

void TProfileManager::_updateBack() { mainMenu._updateFromOtherScreen(); }

void TProfileManager::_updateProfiles() {
  over = nullptr;
  for (int k = startN; k < static_cast<int>(_profilesList.size()) && k < startN + kVisibleRows;
       ++k) {
    const int y = kRowY + kRowStep * (k - startN);
    if (mouse.inRect(220, y, 350, 24)) over = _profilesList[static_cast<size_t>(k)];
  }
  const bool room = static_cast<int>(_profilesList.size()) < kMaxProfiles;
  showWidget(Gui, "new", room);
  if (over && mouse.leftPressed) clicked = over;
  showWidget(Gui, "RENAME", clicked != nullptr);
  showWidget(Gui, "DELETE", clicked != nullptr && _profilesList.size() > 1);
}

void TProfileManager::update() {
  _updateSystem();
  _updateBack();
  _updateProfiles();
  _updateGui();
  _updateAlpha();
}

// ---------------------------------------------------------------- drawing

void TProfileManager::_drawBack() {
  mainMenu.draw();
  plat::setColor(255, 255, 255);
  plat::setAlpha(alpha);
  plat::setBlend(plat::Blend::Alpha);
  plat::setScale(1, 1);
  plat::setRotation(0);
  plat::drawImage(img, 250, 200);
}

void TProfileManager::_drawProfile(const TProfileData& entry, int x, int y, int r, int g, int b) {
  drawOutLinedText(entry.name, x, y, createRGB(0, 0, 0), createRGB(r, g, b), "CENTER");
}

void TProfileManager::_drawProfiles() {
  plat::setScale(1, 1);
  plat::setAlpha(alpha);
  plat::setImageFont(ProfileFont);
  mySetImageFont(ProfileFont);
  for (int k = startN; k < static_cast<int>(_profilesList.size()) && k < startN + kVisibleRows;
       ++k) {
    const auto& entry = _profilesList[static_cast<size_t>(k)];
    const int y = kRowY + kRowStep * (k - startN);
    // The active row keeps its colours under the mouse.
    if (entry == _profile)
      entry == clicked ? _drawProfile(*entry, kRowX, y, 200, 200, 0)
                       : _drawProfile(*entry, kRowX, y, 255, 255, 0);
    else if (entry == over)
      entry == clicked ? _drawProfile(*entry, kRowX, y, 255, 0, 0)
                       : _drawProfile(*entry, kRowX, y, 200, 200, 200);
    else if (entry == clicked)
      _drawProfile(*entry, kRowX, y, 0, 255, 0);
    else
      _drawProfile(*entry, kRowX, y, 255, 255, 255);
  }
  plat::setColor(255, 255, 255);
}

void TProfileManager::draw() {
  _drawBack();
  _drawGui();
  _drawProfiles();
  _drawMouse();
}

// ---------------------------------------------------------------- controls

void TProfileManager::_controlGUI() {
  if (!Gui) return;
  if (Gui->clickedItem("NEW")) goNEW();
  if (Gui->clickedItem("RENAME")) goRENAME();
  if (Gui->clickedItem("DELETE")) goDELETE();
  if (Gui->clickedItem("OK")) goOK();
  if (Gui->clickedItem("CANCEL")) goCANCEL();
  if (Gui->clickedItem("UP")) UP();
  if (Gui->clickedItem("DOWN")) DOWN();
}

void TProfileManager::_controlKEYBOARD() {
  if (plat::keyHit(plat::key::Escape) > 0) goCANCEL();
}

void TProfileManager::UP() {
  ++startN;
  if (startN + kVisibleRows > static_cast<int>(_profilesList.size())) --startN;
}

void TProfileManager::DOWN() { startN = std::max(0, startN - 1); }

void TProfileManager::goNEW() {
  if (static_cast<int>(_profilesList.size()) >= kMaxProfiles) return;
  // A key pressed on this screen is not the answer to the entry.
  plat::flushKeys();
  const std::string name = enterText.mainloop(this, Teksty::txtEnterNewProfileName, "", 0);
  if (name.empty() || name == TEnterText::kCancelled) return;
  std::string refusal;
  auto entry = addProfile(name, &refusal);
  if (!entry) {
    tellPlayer(name + " could not be made a new player: " + refusal + ". Nothing was changed.");
    return;
  }
  saveProfileFile();
  _profilesList.push_back(entry);
  clicked = _profile = entry;
  // The new profile is current at once, so the committed list holds it too: the index written
  // now names an active profile it lists (CANCEL takes both back). A player of that name deleted
  // in this visit is gone from it then.
  dropCommitted(entry->getMyID());
  profiles.push_back(copyProfileData(*entry));
  save();
  mainMenu._prepareProfileManagerButton();
}

void TProfileManager::goRENAME() {
  if (!clicked) return;
  plat::flushKeys();
  // The entry shows no close button here; Escape still leaves it.
  const std::string name =
      enterText.mainloop(this, Teksty::txtEnterNewProfileName, clicked->name, 1);
  if (name.empty() || name == TEnterText::kCancelled || name == clicked->name) return;
  const std::string oldName = clicked->name;
  const std::string oldUrl = clicked->url;
  const std::string folderId = getProfileIdByName(name);
  // The folder this player had before this visit, when a rename of this visit took them from it.
  std::optional<Taken> earlier;
  size_t earlierAt = 0;
  for (size_t i = 0; i < visit_.taken.size(); ++i)
    if (visit_.taken[i].url == oldUrl && !visit_.taken[i].visitCopy &&
        !visit_.taken[i].halfGivenBack) {
      earlier = visit_.taken[i];
      earlierAt = i;
    }
  const std::string home = earlier ? earlier->from : oldUrl;
  const std::string newUrl =
      profilesPath().empty() ? std::string() : profilesPath() + folderId + "/profile.dat";
  const bool current = profile && utf8::equalsNoCase(oldName, profile->name);
  // A new spelling of the same name keeps its folder, and so does a name given back in the visit
  // that took it away; another name's folder may hold another player's files (a deleted
  // player's, or ones that could not be read), kept aside first.
  const bool moves = folderId != clicked->getMyID();
  const bool backHome = moves && newUrl == home;
  // Given back the very name its folder still holds: there is nothing to write there.
  const bool untouched = backHome && storedProfileName(home) == name;
  std::optional<size_t> takenAt;
  std::optional<size_t> ownCopiesAt;  // the take of the player's own folder this rename made
  Room room;
  if (moves && !backHome) {
    takenAt = visit_.taken.size();
    std::string refusal;
    const Taken* taken = takeFolder(newUrl, home, roomWhy(newUrl), false, refusal);
    if (!taken) {
      tellPlayer(oldName + " could not be renamed " + name + ": " + refusal + ". The name stays " +
                 oldName + ".");
      return;
    }
    const std::string ending = taken->ending;
    makeProfileFolder(newUrl);
    releaseFolder(folderId);
    room = makeRoom(newUrl, ending, oldName + " is now " + name + ".",
                    oldName + " cannot be renamed " + name + ".", "The name stays " + oldName + ".",
                    !taken->owed.empty());
    if (!room.ok) {
      // Refused: what was copied aside stays, as the player is told, until CANCEL.
      tellPlayer(room.text);
      visit_.taken[*takenAt].from.clear();
      noteVisit();
      return;
    }
  } else if (!untouched) {
    // The player's own files are written over in place: CANCEL puts back the visit's copy.
    const size_t takes = visit_.taken.size();
    if (const std::string why = keepForVisit(newUrl); !why.empty()) {
      tellPlayer(oldName + " could not be renamed " + name + ": " + why + ". The name stays " +
                 oldName + ".");
      return;
    }
    if (visit_.taken.size() > takes) ownCopiesAt = takes;
  }
  const auto renamed = createProfileData(name, folderId);
  // The renamed player's files are written first; the rename is done only when they are.
  std::string failed;
  if (current) {
    profile->name = name;
    profile->url = renamed->url;
    plat::print("PROFILE URL : " + profile->url);
    // A refusal is the one word the player gets: the save's own box would name the new name. A
    // player whose saves are held back is told which file holds them back.
    if (!untouched && !path.empty() && !profile->save(false))
      failed = profile->savingHeldBack
                   ? renameProblem(profile->failedFile(),
                                   "holds back the saves of " + oldName + " in this run.")
                   : renameProblem(profile->failedFile(),
                                   "in " + name + "'s folder could not be written.");
  } else if (!untouched) {
    failed = carryStoredProfile(oldUrl, name, renamed->url);
  }
  if (!failed.empty()) {
    if (current) {
      profile->name = oldName;
      profile->url = oldUrl;
    }
    // A refused rename leaves every file of the player as before it: a folder it took is given
    // back, and files it wrote over in place too (a save can fail after its profile file is
    // written, when its level cannot be put in place): from the copies this rename made, or,
    // where an earlier change of the visit made them, by writing the player again under the name
    // they keep.
    if (takenAt) {
      letGo(*takenAt);
    } else if (ownCopiesAt) {
      letGo(*ownCopiesAt);
    } else if (current && !moves && !untouched && !path.empty()) {
      profile->save(false);
    }
    tellPlayer(oldName + " could not be renamed " + name + ": " + failed + " The name stays " +
               oldName + ".");
    return;
  }
  if (!room.text.empty()) tellPlayer(room.text);
  if (current) {
    // What is current is committed at once (see goNEW).
    if (moves) dropCommitted(renamed->getMyID());
    for (auto& entry : profiles)
      if (sameName(entry, oldName)) *entry = *renamed;
  }
  if (sameName(_profile, oldName)) {
    *_profile = *renamed;
    plat::print("_PROFILE URL : " + _profile->url);
    save();
  }
  *clicked = *renamed;
  // The folder an earlier rename of this visit wrote is nobody's now: given back first, then
  // left out of the note. Only that take: an earlier one of the same folder (a player the visit
  // made there and deleted) still gives it back to what the opening saved. A note that cannot be
  // written without it leaves the one that still has it, whose steps for it find nothing to do.
  if (moves && earlier) letGo(earlierAt);
  mainMenu._prepareProfileManagerButton();
}

void TProfileManager::findAktProfile() {
  _profile = _profilesList.empty() ? nullptr : _profilesList.front();
}

void TProfileManager::goDELETE() {
  if (!clicked || _profilesList.size() <= 1) return;
  if (yesOrNo(Teksty::txtUsuniecieProfilu, this) == 0) return;
  const auto gone = clicked;
  const auto at = std::find(_profilesList.begin(), _profilesList.end(), gone);
  if (at == _profilesList.end()) return;
  const auto where = at - _profilesList.begin();
  _profilesList.erase(at);
  if (gone == _profile) {
    findAktProfile();
    // Current at once, and saved; the player stays current through CANCEL. The note says so, and
    // how to put back the copy kept of their files, before anything is read or written: a player
    // read in is not taken back (the load may have changed what the current profile points to).
    // A player whose profile cannot be read is made current as nobody: CANCEL leaves nobody
    // current then, as the deletion does.
    const bool readable = _profile && storedProfileName(_profile->url).has_value();
    if (_profile) visit_.madeCurrent.push_back({_profile, readable});
    // Without the note, or without a whole copy of the files the save rewrites, the deletion is
    // not made.
    if (const std::string why = _profile ? keepForVisit(_profile->url) : ""; !why.empty()) {
      visit_.madeCurrent.pop_back();
      _profilesList.insert(_profilesList.begin() + where, gone);
      _profile = gone;
      noteVisit();
      tellPlayer(gone->name + " could not be deleted: " + why + ". Nothing was changed.");
      return;
    }
    makeCurrent(_profile ? openProfile(*_profile) : nullptr);
    if (readable && !profile) {
      // Read as a name, not as a game: nobody is current, through CANCEL too.
      visit_.madeCurrent.back().read = false;
      noteVisit();
    }
    save();
    mainMenu._prepareProfileManagerButton();
  }
  // The selection never stays on a row that is gone: OK would make it current.
  clicked = _profile;
}

void TProfileManager::goOK() {
  const TProfileDataPtr chosen = clicked ? clicked : _profile;
  const bool reads = chosen && (!profile || profile->getMyID() != chosen->getMyID());
  visitjournal::Journal commit;
  if (visit_.open) {
    // The commit is written down before it starts: from here on a start finishes it. The folders
    // renamed players left hold copies of games that live on under the new names; the visit's
    // own copies go. Without the note nothing is committed: the visit stays open, as it was.
    commit.entries = indexEntries(_profilesList);
    commit.act = chosen ? chosen->getMyID() : profile ? profile->getMyID() : std::string("NULL");
    std::string unreadable;
    commit.steps = commitSteps(_profilesList, unreadable);
    if (!unreadable.empty()) {
      tellPlayer("The changes could not be saved: " + unreadable +
                 " Nothing was changed yet: OK can be tried again, or CANCEL leaves the players as "
                 "they were.");
      return;
    }
    commit.steps.insert(commit.steps.end(), pending_.begin(), pending_.end());
    if (!writeNote(commit)) {
      plat::print("Napotkano problem : " + visitjournal::path(profilesPath()) +
                  " could not be written; OK commits nothing");
      // A note this run may not write at all is not written by a second OK either.
      tellNoteNotWritten("The changes could not be saved",
                         noteWritable() ? "Nothing was changed yet: OK can be tried again, or "
                                          "CANCEL leaves the players as they were."
                                        : "Nothing was changed, and no change of the players can "
                                          "be saved in this run: CANCEL leaves them as they were.");
      return;
    }
  }
  profiles = _profilesList;
  _profile = chosen;
  if (reads) makeCurrent(openProfile(*_profile));
  if (visit_.open) {
    // The chosen player could not be read: nobody is current, and the index says so.
    if (!profile && commit.act != "NULL") {
      commit.act = "NULL";
      writeNote(commit);
    }
    saveProfileFile();
    bool indexWritten = true;
    const auto left = visitjournal::replay(
        profilesPath(), commit, [&](const auto& j) { return indexWritten = writeIndex(j); });
    tellWhatStays(left);
    closeNote(left, indexWritten);
    visit_.open = false;
  } else {
    save();
  }
  // Committed: a CANCEL during the fade-out has nothing left to undo.
  rememberVisit();
  dAlpha = 0;
  mainMenu._prepareProfileManagerButton();
}

void TProfileManager::goCANCEL() {
  undoVisit();
  dAlpha = 0;
}

int TProfileManager::createNewProfile() {
  const std::string name = enterText.mainloop(&mainMenu, Teksty::txtEnterNewProfileName, "", 1);
  if (name.empty() || name == TEnterText::kCancelled) return 0;
  profiles.push_back(addProfile(name));
  save();
  plat::flushKeys();
  plat::flushMouse();
  mainMenu._prepareProfileManagerButton();
  return 0;
}

void TProfileManager::autoPlay(TAutoInput& input) { input.key(plat::key::Escape); }
