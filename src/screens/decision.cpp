#include "screens/decision.h"

#include <algorithm>

#include "cards/card.h"
#include "datafile/listutil.h"
#include "datafile/txtfile.h"
#include "gui/button.h"
#include "gui/guiobject.h"
#include "gui/textdraw.h"
#include "levels/level.h"
#include "levels/mecz.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "profiles/profile.h"
#include "shellbase/autoinput.h"
#include "shellbase/devmarker.h"
#include "shellbase/systemtick.h"

TDecision playerDecision;
TDecisionHooks TDecision::hooks;

namespace {

constexpr const char* kGuiPath = "gfx/gui/check/check.gui";
constexpr int kKeyM = 'M';

void setCaption(const TGuiPtr& gui, const std::string& id, const std::string& text) {
  if (!gui) return;
  auto widget = gui->getItemAs<TButton>(id);
  if (!widget) return;
  widget->_txt = text;
  widget->countDims();
}

}  // namespace

void TDecision::setup() {
  const auto txt = loadTxtFile("txt/decision.txt");
  txtInfo = readTxtData(txt, 1);
  txtShuffle1 = readTxtData(txt, 3);
  txtShuffle2 = readTxtData(txt, 4);
  txtRetry1 = readTxtData(txt, 5);
  txtRetry2 = readTxtData(txt, 6);
  panel = plat::loadImage("gfx/gui/check/panel.png");  // the dialog itself reports nothing
  Gui = loadGui(kGuiPath);
  font = plat::loadImageFont("gfx/gui/check/font.ttf", 18, true);
  plat::midHandleImage(panel);
}

TCardPairPtr TDecision::getPaire(TCardDataList& list, const TCardDataPtr& data) {
  if (!data) return nullptr;
  for (const auto& other : list) {
    if (!other || other == data || other->nazwa != data->nazwa) continue;
    auto pair = std::make_shared<TCardPair>();
    pair->cardData1 = data;
    pair->cardData2 = other;
    removeFirst(list, pair->cardData1);
    removeFirst(list, pair->cardData2);
    return pair;
  }
  return nullptr;
}

std::vector<TCardPairPtr> TDecision::getPairesList(TCardDataList& list) {
  std::vector<TCardPairPtr> pairs;
  // Each pair takes its two entries out of the list; an entry taken out as a
  // partner is not visited again.
  size_t i = 0;
  while (i < list.size()) {
    const TCardDataPtr data = list[i];
    if (auto pair = getPaire(list, data)) {
      pairs.push_back(pair);
      // The walk's own entry is gone, and the partner lay after it.
      continue;
    }
    ++i;
  }
  return pairs;
}

int TDecision::shuffleBezSensu() {
  TCardDataList all;
  if (const auto level = hooks.level ? hooks.level() : nullptr) {
    for (const auto& c : level->cards)
      if (c) all.push_back(c->cd);
    all.insert(all.end(), level->deck.begin(), level->deck.end());
  }
  if (const auto profile = currentProfile())
    for (const auto& c : profile->specCards)
      if (c) all.push_back(c->cd);
  return getPairesList(all).empty() ? 1 : 0;
}

void TDecision::prepare() {
  alpha = 0;
  dAlpha = 1;
  // A fresh layout every time: the buttons' states as the file declares them.
  Gui = loadGui(kGuiPath);
  const auto profile = currentProfile();
  const int reshuffles = profile ? profile->CReshuffle : 0;
  const int retries = profile ? profile->CRetry : 0;
  setCaption(Gui, "shuffle", txtShuffle1 + std::to_string(reshuffles) + txtShuffle2);
  setCaption(Gui, "retry", txtRetry1 + std::to_string(retries) + txtRetry2);
  const auto shuffle = Gui ? Gui->getItem("shuffle") : nullptr;
  const auto retry = Gui ? Gui->getItem("retry") : nullptr;
  if (shuffle && reshuffles == 0) shuffle->setState(1, 0);
  if (retry && retries == 0) retry->setState(1, 0);
  if (shuffle && shuffleBezSensu() == 1) shuffle->setState(0, 0);
  wynik = END;
  // "end" is the one way out that is always there; a layout without it would
  // hold the table for ever, so Enter and Escape stand in for it.
  if (!hasEnd())
    plat::print(std::string("Napotkano problem : ") + kGuiPath +
                " has no end button; Enter or Escape ends the level");
}

bool TDecision::hasEnd() const { return Gui && Gui->getItem("end"); }

void TDecision::update() {
  _updateSystem();
  _updateAlpha();
  _updateGui();
}

void TDecision::_drawBack() {
  _drawBehind(alpha);
  if (panel) plat::drawImage(panel, 512, 384);
  plat::setImageFont(font);
  plat::setColor(255, 255, 255);
  plat::setAlpha(alpha);
  drawSpecText(txtInfo, 330, 270, 400, "CENTER", -1, font, 1);
}

void TDecision::_drawDebug() {
  if (hooks.drawDebug) hooks.drawDebug();
  // The level's cards over the dialog, to see what is left: a developer's
  // view, so only with the developer marker.
  if (!plat::keyDown(kKeyM) || !developerMarker()) return;
  if (const auto level = hooks.level ? hooks.level() : nullptr) {
    plat::setAlpha(1);
    level->drawCards();
  }
}

void TDecision::draw() {
  _drawBack();
  _drawGui();
  _drawDebug();
  _drawMouse();
}

int TDecision::goEnd() {
  wynik = END;
  dAlpha = 0;
  return 0;
}

int TDecision::goShuffle() {
  wynik = SHUFFLE;
  dAlpha = 0;
  return 0;
}

int TDecision::goRETRY() {
  wynik = RETRY;
  dAlpha = 0;
  return 0;
}

std::string TDecision::mainLoop() {
  runLoop([this] { prepare(); },
          [this] {
            if (Gui && Gui->clickedItem("end")) goEnd();
            if (Gui && Gui->clickedItem("shuffle")) goShuffle();
            if (Gui && Gui->clickedItem("retry")) goRETRY();
            if (!hasEnd() &&
                (plat::keyHit(plat::key::Enter) > 0 || plat::keyHit(plat::key::Escape) > 0))
              goEnd();
            return !(alpha == 0 && dAlpha == 0);
          });
  return wynik;
}

void TDecision::autoPlay(TAutoInput& input) {
  // A player reads the message before choosing, and chooses once.
  if (dAlpha == 0 || alpha < 1) return;
  const auto offered = [this](const char* widgetId) {
    const auto w = Gui ? Gui->getItem(widgetId) : nullptr;
    return w && w->_v && w->_a;
  };
  std::string choice = "end";
  if (!input.losing) {
    const auto profile = currentProfile();
    const auto level = hooks.level ? hooks.level() : nullptr;
    const auto match = profile ? profile->mecz : nullptr;
    // The level's goals from the player's side (the player's team may be either side).
    const bool sideA = !match || !profile || match->sideA == profile->team;
    const bool behind =
        level && (sideA ? level->wynik1 < level->wynik2 : level->wynik2 < level->wynik1);
    // Match and level number name the level; a retry replays the same one.
    const long levelKey = profile ? profile->meczID * 1000L + profile->levelId : 0;
    if (levelKey != input.retriedLevel) {
      input.retriedLevel = levelKey;
      input.retries = 0;
    }
    if (offered("shuffle")) {
      choice = "shuffle";
    } else if (offered("retry") && behind && input.retries < TAutoInput::kRetriesPerLevel) {
      choice = "retry";
      ++input.retries;
    }
  }
  if (!input.clickWidget(*this, choice) && !input.clickWidget(*this, "end"))
    input.key(plat::key::Escape);
}
