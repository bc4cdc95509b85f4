/*
 * Loads an index of stories, then one story's slides, and shows them with a cross-fade until the
 * player leaves. setup fills the index, setStory loads the slides into storys and picks the first,
 * and mainLoop needs that chosen slide to show anything. aktStory is the slide fading in and
 * lastStory the one beneath it; only aktStory's opacity moves. The Gui's texts and buttons are
 * derived from these two in each update.
 */
#include "screens/story.h"

#include "datafile/delta.h"
#include "datafile/filecount.h"
#include "datafile/numeric.h"
#include "datafile/txtfile.h"
#include "datafile/utf8.h"
#include "datafile/vcmfile.h"
#include "effects/bonusbow.h"
#include "effects/particle.h"
#include "gui/gui.h"
#include "gui/text.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "shellbase/autoinput.h"
#include "shellbase/states.h"
#include "shellbase/systemtick.h"

TStory story;

void TStoryPart::update() {
  // Only a rise is handled: at or above the target nothing moves. From 0 to 1 takes 20 frame
  // units.
  if (alpha >= dAlpha) return;
  alpha += 0.05f * delta;
  if (alpha > dAlpha) alpha = dAlpha;
}

void TStoryPart::draw() {
  plat::setColor(255, 255, 255);
  plat::setAlpha(alpha);
  if (img) plat::drawImage(img, 26, 21);
}

namespace {

int whole(float v) { return truncInt(v); }

}  // namespace

void TStory::setup() {
  const auto index = loadVCMFile("data/story.dat");
  for (int i : numberedItems(*index, "storys::i", "storys::story", true)) {
    auto entry = std::make_shared<TStoryData>();
    const std::string key = "storys::story" + std::to_string(i);
    entry->id = index->getString(key + "::id");
    entry->url = index->getString(key + "::url");
    storysList.push_back(entry);
  }
  Gui = loadGui("gfx/gui/story/story.gui");
}

std::vector<TStoryPartPtr> TStory::loadStory(const std::string& path) {
  const auto file = loadVCMFile(path);
  const auto texts = loadTxtFile(file->getString("story::txtFile"));
  // maxStory becomes the highest id in this file, not the number of slides: ids 1, 2 and 5 give 5.
  maxStory = 0;
  std::vector<TStoryPartPtr> list;
  for (int i : numberedItems(*file, "story::i", "story::story", true)) {
    const std::string key = "story::story" + std::to_string(i);
    auto part = std::make_shared<TStoryPart>();
    part->id = whole(file->getFloat(key + "::id"));
    part->txt = readTxtData(texts, whole(file->getFloat(key + "::txt")));
    part->img = plat::loadImage(file->getString(key + "::gfx"));
    if (part->id > maxStory) maxStory = part->id;
    list.push_back(part);
  }
  return list;
}

// Both names are put in upper case before comparing; of two entries with one name the first wins.
TStoryDataPtr TStory::getStoryData(const std::string& name) const {
  const std::string wanted = utf8::upper(name);
  for (const auto& entry : storysList)
    if (utf8::upper(entry->id) == wanted) return entry;
  return nullptr;
}

TStoryPartPtr TStory::getStoryPart(int number) const {
  for (const auto& part : storys)
    if (part->id == number) return part;
  return nullptr;
}

void TStory::setStoryPart(int number) {
  auto part = getStoryPart(number);
  // The show needs a slide at all times: a gap in the numbering is no step.
  if (!part) return;
  // lastStory takes over before aktStory changes, so the old slide stays drawn beneath; alpha 0
  // restarts the fade of a slide seen before.
  lastStory = aktStory;
  aktStory = part;
  aktStory->alpha = 0;
}

bool TStory::setStory(const std::string& name) {
  const auto entry = getStoryData(name);
  // An unknown name returns before anything is changed, but a story without slides has already
  // replaced storys, so both slide pointers are cleared with it.
  if (!entry) return false;
  storys = loadStory(entry->url);
  if (storys.empty()) {
    aktStory = lastStory = nullptr;
    return false;
  }
  if (getStoryPart(1)) {
    setStoryPart(1);
  } else {
    // Slides not numbered from 1 start at the first in the file.
    lastStory = aktStory;
    aktStory = storys.front();
    aktStory->alpha = 0;
  }
  return true;
}

void TStory::goSkip() {
  // Value and target both jump to 1, so mainLoop's end test holds in the same step, with no
  // gradual darkening.
  fade = 1;
  dFade = 1;
}

void TStory::goNext() {
  if (aktStory) setStoryPart(aktStory->id + 1);
}

void TStory::goPrev() {
  if (aktStory) setStoryPart(aktStory->id - 1);
}

// ---------------------------------------------------------------- frame

void TStory::_updateGUI() {
  if (!Gui) return;
  Gui->update();
  // The two texts cross-fade with the slide: at alpha 0.3 the new text stands at 0.3 and the old
  // one at 0.7.
  const float shown = aktStory ? aktStory->alpha : 0;
  if (auto akt = Gui->getItemAs<TText>("textAkt")) {
    akt->_alpha = akt->_dAlpha = shown;
    if (aktStory) akt->_txt = aktStory->txt;
  }
  if (auto last = Gui->getItemAs<TText>("textLast")) {
    last->_alpha = last->_dAlpha = lastStory ? 1 - shown : 0;
    if (lastStory) last->_txt = lastStory->txt;
  }
  // Position in the file decides, not the id. A story of one slide is both first and last, so of
  // these four buttons only ok shows.
  const bool atLast = aktStory && !storys.empty() && aktStory == storys.back();
  const bool atFirst = aktStory && !storys.empty() && aktStory == storys.front();
  const auto show = [this](const char* widget, bool on) {
    if (auto w = Gui->getItem(widget)) w->setState(on ? 1 : 0, on ? 1 : 0);
  };
  show("next", !atLast);
  show("skip", !atLast);
  show("ok", atLast);
  show("prev", !atFirst);
}

void TStory::_updateStory() {
  if (aktStory) aktStory->update();
}

void TStory::update() {
  _updateSystem();
  _updateGUI();
  _updateStory();
  _updateEmitters(nullptr);
  _updateParticles(nullptr);
  _updateFade();
}

void TStory::_drawStory() {
  plat::setBlend(plat::Blend::Alpha);
  plat::setScale(1, 1);
  plat::setRotation(0);
  // The former slide keeps the opacity it had reached and goes first, so the new one covers it
  // while fading in.
  if (lastStory) lastStory->draw();
  if (aktStory) aktStory->draw();
}

void TStory::draw() {
  _drawStory();
  _drawGui();
  _drawParticles(nullptr);
  _drawFade();
  _drawMouse();
}

void TStory::prepare() {
  _exit = 0;
  wynik = states::GET_NEXT_LEVEL;
  fade = 0;
  dFade = 0;
}

void TStory::_controlGUI() {
  if (!Gui) return;
  if (Gui->clickedItem("next")) goNext();
  if (Gui->clickedItem("skip")) goSkip();
  if (Gui->clickedItem("OK")) goSkip();
  if (Gui->clickedItem("prev")) goPrev();
}

void TStory::_controlKEYBOARD() {
  if (plat::keyHit(plat::key::Escape) > 0) goSkip();
  if (plat::keyHit(plat::key::Enter) > 0) goSkip();
}

std::string TStory::mainLoop() {
  runLoop(
      [this] {
        prepare();
        // Without a slide there is nothing to tell: the quest goes on.
        return aktStory != nullptr;
      },
      [this] {
        _controlGUI();
        _controlKEYBOARD();
        if (fade == 1 && dFade == 1) _exit = 1;
        if (plat::appTerminate()) _exit = 1;
        return !_exit;
      });
  return wynik;
}

void TStory::autoPlay(TAutoInput& input) {
  // Reads each slide once it has faded in, then steps on to the end.
  if (!aktStory || aktStory->alpha < 1) {
    input.wait(1);
    return;
  }
  // back() needs a slide in storys; aktStory is set only from a story that has some.
  const bool atLast = aktStory == storys.back();
  if (!input.clickWidget(*this, atLast ? "ok" : "next", 5)) input.key(plat::key::Enter, 5);
}
