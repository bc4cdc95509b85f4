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
  // The level goes first: the profile written under the new name is whole with it.
  const std::string level = plat::extractDir(from) + "/questlevel.lvl";
  const std::string newLevel = plat::extractDir(to) + "/questlevel.lvl";
  if (level != newLevel) {
    if (plat::fileType(level) == plat::FileType::File) {
      const auto levelBytes = keepaside::readSaved(level, ec);
      if (!levelBytes)
        return "its " + renameProblem(level, "cannot be read (" + ec.message() + ").");
      if (!plat::saveBytes(std::vector<uint8_t>(levelBytes->begin(), levelBytes->end()), newLevel))
        return renameProblem(newLevel, "in " + name + "'s folder could not be written.");
    } else if (plat::fileType(newLevel) == plat::FileType::File) {
      // The level a former owner of the folder left (kept aside already) is not this player's.
      std::filesystem::remove(newLevel, ec);
    }
  }
  file->setString("profile::name", name);
  if (!file->save(to)) return renameProblem(to, "in " + name + "'s folder could not be written.");
  return "";
}

void TProfileManager::setup() {
  img = loadImage2("gfx/gui/profileManager/panel.png");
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
  rememberVisit();
  visit_.open = true;
  noteVisit();
}

void TProfileManager::rememberVisit() {
  // Copies: a rename changes committed entries in place.
  visit_.profiles.clear();
  for (const auto& entry : profiles)
    visit_.profiles.push_back(std::make_shared<TProfileData>(*entry));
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
  // wrote it. A start after the game was cut short in between does the rest (visitjournal.h).
  const auto journal = undoJournal();
  visitjournal::write(profilesPath(), journal);
  keepPending(visitjournal::replay(
      profilesPath(), journal, [this](const visitjournal::Journal& j) { return writeIndex(j); }));
  profiles.clear();
  for (const auto& entry : visit_.profiles)
    profiles.push_back(std::make_shared<TProfileData>(*entry));
  visit_.taken.clear();
  visit_.open = false;
  if (visit_.profile) {
    visit_.profile->name = visit_.name;
    visit_.profile->url = visit_.url;
  }
  if (profile == visit_.profile) return;
  // Another player was read in this visit (after DELETE): that load may have changed what the
  // profile of the opening points to (the teams and matches of a tournament are the catalogue's
  // own objects), so that player is read again from the files the opening saved, now back as
  // they were. Reading also takes their shown tips out of the waiting ones and gives back their
  // sequence values.
  TProfilePtr opening = visit_.profile ? loadProfile(*visit_.profile) : nullptr;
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
  auto entry = addProfile(name);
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
    if (visit_.taken[i].url == oldUrl && !visit_.taken[i].visitCopy) {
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
  Room room;
  if (moves && !backHome) {
    takenAt = visit_.taken.size();
    const std::string ending = takeFolder(newUrl, home, roomWhy(newUrl), false).ending;
    createProfileData(name, folderId);
    releaseFolder(folderId);
    room =
        makeRoom(newUrl, ending, oldName + " is now " + name + ".",
                 oldName + " cannot be renamed " + name + ".", "The name stays " + oldName + ".");
    if (!room.ok) {
      // Refused: what was copied aside stays, as the player is told, until CANCEL.
      tellPlayer(room.text);
      visit_.taken[*takenAt].from.clear();
      noteVisit();
      return;
    }
  } else if (!untouched) {
    // The player's own files are written over in place: CANCEL puts back the visit's copy.
    if (const std::string why = keepForVisit(newUrl); !why.empty()) {
      tellPlayer(oldName + " cannot be renamed " + name + ": its " + why + ". The name stays " +
                 oldName + ".");
      return;
    }
  }
  const auto renamed = createProfileData(name, folderId);
  // The renamed player's files are written first; the rename is done only when they are.
  std::string failed;
  if (current) {
    profile->name = name;
    profile->url = renamed->url;
    plat::print("PROFILE URL : " + profile->url);
    // A refusal is the one word the player gets: the save's own box would name the new name.
    if (!untouched && !path.empty() && !profile->save(false))
      failed =
          renameProblem(profile->failedFile(), "in " + name + "'s folder could not be written.");
  } else if (!untouched) {
    failed = carryStoredProfile(oldUrl, name, renamed->url);
  }
  if (!failed.empty()) {
    if (current) {
      profile->name = oldName;
      profile->url = oldUrl;
    }
    if (takenAt) {
      giveBack(visit_.taken[*takenAt]);
      visit_.taken.erase(visit_.taken.begin() + static_cast<std::ptrdiff_t>(*takenAt));
      noteVisit();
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
  // made there and deleted) still gives it back to what the opening saved.
  if (moves && earlier) {
    giveBack(*earlier);
    visit_.taken.erase(visit_.taken.begin() + static_cast<std::ptrdiff_t>(earlierAt));
    noteVisit();
  }
  mainMenu._prepareProfileManagerButton();
}

void TProfileManager::findAktProfile() {
  _profile = _profilesList.empty() ? nullptr : _profilesList.front();
}

void TProfileManager::goDELETE() {
  if (!clicked || _profilesList.size() <= 1) return;
  if (yesOrNo(Teksty::txtUsuniecieProfilu, this) == 0) return;
  std::erase(_profilesList, clicked);
  if (clicked == _profile) {
    findAktProfile();
    makeCurrent(_profile ? openProfile(*_profile) : nullptr);
    // Current at once, and saved: CANCEL puts back the copy kept of the player's files first.
    // Without that copy their files are not written before OK.
    const std::string why = profile ? keepForVisit(profile->url) : "";
    if (why.empty())
      save();
    else
      tellPlayer(profile->name + " is the current player now, but their " + why + ". " +
                 profile->name + "'s game is saved when OK closes the list.");
    mainMenu._prepareProfileManagerButton();
  }
  // The selection never stays on a row that is gone: OK would make it current.
  clicked = _profile;
}

void TProfileManager::goOK() {
  profiles = _profilesList;
  if (clicked) _profile = clicked;
  if (_profile && (!profile || profile->getMyID() != _profile->getMyID()))
    makeCurrent(openProfile(*_profile));
  if (visit_.open) {
    // The commit is written down before it starts: from here on a start finishes it. The folders
    // renamed players left hold copies of games that live on under the new names; the visit's
    // own copies go.
    visitjournal::Journal commit;
    commit.entries = indexEntries(profiles);
    commit.act = profile ? profile->getMyID() : std::string("NULL");
    commit.steps = commitSteps();
    commit.steps.insert(commit.steps.end(), pending_.begin(), pending_.end());
    visitjournal::write(profilesPath(), commit);
    saveProfileFile();
    bool indexWritten = true;
    const auto left = visitjournal::replay(
        profilesPath(), commit, [&](const auto& j) { return indexWritten = writeIndex(j); });
    tellWhatStays(left);
    if (indexWritten) {
      keepPending(left);
    } else {
      // The note stays as written: a start that can write the index finishes the commit.
      pending_.clear();
      for (const auto& l : left) pending_.push_back(l.step);
      if (!mainFile.empty())
        tellPlayer("The list of players could not be saved: " + plat::stripDir(mainFile) +
                   " could not be written.");
    }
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
