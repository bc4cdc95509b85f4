#include "tutorial/tutorialobj.h"

#include <algorithm>

#include "datafile/numeric.h"
#include "datafile/txtfile.h"
#include "datafile/utf8.h"
#include "datafile/vcmfile.h"
#include "platform/input.h"
#include "profiles/profile.h"
#include "tutorial/tutorialgame.h"

TTutorialObj tutorialObj;

std::vector<TTutorialTipPtr> TTutorialObj::tipsList;
TTutorialGame* TTutorialObj::game = nullptr;

namespace {

const char* const fontPath = "gfx/fonts/bluehigh.ttf";
// Where a tip stands when its file names no usable position.
constexpr float defaultX = 400;
constexpr float defaultY = 300;

std::string tipKey(int n, const std::string& ending) {
  return "tutorial::tut" + std::to_string(n) + "::" + ending;
}

// Lines `what`1 .. `what`K, K read from `count`.
std::vector<std::string> readLines(const TVCMFile& file, int n, const std::string& count,
                                   const std::string& what) {
  std::vector<std::string> lines;
  const int k = std::clamp(readInt(file, tipKey(n, count)), 0, 1000);
  for (int i = 1; i <= k; ++i) lines.push_back(file.getString(tipKey(n, what + std::to_string(i))));
  return lines;
}

}  // namespace

TTutorialObj::TTutorialObj() { id = "TUTORIAL-OBJ"; }

void resetTutorial() {
  TTutorialObj::tipsList.clear();
  tutorialObj.actTip = nullptr;
  tutorialObj.ekr = nullptr;
}

void TTutorialObj::connectProfiles() {
  // Every tip waits again only for a new tournament; a profile read back takes its shown tips out
  // of the tips still waiting.
  TProfile::hooks.reloadTutorial = [this] {
    setup();
    actTip = nullptr;
  };
  TProfile::hooks.tipShown = [this](const std::string& tipId) {
    if (auto tip = getTipById(tipId)) std::erase(tipsList, tip);
  };
}

void TTutorialObj::setup() {
  TArrow::img = loadImage2("gfx/gui/tutorial/arrow.png");
  back[0] = loadImage2("gfx/gui/tutorial/back.png");
  back[1] = loadImage2("gfx/gui/tutorial/back-normal.png");
  for (const auto& image : {TArrow::img, back[0], back[1]})
    if (image) plat::midHandleImage(image);
  font[0] = plat::loadImageFont(fontPath, 16, true);
  font[1] = plat::loadImageFont(fontPath, 20, true);
  font[2] = plat::loadImageFont(fontPath, 24, true);
  TTutorialTip::titleFont = plat::loadImageFont(fontPath, 24, true);

  auto file = loadVCMFile("data/tutorial.dat");
  TTutorialTip::txtClick = readTxtData(loadTxtFile("txt/tutorial.txt"), 6);
  tipsList.clear();
  const int count = std::clamp(readInt(*file, "tutorial::i"), 0, 1000);
  for (int n = 1; n <= count; ++n) {
    auto tip = std::make_shared<TTutorialTip>();
    _setupTipStandards(*tip, *file, n);
    _setupTipImg(*tip, *file, n);
    _setupTipBack(*tip, *file, n);
    _setupTipFont(*tip, *file, n);
    _setupTipPosition(*tip, *file, n);
    _setupTipConditions(*tip, *file, n);
    _setupTipActions(*tip, *file, n);
    _setupTipEraseConditions(*tip, *file, n);
    tip->countDims();
    tipsList.push_back(tip);
  }
  connectProfiles();
}

void TTutorialObj::_setupTipStandards(TTutorialTip& tip, const TVCMFile& file, int n) {
  auto texts = loadTxtFile(file.getString("tutorial::txtFile"));
  tip.id = utf8::upper(file.getString(tipKey(n, "id")));
  tip.title = readTxtData(texts, readInt(file, tipKey(n, "title")));
  tip.txt = readTxtData(texts, readInt(file, tipKey(n, "txt")));
  tip.screen = utf8::upper(file.getString(tipKey(n, "screen")));
}

void TTutorialObj::_setupTipImg(TTutorialTip& tip, const TVCMFile& file, int n) {
  const std::string path = file.getString(tipKey(n, "img"));
  if (path.empty()) return;
  tip.img = plat::loadImage(path);  // a missing picture leaves the tip without one, silently
  if (tip.img) plat::midHandleImage(tip.img);
}

void TTutorialObj::_setupTipFont(TTutorialTip& tip, const TVCMFile& file, int n) {
  const std::string size = utf8::upper(file.getString(tipKey(n, "font")));
  tip.font = size == "SMALL" ? font[0] : size == "BIG" ? font[2] : font[1];
}

void TTutorialObj::_setupTipBack(TTutorialTip& tip, const TVCMFile& file, int n) {
  tip.back = utf8::upper(file.getString(tipKey(n, "back"))) == "NORMAL" ? back[1] : back[0];
}

void TTutorialObj::_setupTipPosition(TTutorialTip& tip, const TVCMFile& file, int n) {
  const auto words = tutorialTokens(utf8::upper(file.getString(tipKey(n, "pos"))));
  tip.dim.x = defaultX;
  tip.dim.y = defaultY;
  // Anything but "POSITION x y" leaves the tip at the default place rather than nowhere.
  if (words.size() >= 3 && words[0] == "POSITION") {
    tip.dim.x = static_cast<float>(tutorialInt(words[1]));
    tip.dim.y = static_cast<float>(tutorialInt(words[2]));
  }
}

void TTutorialObj::_setupTipConditions(TTutorialTip& tip, const TVCMFile& file, int n) {
  tip.compileConditions(readLines(file, n, "conds", "condition"));
}

void TTutorialObj::_setupTipActions(TTutorialTip& tip, const TVCMFile& file, int n) {
  tip.compileActions(readLines(file, n, "actions", "action"));
}

void TTutorialObj::_setupTipEraseConditions(TTutorialTip& tip, const TVCMFile& file, int n) {
  tip.compileEraseConditions(readLines(file, n, "eraseConds", "eraseCondition"));
}

TTutorialTipPtr TTutorialObj::getTipById(const std::string& tipId) {
  const std::string wanted = utf8::upper(tipId);
  for (const auto& tip : tipsList)
    if (tip->id == wanted) return tip;
  return nullptr;
}

int TTutorialObj::bylTutorial(const std::string& tipId) { return getTipById(tipId) ? 0 : 1; }

void TTutorialObj::startTutorial(const std::string& tipId) {
  if (tipId.empty()) return;
  if (auto tip = getTipById(tipId)) startTutorial(tip);
}

void TTutorialObj::startTutorial(TTutorialTipPtr tip) {
  if (!tip) return;
  // The click that may have started play is not the click that takes the tip away.
  plat::flushMouse();
  std::erase(tipsList, tip);
  // Shown from this moment: saved even if the game ends while the tip is on screen.
  if (auto profile = currentProfile()) profile->lekcjeTutoriala.push_back(tip->id);
  actTip = tip;
  tip->reset();
}

void TTutorialObj::hideAll() {
  if (actTip) actTip->hide();
}

void TTutorialObj::update() {
  if (!ekr) return;
  if (actTip) {
    // The active tip runs on whichever host calls the hook until it has faded out. Hold it while
    // it runs: it may end itself (clearing actTip) within its own update.
    auto tip = actTip;
    tip->update(*ekr);
    return;
  }
  for (const auto& tip : tipsList) {
    if (tip->screen != ekr->id || !tip->check(*ekr)) continue;
    startTutorial(tip);
    return;
  }
}

// A panel that paints the card table behind itself calls the hook twice in a frame (the table's
// draw and its own), so the tip is drawn within the picture behind the panel and again over it.
void TTutorialObj::draw() {
  if (actTip && ekr) actTip->draw();
}

namespace {

bool tutorialRuns() {
  auto profile = currentProfile();
  return profile && profile->tutorialOn != 0;
}

}  // namespace

int _updateTutorial(TEkran* host) {
  if (!tutorialRuns() || !host) return 0;
  tutorialObj.ekr = host;
  tutorialObj.update();
  return 0;
}

int _drawTutorial(TEkran* host) {
  if (!tutorialRuns() || !host) return 0;
  tutorialObj.ekr = host;
  tutorialObj.draw();
  return 0;
}
