#pragma once

// The main menu and its dialogs on the headless backend with the shipped data:
// a display, a temporary per-user folder with its "Profiles" folder, the
// screens set up as the loading steps do, and no profile yet.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gui/mouse.h"
#include "headless_test.h"
#include "levels/team.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "profiles/profilemanager.h"
#include "profiles/teksty.h"
#include "screens/entertext.h"
#include "screens/flasheffect.h"
#include "screens/mainmenu.h"
#include "screens/popup.h"

class MenuTest : public HeadlessTest {
 protected:
  void SetUp() override {
    startHeadless();
    home_ = makeTempDir();
    ASSERT_FALSE(home_.empty());
    ASSERT_TRUE(enterDataFolder());
    usePerUserFolder(home_ + "/Profiles/");
    std::filesystem::create_directories(home_ + "/Profiles");
    ASSERT_TRUE(plat::graphics(1024, 768));
    restartClock();
    resetManager();
    static bool loaded = false;  // the screens keep their pictures for the whole run
    if (!loaded) {
      Teksty::setup();
      myPopUp.setup();
      enterText.setup();
      profileManager.setup();
      mainMenu.setup();
      loadTeams();
      loaded = true;
    }
    TFlashEffect::flashesList.clear();
  }

  void TearDown() override {
    resetManager();
    HeadlessTest::TearDown();
  }

  static void usePerUserFolder(const std::string& profiles) {
    TProfileManager::path = profiles;
    TProfileManager::mainFile = profiles.empty() ? "" : profiles + "profiles.dat";
    setProfilesPath(profiles);
  }

  // The manager as a new run finds it, before its start reads the files.
  static void resetManager() {
    profileManager.forgetRun();
    profileManager.profile = nullptr;
    setCurrentProfile(nullptr);
    profileManager.profiles.clear();
    profileManager._profilesList.clear();
    profileManager._profile = nullptr;
    profileManager.clicked = nullptr;
    profileManager.over = nullptr;
    profileManager.screenOpen = false;
  }

  // An event `frames` frames from now.
  static plat::headless::Event at(int frames, plat::headless::EventKind kind, int a = 0, int b = 0,
                                  const std::string& text = "") {
    plat::headless::Event e;
    e.frame = plat::headless::frameCount() + frames;
    e.kind = kind;
    e.a = a;
    e.b = b;
    e.text = text;
    return e;
  }
  static plat::headless::Event typed(int frames, const std::string& text) {
    return at(frames, plat::headless::EventKind::Type, 0, 0, text);
  }
  // The pointer moves to (x, y) and clicks there a frame later.
  static std::vector<plat::headless::Event> clickAt(int frames, int x, int y) {
    return {at(frames, plat::headless::EventKind::Move, x, y),
            at(frames + 1, plat::headless::EventKind::Click, 1)};
  }

  // A script written before a table of cases ran, its frames moved to start now.
  static void runScript(std::vector<plat::headless::Event> script, int writtenAt) {
    for (auto& e : script) e.frame += plat::headless::frameCount() - writtenAt;
    plat::headless::setScript(std::move(script));
  }

  std::string profilesDir() const { return home_ + "/Profiles/"; }

  static std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // A committed profile entry with its file (a profile of that name saved there).
  TProfileDataPtr addSaved(const std::string& name) {
    auto entry = createProfileData(name, getProfileIdByName(name));
    TProfile p;
    p.name = name;
    p.url = entry->url;
    p.save();
    profileManager.profiles.push_back(entry);
    return entry;
  }

  // Makes the committed entry `name` the current profile, loaded from its file.
  void makeCurrent(const std::string& name) {
    auto entry = profileManager.getProfileData(getProfileIdByName(name));
    ASSERT_TRUE(entry);
    profileManager.profile = loadProfile(*entry);
    setCurrentProfile(profileManager.profile);
  }

  std::string home_;
};
