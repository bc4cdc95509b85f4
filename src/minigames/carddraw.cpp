/*
 * Runs a modal card draw as a state machine that update advances and draw paints. setup loads the
 * card pool; prepare must run before each opening, since it resets the motion and shuffles the
 * pool into events. Begin bounces the board in, Random cycles ind until stopEvent sets
 * pickedEvent, then ps runs from 0 to 1 twice, for Picked and for Move. goExit enters End, where
 * the rising board sets _exit. Board, cards and buttons share jumpH as their vertical offset.
 */
#include "minigames/carddraw.h"

#include <cmath>

#include "datafile/filecount.h"
#include "datafile/numeric.h"
#include "datafile/vcmfile.h"
#include "gui/button.h"
#include "gui/mouse.h"
#include "gui/textdraw.h"
#include "minigames/matchtable.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "shellbase/autoinput.h"
#include "shellbase/deltatime.h"
#include "shellbase/systemtick.h"

namespace {

constexpr float kQuarter = 1.5707963f;  // 90 degrees

// Eases out: 0 gives 0, 0.5 gives about 0.71 and 1 gives 1.
float sinQuarter(float t) { return std::sin(kQuarter * t); }

}  // namespace

TCardDrawPanel::TCardDrawPanel(std::string table, std::string texts, int step)
    : tablePath_(std::move(table)), textPath_(std::move(texts)), step_(step) {}

void TCardDrawPanel::setup() {
  auto file = loadVCMFile(tablePath_);
  auto texts = loadTxtFile(textPath_);
  fontTitle = plat::loadImageFont("gfx/gui/eventPanel/font.ttf", 34, true);
  fontOpis = plat::loadImageFont("gfx/gui/eventPanel/font.ttf", 22, true);
  listaEventow.clear();
  for (int i : numberedItems(*file, "events::i", "events::ev", true)) {
    const std::string key = "events::ev" + std::to_string(i) + "::";
    auto card = std::make_shared<TEventCard>();
    card->id = truncInt(file->getFloat(key + "id"));
    card->img = plat::loadImage(file->getString(key + "img"));
    if (card->img) plat::midHandleImage(card->img);
    card->name = readTxtData(texts, truncInt(file->getFloat(key + "name")));
    card->opis = readTxtData(texts, truncInt(file->getFloat(key + "opis")));
    listaEventow.push_back(card);
  }
  img = plat::loadImage("gfx/gui/eventPanel/panel.png");
  Gui = loadGui("gfx/gui/eventPanel/event.gui");
  titleFont = TBMFont::Create("gfx/fonts/", "whitesmall_22.fnt");
  opisFont = TBMFont::Create("gfx/fonts/", "whitesmall_22.fnt");
  titleFont->Align = 0;  // centred on x
  if (img) plat::midHandleImage(img);
}

float TCardDrawPanel::_drawWrappedText(const std::string& text, float x, float y, float width,
                                       TBMFont& font) {
  std::vector<std::string> lines;
  std::string line;
  size_t from = 0;
  for (;;) {
    const size_t blank = text.find(' ', from);
    // At the last word blank is npos, and the huge count this gives makes substr stop at the end
    // of the text.
    const std::string word = text.substr(from, blank - from);
    const std::string longer = line + " " + word;
    if (font.TextWidth(longer) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    if (blank == std::string::npos) break;
    from = blank + 1;
  }
  lines.push_back(line);
  float height = 0;
  for (size_t k = 0; k < lines.size(); ++k) {
    const float h = font.TextHeight(lines[k]);
    font.DrawText(lines[k], x, y + static_cast<float>(k) * h);
    height += h;
  }
  return height;
}

// ---- the bounce ----

void TCardDrawPanel::cutJump() {
  // Each landing lowers the next bounce and quickens it. From 1000 the heights go 400, 160, 64,
  // 25.6, 10.24, 4.1, 1.6; the next falls below 1 and becomes 0, which tells Begin that the board
  // has settled.
  jump /= 2.5f;
  jSpeed *= 1.5f;
  if (jSpeed > 1) jSpeed = 1;
  if (jump < 1) jump = 0;
}

// jumpPer swings between 0 (the board in place) and 1 (the top of the arc), and dJumpPer is the
// end it heads for. Passing an end clamps jumpPer and turns the target round; only the lower end
// counts as a landing and calls cutJump.
void TCardDrawPanel::_updateJump() {
  if (jumpPer < dJumpPer) {
    jumpPer += jSpeed * delta;
    if (jumpPer > dJumpPer) {
      // Only goExit sends the board up with jump at 1000; by the first upswing of an opening it is
      // already cut to 160.
      if (jump == 1000) _exit = 1;
      jumpPer = dJumpPer;
      dJumpPer = dJumpPer == 0 ? 1.0f : 0.0f;
    }
  }
  if (jumpPer > dJumpPer) {
    jumpPer -= jSpeed * delta;
    if (jumpPer < dJumpPer) {
      jumpPer = dJumpPer;
      dJumpPer = dJumpPer == 0 ? 1.0f : 0.0f;
      cutJump();
    }
  }
  jumpH = jump * sinQuarter(jumpPer);
}

// ---- preparing a draw ----

void TCardDrawPanel::_prepareStart() {
  alpha = 0;
  dAlpha = 1;
  fade = 0;
  dFade = 0.7f;
  jump = 1000;
  jSpeed = 0.04f;
  jumpPer = 1;
  dJumpPer = 0;
  cutJump();
  _exit = 0;
  gAlpha = 0;
  // Taken afresh from step_, so a stepTime changed during one draw, as by the event panel's Space
  // key, does not last into the next.
  stepTime = step_;
  ind = 0;
  state = DrawState::Begin;
  showCard = 0;
}

// Moves random cards out of a temporary list, so each eligible entry comes up once per round and
// the pool stays whole. With no eligible card events is empty, which both mainLoop methods test
// before opening the panel.
void TCardDrawPanel::_prepareCards() {
  std::vector<TEventCardPtr> left;
  for (const auto& c : listaEventow)
    if (c && _eligible(*c)) left.push_back(c);
  events.assign(left.size(), nullptr);
  for (size_t slot = 0; slot < events.size(); ++slot) {
    const int r = plat::rand(1, static_cast<int>(left.size()));
    events[slot] = left[static_cast<size_t>(r - 1)];
    left.erase(left.begin() + (r - 1));
  }
}

void TCardDrawPanel::_preparePick() {
  pickedEvent = nullptr;
  ps = 0;
  dps = 0;
}

void TCardDrawPanel::_prepareGui() {
  if (!Gui) return;
  if (auto ok = Gui->getItem("ok")) ok->setState(0, 0);
  if (auto stop = Gui->getItem("stop")) stop->setState(1, 1);
}

void TCardDrawPanel::prepare() {
  _prepareStart();
  _prepareCards();
  _preparePick();
  _prepareGui();
}

// ---- picking and closing ----

void TCardDrawPanel::stopEvent() {
  if (events.empty()) return;
  // The pick is the card on show at this moment. Setting pickedEvent also ends the cycling and
  // swaps the buttons in _updateGUI.
  pickedEvent = events[static_cast<size_t>(ind)];
  dps = 1;
  state = DrawState::Picked;
  plat::flushMouse();
}

// Only closes the panel; pickedEvent stays set, so the event panel can apply it after its loop.
void TCardDrawPanel::useEvent() {
  plat::flushMouse();
  goExit();
}

void TCardDrawPanel::goExit() {
  // This must be the exact value _updateJump tests for, with jumpPer rising from 0 to 1, or the
  // flight would end without setting _exit.
  jump = 1000;
  jumpPer = 0;
  dJumpPer = 1;
  jSpeed = 0.05f;
  dFade = 0;
  state = DrawState::End;
  _sound("window-hide");
}

// ---- the frame ----

void TCardDrawPanel::_updateBack() { matchTable().stepCardsOff(); }

void TCardDrawPanel::_updateRandom() {
  if (pickedEvent || gAlpha == 0 || showCard != 0 || events.empty()) return;
  const int now = plat::millisecs();
  if (now > time) {
    // Counted from now, not from the missed due time, so a long frame moves on by one card instead
    // of skipping several.
    time = now + stepTime;
    ++ind;
    _sound("card-random");
    if (ind > static_cast<int>(events.size()) - 1) ind = 0;
  }
}

void TCardDrawPanel::_updatePicked() { stepToward(ps, dps, 0.05f); }

void TCardDrawPanel::_updateState() {
  switch (state) {
    case DrawState::None:
      break;
    case DrawState::Begin:
      _updateJump();
      // jump is 0 only after the last bounce, so cards and buttons fade in over a still board, and
      // cycling waits until they are fully opaque.
      if (jump == 0) {
        gAlpha += 0.05f * delta;
        if (gAlpha >= 1) {
          gAlpha = 1;
          state = DrawState::Random;
          plat::flushMouse();
        }
      }
      break;
    case DrawState::Random:
      _updateRandom();
      break;
    case DrawState::Picked:
      _updatePicked();
      // ps starts over while dps stays 1, so the same step drives Move. The equality needs
      // stepToward to stop exactly on its target.
      if (ps == 1) {
        ps = 0;
        state = DrawState::Move;
      }
      break;
    case DrawState::Move:
      _updatePicked();
      break;
    case DrawState::End:
      _updateJump();
      break;
  }
}

void TCardDrawPanel::_updateGUI() {
  if (!Gui) return;
  const float y = 620 - jumpH;
  if (!pickedEvent) {
    for (const auto& w : Gui->_listaObiektow) {
      if (!w) continue;
      w->_alpha = gAlpha;
      w->_dAlpha = gAlpha;
      w->dim.y = y;
    }
  } else {
    if (auto stop = Gui->getItem("stop")) {
      stop->setState(1, 0);
      stop->_dAlpha = 0;
      stop->dim.y = y;
    }
    if (auto ok = Gui->getItem("ok")) {
      ok->setState(1, 1);
      ok->_dAlpha = 1;
      ok->dim.y = y;
    }
  }
  for (const char* name : {"stop", "ok"})
    if (auto b = Gui->getItem(name)) b->countDims();
  Gui->update();
}

void TCardDrawPanel::update() {
  _updateSystem();
  _updateBack();
  _updateFade();
  _updateAlpha();
  // Must come before _updateGUI, which places and fades the buttons from this frame's jumpH and
  // gAlpha.
  _updateState();
  _updateGUI();
  matchTable().updateTutorial(*this);
}

void TCardDrawPanel::_drawBack() {
  if (auto* behind = matchTable().screen()) behind->draw();
}

void TCardDrawPanel::_drawPanel() {
  plat::setScale(1, 1);
  plat::setRotation(0);
  plat::setColor(255, 255, 255);
  plat::setBlend(plat::Blend::Alpha);
  plat::setAlpha(alpha);
  plat::drawImage(img, plat::virtualResolutionWidth() / 2,
                  plat::virtualResolutionHeight() / 2 - jumpH);
}

void TCardDrawPanel::_drawCards() {
  if (gAlpha == 0 || pickedEvent || events.empty()) return;
  plat::setColor(255, 255, 255);
  plat::setAlpha(gAlpha);
  plat::drawImage(events[static_cast<size_t>(ind)]->img, 512, 420 - jumpH);
}

void TCardDrawPanel::_drawPickedScale() {
  const float s = 1 + 0.2f * sinQuarter(ps);
  plat::setScale(s, s);
  plat::setColor(255, 255, 255);
  plat::setAlpha(alpha);
  plat::drawImage(pickedEvent->img, 512, 420 - jumpH);
  plat::setScale(1, 1);
}

// Takes over where _drawPickedScale ends, at scale 1.2 and x 512, and finishes at scale 1 and x
// 330. At ps 0.5 the scale is about 1.14 and x about 383.
void TCardDrawPanel::_drawPickedMove() {
  plat::setScale(1, 1);
  const auto text = [this](const std::string& t, const plat::ImageFontPtr& f, int x, int y,
                           float width, const char* align) {
    plat::setColor(0, 0, 0);
    plat::setAlpha(0.5f * ps);
    drawSpecText(t, x + 2, y + 2, width, align, -1, f, 1);
    plat::setColor(255, 255, 255);
    plat::setAlpha(ps);
    drawSpecText(t, x, y, width, align, -1, f, 1);
  };
  text(pickedEvent->name, fontTitle, 0, 205, 1024, "CENTER");
  text(pickedEvent->opis, fontOpis, 440, 260, 300, "JUSTIFY");
  const float s = sinQuarter(ps);
  const float scale = 1 + 0.2f * sinQuarter(1 - ps);
  plat::setScale(scale, scale);
  plat::drawImage(pickedEvent->img, 512 + (330 - 512) * s, 420 - jumpH);
  plat::setScale(1, 1);
}

// In End neither branch runs, so the board leaves without the picked card.
void TCardDrawPanel::_drawPicked() {
  if (!pickedEvent) return;
  if (state == DrawState::Picked) _drawPickedScale();
  if (state == DrawState::Move) _drawPickedMove();
}

void TCardDrawPanel::draw() {
  _drawBack();
  if (_darkens()) _drawFade();
  _drawPanel();
  _drawCards();
  _drawPicked();
  // The card steps leave their own alpha and colour set, so both are put back before the buttons
  // are drawn.
  plat::setAlpha(1);
  plat::setColor(255, 255, 255);
  _drawGui();
  matchTable().drawTutorial(*this);
  _drawMouse();
}

void TCardDrawPanel::autoPlay(TAutoInput& input) {
  // Stops the cycling on a frame the seed chooses, then reads the card for a
  // moment before "ok".
  if (state == DrawState::Random && !pickedEvent) {
    // With seed 3, for example, frames 2, 7 and 12 get through to the click.
    if ((static_cast<unsigned>(input.frame) + input.seed) % 5 != 0) {
      input.wait(1);
      return;
    }
    input.clickWidget(*this, "stop", 10);
    return;
  }
  if ((state == DrawState::Move && ps == 1) || state == DrawState::Picked) {
    if (state == DrawState::Move) input.clickWidget(*this, "ok", 10);
    return;
  }
}
