// The chooser screen of the profile manager, drawn over the main menu.
#include <algorithm>
#include <filesystem>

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

// A stored profile follows its new name into the new name's folder, which holds nothing of
// another player's by now (it was kept aside). The old folder keeps its files until the visit is
// committed, so a cancelled screen still finds the profile under its old name.
void copyStoredProfile(const std::string& from, const std::string& name, const std::string& to) {
  if (from.empty() || to.empty() || plat::fileType(from) != plat::FileType::File) return;
  auto file = loadVCMFile(from);
  file->setString("profile::name", name);
  file->save(to);
  const std::string level = plat::extractDir(from) + "/questlevel.lvl";
  const std::string newLevel = plat::extractDir(to) + "/questlevel.lvl";
  if (level == newLevel) return;
  std::error_code ec;
  if (plat::fileType(level) != plat::FileType::File) {
    // The level a former owner of the folder left (kept aside already) is not this player's.
    if (plat::fileType(newLevel) == plat::FileType::File) std::filesystem::remove(newLevel, ec);
    return;
  }
  std::filesystem::copy_file(level, newLevel, std::filesystem::copy_options::overwrite_existing,
                             ec);
}

}  // namespace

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
  rememberVisit();
  _prepareSelf();
}

void TProfileManager::rememberVisit() {
  // Copies: a rename changes committed entries in place.
  visit_.profiles.clear();
  for (const auto& entry : profiles)
    visit_.profiles.push_back(std::make_shared<TProfileData>(*entry));
  visit_.profile = profile;
  visit_.name = profile ? profile->name : "";
  visit_.url = profile ? profile->url : "";
  visit_.table = readTableSequence();
  visit_.keptAside.clear();
  visit_.renames.clear();
}

void TProfileManager::undoVisit() {
  profiles.clear();
  for (const auto& entry : visit_.profiles)
    profiles.push_back(std::make_shared<TProfileData>(*entry));
  // The folders the visit's renames wrote are nobody's now; what NEW and RENAME kept aside goes
  // back where it was, the last first.
  setAsideRenamed(false);
  for (auto kept = visit_.keptAside.rbegin(); kept != visit_.keptAside.rend(); ++kept)
    keepaside::putBack(*kept);
  visit_.keptAside.clear();
  visit_.renames.clear();
  // The profile current at opening was saved then, under its own name; a
  // rename changed only its name and path since.
  if (visit_.profile) {
    visit_.profile->name = visit_.name;
    visit_.profile->url = visit_.url;
  }
  if (profile != visit_.profile) {
    makeCurrent(visit_.profile);
    // Another profile read in this visit (after DELETE) put its shown tips and its sequence
    // values into the tutorial and the card table: the restored player's come back with them.
    if (profile) profile->applyShownTips();
    writeTableSequence(visit_.table, true);
  }
  save();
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
}

void TProfileManager::goRENAME() {
  if (!clicked) return;
  const std::string name =
      enterText.mainloop(this, Teksty::txtEnterNewProfileName, clicked->name, 0);
  if (name.empty() || name == TEnterText::kCancelled) return;
  const std::string oldName = clicked->name;
  const auto renamed = createProfileData(name, getProfileIdByName(name));
  // A new spelling of the same name keeps its folder; another name's folder may hold another
  // player's files (a deleted player's, or ones that could not be read), kept aside first.
  const bool moves = renamed->getMyID() != clicked->getMyID();
  if (moves &&
      !makeRoom(renamed->url, oldName + " is now " + name + ".", "The name stays " + oldName + "."))
    return;
  if (moves) visit_.renames.emplace_back(clicked->url, renamed->url);
  if (profile && utf8::equalsNoCase(oldName, profile->name)) {
    profile->name = name;
    profile->url = renamed->url;
    plat::print("PROFILE URL : " + profile->url);
    saveProfileFile();
    // What is current is committed at once (see goNEW).
    if (moves) dropCommitted(renamed->getMyID());
    for (auto& entry : profiles)
      if (sameName(entry, oldName)) *entry = *renamed;
  } else {
    copyStoredProfile(clicked->url, name, renamed->url);
  }
  if (sameName(_profile, oldName)) {
    *_profile = *renamed;
    plat::print("_PROFILE URL : " + _profile->url);
    save();
  }
  *clicked = *renamed;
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
  }
  // The selection never stays on a row that is gone: OK would make it current.
  clicked = _profile;
}

void TProfileManager::goOK() {
  profiles = _profilesList;
  if (clicked) _profile = clicked;
  if (_profile && (!profile || profile->getMyID() != _profile->getMyID()))
    makeCurrent(openProfile(*_profile));
  save();
  // The folders renamed players left hold copies of games that live on under the new names.
  setAsideRenamed(true);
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
