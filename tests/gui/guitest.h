#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "datafile/delta.h"
#include "gui/mouse.h"
#include "gui/vgmfont.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/imagefont.h"
#include "platform/input.h"

// What the GUI layer's error report (a message box) starts with.
inline const std::string kBlad = " >> BLAD! << : ";

// A headless 1024 x 768 display, a frame factor of 1, a quiet mouse and a
// fresh temporary folder for the files a test writes. The working folder is
// put back afterwards.
class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::startup(plat::BackendKind::Headless);
    plat::headless::setQuiet(true);
    ASSERT_TRUE(plat::graphics(1024, 768));
    plat::setVirtualResolution(1024, 768);
    plat::setImageFont(nullptr);
    TVGMFont::forgetReports();
    plat::setScale(1, 1);
    plat::setAlpha(1);
    plat::setColor(255, 255, 255);
    plat::flushMouse();
    plat::flushKeys();
    delta = 1;
    resetMouse(0, 0);
    startDir_ = plat::currentDir();
    std::string pattern = (std::filesystem::temp_directory_path() / "vantorra-gui-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }

  void TearDown() override {
    plat::changeDir(startDir_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    plat::shutdown();
  }

  // Writes a file under the test's folder (parents made); returns its path.
  std::string write(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::path(dir_) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  std::string path(const std::string& name) const {
    return (std::filesystem::path(dir_) / name).string();
  }

  // The texts of the message boxes shown so far, and forgetting them.
  static std::vector<std::string> messages() {
    std::vector<std::string> texts;
    for (const auto& m : plat::headless::messages()) texts.push_back(m.text);
    return texts;
  }
  static void clearMessages() { plat::headless::clearMessages(); }
  // The GUI layer's error reports among lines printed to standard output: a
  // file's reports after its first one go there instead of a box each.
  static std::vector<std::string> printedReports(const std::string& out) {
    std::vector<std::string> reports;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind(kBlad, 0) == 0) reports.push_back(line);
    return reports;
  }

  // The mouse as the widgets read it, without going through the platform.
  static void resetMouse(int x, int y, int pressed = 0, int held = 0) {
    mouse.x = x;
    mouse.y = y;
    mouse.px = mouse.py = mouse.vx = mouse.vy = 0;
    mouse.leftPressed = pressed;
    mouse.leftHolded = held;
    mouse.rightPressed = mouse.rightHolded = mouse.middleHit = mouse.middleHold = 0;
    mouse._leftHolded = mouse._leftHoldedTime = 0;
    mouse._v = 1;
    mouse.cur = nullptr;
    mouse.listaKursorow.clear();
  }

  // A font whose every character has the same advance, so layouts are
  // predictable (Debian's fonts-dejavu-core; none of the game's faces is
  // monospaced).
  static std::string monoFontPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
  }
  static plat::ImageFontPtr monoFont(int size = 10) {
    return plat::loadImageFont(monoFontPath(), size, true);
  }

  std::string dir_;
  std::string startDir_;
};
