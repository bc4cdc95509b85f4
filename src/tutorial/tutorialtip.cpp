/*
 * Runs one tip: it cuts the tip file's lines into words, decides whether the tip may start, then
 * steps and draws it until it has faded out. TTutorialObj fills the fields, calls countDims once
 * they are set, and polls check; a started tip gets reset, then update and draw. Each update moves
 * the alpha, takes one step of the action queue, tests the erase conditions and steps the arrows.
 * Actions set dA, the goal that a follows, while hide sets erase, which holds dA at 0 until the
 * tip takes itself out of tutorialObj.actTip.
 */
#include "tutorial/tutorialtip.h"

#include <cctype>
#include <cmath>
#include <numbers>

#include "datafile/textutil.h"
#include "datafile/utf8.h"
#include "effects/caption.h"
#include "gui/mouse.h"
#include "gui/textdraw.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "profiles/profile.h"
#include "shellbase/ekran.h"
#include "shellbase/states.h"
#include "tutorial/tutorialgame.h"
#include "tutorial/tutorialobj.h"

// Shared by all tips and filled by TTutorialObj::setup, so both are empty until that has run.
plat::ImageFontPtr TTutorialTip::titleFont;
std::string TTutorialTip::txtClick;

namespace {

int tokenInt(const std::string& word) {
  size_t at = 0;
  bool negative = false;
  // Either sign is stepped over, but only a minus is remembered: "+7" gives 7 and "-7" gives -7.
  if (at < word.size() && (word[at] == '-' || word[at] == '+')) negative = word[at++] == '-';
  long long value = 0;
  // isdigit must not get a negative char, which a byte of a UTF-8 letter can be; hence the cast.
  // "12x3" stops at the x and gives 12.
  for (; at < word.size() && std::isdigit(static_cast<unsigned char>(word[at])); ++at)
    if (value < 1000000000LL) value = value * 10 + (word[at] - '0');
  return static_cast<int>(negative ? -value : value);
}

// The word at `index` upper-cased, "" past the end of the line.
std::string word(const TTutorialTip::Tokens& line, size_t index) {
  return index < line.size() ? utf8::upper(line[index]) : std::string();
}

int argInt(const TTutorialTip::Tokens& line, size_t index) {
  // A missing number reads as 0, so a bare "FADE" means the same as "FADE 0".
  return index < line.size() ? tokenInt(line[index]) : 0;
}

void useFont(const plat::ImageFontPtr& font) {
  mySetImageFont(font);
  plat::setImageFont(font);
}

using plat::sinDegf;

std::vector<TTutorialTip::Tokens> compile(const std::vector<std::string>& lines) {
  std::vector<TTutorialTip::Tokens> out;
  out.reserve(lines.size());
  for (const auto& line : lines) out.push_back(tutorialTokens(line));
  return out;
}

}  // namespace

TTutorialTip::Tokens tutorialTokens(const std::string& line) { return rozbijTekst(line, " "); }

// A number too long for an int stops growing rather than overflowing.
int tutorialInt(const std::string& word) { return tokenInt(word); }

// ---- conditions

int TTutorialTip::checkCondition(const Tokens& line, const TEkran& host) {
  // An empty line counts as met and does not hold the tip back.
  if (line.empty()) return 1;
  const std::string what = word(line, 0);
  TTutorialGame* game = TTutorialObj::game;
  auto profile = currentProfile();
  // The comparison is exact: "FADE 0" fails at 0.05 and holds only once the host is fully faded
  // in.
  if (what == "FADE") return host.fade == static_cast<float>(argInt(line, 1)) ? 1 : 0;
  // bylTutorial looks only among the waiting tips, so an id that no tip has passes as well.
  if (what == "TIP-EXECUTED") return tutorialObj.bylTutorial(word(line, 1));
  if (what == "NO-CAPTIONS") return captionsList.empty() ? 1 : 0;
  if (what == "MATCHID") return profile && profile->meczID == argInt(line, 1) ? 1 : 0;
  if (what == "LEVELID") return profile && profile->levelId == argInt(line, 1) ? 1 : 0;
  if (what == "HAVE-WILD-CARD") return profile && !profile->specCards.empty() ? 1 : 0;
  // The conditions above work without a game. One that reads game has to stand below this line.
  if (!game) return 0;
  if (what == "STATE") {
    auto state = game->hostState(host);
    return state && utf8::upper(*state) == word(line, 1) ? 1 : 0;
  }
  if (what == "GOAL") return game->playerGoals() != 0 ? 1 : 0;
  if (what == "OPPONENT-GOAL") return game->opponentGoals() != 0 ? 1 : 0;
  // The host is tested first, so the pairs are counted only on the main game screen.
  if (what == "MATCH") return host.id == states::MAIN_GAME && game->countedPaires() != 0 ? 1 : 0;
  if (what == "MATCHED") return game->anyMatched() ? 1 : 0;
  if (what == "KLODKA") return game->cardFaceUp(cardid::padlock) ? 1 : 0;
  if (what == "KLUCZ") return game->cardFaceUp(cardid::key) ? 1 : 0;
  if (what == "REZERWOWI") return game->hasReserves() ? 1 : 0;
  if (what == "MATCHES") return game->matchesCounter() >= argInt(line, 1) ? 1 : 0;
  // An unknown word fails, and as check needs every line to hold, such a tip does not start by its
  // conditions.
  return 0;
}

int TTutorialTip::check(const TEkran& host) {
  for (const auto& line : conditions)
    if (!checkCondition(line, host)) return 0;
  return 1;
}

void TTutorialTip::compileConditions(const std::vector<std::string>& lines) {
  conditions = compile(lines);
}
void TTutorialTip::compileActions(const std::vector<std::string>& lines) {
  actions = compile(lines);
}
void TTutorialTip::compileEraseConditions(const std::vector<std::string>& lines) {
  eraseConds = compile(lines);
}

// ---- the running tip

void TTutorialTip::reset() {
  // With a and dA at 0 the tip stays invisible until a "SHOW-ME". Actions already taken from the
  // queue and arrows already made are not brought back.
  a = 0;
  dA = 0;
  erase = 0;
}

void TTutorialTip::hide() {
  erase = 1;
  // The arrows get their goal here; the tip's own dA is set to 0 by _updateAlpha.
  for (auto& arrow : arrows) arrow->dA = 0;
}

void TTutorialTip::update(TEkran& host) {
  if (host.id == states::MAIN_GAME && TTutorialObj::game) TTutorialObj::game->putOffHint();
  // The alpha moves first, so a dA or erase set further down takes effect in the next frame.
  _updateAlpha();
  _updateActions();
  _updateErase();
  _updateArrows();
}

void TTutorialTip::_updateAlpha() {
  // Repeated each frame before the step, so a "SHOW-ME" run after hide is undone before a can
  // rise.
  if (erase == 1) dA = 0;
  // The tests for a == 0 below and a < 1 in checkEraseCond rely on a landing exactly on its goal.
  stepToward(a, dA, 0.05f);
  // The tip ends here; the rest of this frame's update still runs on it.
  if (a == 0 && dA == 0 && erase == 1 && tutorialObj.actTip.get() == this)
    tutorialObj.actTip = nullptr;
}

void TTutorialTip::resetAction() {
  // The deadline is set when the action is fetched: "WAIT 300" fetched at 5000 ends in the first
  // frame after 5300.
  if (word(actAction, 0) == "WAIT") time = plat::millisecs() + argInt(actAction, 1);
}

void TTutorialTip::getNextAction() {
  if (actions.empty()) return;
  // Copied before the erase destroys the front entry. An empty line leaves actAction empty, so it
  // only costs a frame.
  actAction = actions.front();
  actions.erase(actions.begin());
  resetAction();
}

// Fetching an action and running it take a frame each.
void TTutorialTip::_updateActions() {
  // For "SHOW-ME" and then "WAIT 1000", the first frame fetches, the second sets dA to 1, the
  // third fetches the wait and starts its clock, and later frames compare the time.
  if (actAction.empty()) {
    getNextAction();
    return;
  }
  const std::string what = word(actAction, 0);
  if (what == "WAIT") {
    if (plat::millisecs() > time) actAction.clear();
  } else if (what == "SHOW-ME") {
    dA = 1;
    actAction.clear();
  } else if (what == "HIDE-ME") {
    dA = 0;
    actAction.clear();
  } else if (what == "ARROW") {
    createArrow(actAction);
    actAction.clear();
  } else if (what == "SHOW-WYNIKI") {
    // Stays current: the scoreboard is held up for as long as the tip lives.
    if (TTutorialObj::game) TTutorialObj::game->showScores();
  }
  // Any other word stays current and stops the queue there.
}

void TTutorialTip::createArrow(const Tokens& action) {
  const std::string target = word(action, 1);
  auto add = [this](float x, float y, float rot) {
    auto arrow = std::make_shared<TArrow>();
    // Drops the fraction so the arrow stands on whole pixels: 123.7 becomes 123.
    arrow->x = std::trunc(x);
    arrow->y = std::trunc(y);
    arrow->rot = rot;
    arrows.push_back(arrow);
  };
  TTutorialGame* game = TTutorialObj::game;
  if (target == "MATCH") {
    if (!game) return;
    // One arrow for each card of the pair, 40 above its centre: a card at (300, 250) gets one at
    // (300, 210). An empty pair gives none.
    for (const auto& centre : game->randomPair()) add(centre.x, centre.y - 40, 180);
  } else if (target == "KLODKA" || target == "KLUCZ") {
    if (!game) return;
    if (auto card = game->firstCard(target == "KLODKA" ? cardid::padlock : cardid::key))
      add(card->x, card->y - 40, 180);
  } else {
    // Any other target is read as numbers: "ARROW 300 200 90" gives x 300, y 200 and rot 90, with
    // 0 for those left out.
    add(static_cast<float>(argInt(action, 1)), static_cast<float>(argInt(action, 2)),
        static_cast<float>(argInt(action, 3)));
  }
}

// ---- the erase rule

int TTutorialTip::checkEraseCond_Mouse(const Tokens& line) {
  // A bare "MOUSE" takes either button.
  if (line.size() < 2) return mouse.leftPressed > 0 || mouse.rightPressed > 0 ? 1 : 0;
  const std::string button = word(line, 1);
  if (button == "LEFT") return mouse.leftPressed > 0 ? 1 : 0;
  if (button == "RIGHT") return mouse.rightPressed > 0 ? 1 : 0;
  return 0;
}

int TTutorialTip::checkEraseCond(const Tokens& line) {
  // Until the tip is fully shown no erase condition holds, so a click during the fade-in does not
  // dismiss it.
  if (a < 1) return 0;
  if (word(line, 0) == "MOUSE") return checkEraseCond_Mouse(line);
  return 0;
}

void TTutorialTip::_updateErase() {
  // Without erase conditions this stays 1, and the tip is told to leave in the first frame whose
  // current action is not a "WAIT".
  int all = 1;
  for (const auto& line : eraseConds)
    if (!checkEraseCond(line)) all = 0;
  // Only a "WAIT" in capitals holds the tip on screen; a lower-case one waits but does not.
  const bool waiting = !actAction.empty() && actAction[0] == "WAIT";
  if (all && !waiting) hide();
}

void TTutorialTip::_updateArrows() {
  for (auto& arrow : arrows) arrow->update();
}

// ---- layout and drawing

void TTutorialTip::countDims() {
  // Measured at the scale and rotation that _drawBack sets before the text is drawn.
  plat::setScale(1, 1);
  plat::setRotation(0);
  useFont(font);
  const int w = back ? plat::imageWidth(back) : 0;
  const int th = plat::textHeight("A");
  // With a back 400 wide and dim.x 400, tw is 365, x0 is 400 - 188 = 212 and tx is 217, so the
  // text runs from 217 to 582.
  tw = w - 35;
  int bodyHeight = 0;
  layoutSpecText(txt, 0, 0, static_cast<float>(tw), "LEFT", nullptr, 1, &bodyHeight);
  // The two extra text heights make room for the title. With a body of 90, th 24 and dim.y 300, h
  // is 138, the title stands at 221 and the body starts at 269.
  const float h = static_cast<float>(bodyHeight + 2 * th);
  const float x0 = dim.x - static_cast<float>((w - 23) / 2);
  tx = static_cast<int>(x0 + 5);
  const float y0 = dim.y - h / 2 - 10;
  titleY = static_cast<int>(y0);
  ty = static_cast<int>(y0 + 2 * th);
  titleX = static_cast<int>(dim.x);
}

void TTutorialTip::_drawBack() {
  plat::setColor(255, 255, 255);
  // The sine keeps the ends at 0 and 1 but rises faster at first: a 0.5 gives about 0.71.
  plat::setAlpha(sinDegf(90.0f * a));
  plat::setScale(1, 1);
  plat::setRotation(0);
  plat::setBlend(plat::Blend::Alpha);
  if (back) plat::drawImage(back, dim.x, dim.y);
}

void TTutorialTip::_drawTxt() {
  const float s = sinDegf(90.0f * a);
  auto drawTitle = [this](int shift) {
    useFont(titleFont);
    plat::drawText(title, static_cast<float>(titleX - plat::textWidth(title) / 2 + shift),
                   static_cast<float>(titleY + shift));
  };
  auto drawBody = [this](int shift) {
    useFont(font);
    drawSpecText(txt, tx + shift, ty + shift, static_cast<float>(tw), "CENTER", -1, nullptr, 1);
  };
  // The shadow pass comes first, two pixels off and at 0.4 of the text's alpha, so the white text
  // lies over it.
  plat::setColor(0, 0, 0);
  plat::setAlpha(0.4f * s);
  drawBody(2);
  drawTitle(2);
  plat::setColor(255, 255, 255);
  plat::setAlpha(s);
  drawBody(0);
  drawTitle(0);
}

void TTutorialTip::_drawClick() {
  // The prompt is placed from the lower edge of back: with a picture 300 high it stands 115 below
  // dim.y.
  if (!back) return;
  plat::setColor(255, 255, 255);
  plat::setAlpha(sinDegf(90.0f * a));
  useFont(font);
  plat::drawText(txtClick, dim.x - static_cast<float>(plat::textWidth(txtClick) / 2),
                 dim.y + static_cast<float>(plat::imageHeight(back) / 2 - 35));
}

void TTutorialTip::_drawArrows() {
  for (auto& arrow : arrows) arrow->draw();
}

void TTutorialTip::draw() {
  if (a == 0) return;
  _drawBack();
  _drawTxt();
  _drawClick();
  _drawArrows();
  // Set back so that what is drawn after the tip does not take over its alpha.
  plat::setColor(255, 255, 255);
  plat::setAlpha(1);
}
