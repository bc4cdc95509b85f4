#include "screens/entertext.h"

#include <algorithm>

#include "datafile/txtfile.h"
#include "datafile/utf8.h"
#include "gui/text.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "profiles/profilemanager.h"
#include "screens/popup.h"
#include "shellbase/autoinput.h"
#include "shellbase/systemtick.h"

TEnterText enterText;

namespace {
constexpr int kCentreX = 500;
constexpr int kTextY = 340;
// The sunken name field in the panel's picture (where the asset generator draws it), and the room
// kept between its edges and the name.
constexpr float kFieldInsetX = 40;
constexpr float kFieldWidth = 380;
constexpr float kFieldPadding = 8;
}  // namespace

void TEnterText::setup() {
  txtAlready = readTxtData(loadTxtFile("txt/profileManager.txt"), 6);
  Gui = loadGui("gfx/gui/enterText/enterText.gui");
  font = plat::loadImageFont("gfx/fonts/font.ttf", 24, true);
  smallFont = plat::loadImageFont("gfx/fonts/font.ttf", 20, true);
  forbiddenChars.clear();
  for (const char* c : {"\"", "{", "}", "(", ")",  "[", "]", "+", "-", "=", " ", "*", "!", "@", "#",
                        "$",  "%", "^", "&", "\\", "/", "?", "<", ">", ".", ",", ":", ";", "'"})
    forbiddenChars.emplace_back(c);
}

void TEnterText::prepare(TEkran* behind, const std::string& title, const std::string& start,
                         int hideCancel) {
  ekran = behind;
  if (auto label = Gui->getItemAs<TText>("text")) label->_txt = title;
  entry = start;
  txtStart = utf8::upper(start);
  dAlpha = 1;
  alpha = 0;
  if (auto cancel = Gui->getItem("cancel"))
    cancel->setState(hideCancel ? 0 : 1, hideCancel ? 0 : 1);
  _exit = 0;
}

std::string TEnterText::mainloop(TEkran* behind, const std::string& title, const std::string& start,
                                 int hideCancel) {
  runLoop(
      [&] {
        prepare(behind, title, start, hideCancel);
        autoSent = false;
      },
      [this] {
        _controlGUI();
        _controlKeyboard();
        if (alpha == 0 && dAlpha == 0) _exit = 1;
        // A closed window ends every loop; an unfinished name counts as cancelled.
        if (!_exit && plat::appTerminate()) {
          entry = kCancelled;
          _exit = 1;
        }
        return !_exit;
      });
  plat::flushKeys();
  plat::flushMouse();
  return entry;
}

void TEnterText::update() {
  _updateSystem();
  _updateAlpha();
  _updateGui();
  _updateEntry();
}

void TEnterText::_updateEntry() {
  const int now = plat::millisecs();
  if (now > time) {
    time = now + 500;
    caretOn = caretOn ? 0 : 1;
  }
  const int shown = entry.empty() ? 0 : 1;
  if (auto ok = Gui->getItem("ok")) ok->setState(shown, shown);
}

void TEnterText::_drawBack() { _drawBehind(alpha); }

TEnterText::Field TEnterText::field() const {
  const auto panel = Gui ? Gui->getItem("panel") : nullptr;
  if (!panel) return {kCentreX - kFieldWidth / 2, kCentreX + kFieldWidth / 2};
  const float left = panel->drawnRect().x1 + kFieldInsetX;
  return {left, left + kFieldWidth};
}

void TEnterText::_drawEntry() {
  plat::setColor(255, 255, 255);
  plat::setImageFont(font);
  plat::setScale(1, 1);
  // The name and its caret stay inside the field: a name too wide for it is drawn smaller, and
  // what is wider still shows its end, where the caret is.
  const Field f = field();
  const float right = f.right - kFieldPadding;
  const float room = right - (f.left + kFieldPadding);
  int caretW = plat::textWidth("A");
  int caretH = plat::textHeight("A");
  float y = kTextY;
  std::string shown = entry;
  if (plat::textWidth(shown) + caretW > room && smallFont) {
    plat::setImageFont(smallFont);
    y += static_cast<float>(caretH - plat::textHeight("A")) / 2;
    caretW = plat::textWidth("A");
    caretH = plat::textHeight("A");
  }
  while (!shown.empty() && plat::textWidth(shown) + caretW > room)
    shown.erase(0, utf8::charBytes(shown, 0));
  const int w = plat::textWidth(shown);
  const float x = std::min(static_cast<float>(kCentreX - w / 2), right - caretW - w);
  plat::drawText(shown, x, y);
  if (caretOn) plat::drawRect(x + w, y, static_cast<float>(caretW), static_cast<float>(caretH));
}

void TEnterText::draw() {
  _drawBack();
  _drawGui();
  _drawEntry();
  _drawMouse();
}

void TEnterText::_controlGUI() {
  if (alpha != 1) return;
  if (Gui->clickedItem("OK")) goOk();
  if (Gui->clickedItem("CANCEL")) goCancel();
}

bool TEnterText::refused(int code) const {
  // Control characters would break the profile index's lines as surely as its brackets.
  if (code < 32 || code == 127 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return true;
  const std::string text = utf8::encode(static_cast<char32_t>(code));
  return std::find(forbiddenChars.begin(), forbiddenChars.end(), text) != forbiddenChars.end();
}

void TEnterText::typeChar(int code) {
  if (code == 0) return;
  if (code == plat::key::Enter) {
    goOk();
  } else if (code == plat::key::Escape) {
    // Also without a cancel button: the callers take "//" as "ask again" or
    // "change nothing".
    goCancel();
  } else if (code == plat::key::Backspace) {
    if (!entry.empty()) entry.erase(utf8::lastCharStart(entry, 0, entry.size()));
  } else if (!refused(code) && utf8::length(entry) < kMaxLength) {
    entry += utf8::encode(static_cast<char32_t>(code));
  }
}

void TEnterText::_controlKeyboard() {
  if (alpha != 1) return;
  typeChar(plat::getChar());
}

int TEnterText::checkEntry() { return profileManager.nameTaken(entry, txtStart) ? 1 : 0; }

void TEnterText::goOk() {
  if (checkEntry()) {
    popUp(txtAlready, this);
    return;
  }
  if (entry.empty()) return;
  alpha = 0;
  dAlpha = 0;
}

void TEnterText::goCancel() {
  entry = kCancelled;
  alpha = 0;
  dAlpha = 0;
}

void TEnterText::autoPlay(TAutoInput& input) {
  if (alpha != 1 || dAlpha != 1) return;
  if (entry.empty()) {
    input.type("Auto");
  } else if (autoSent) {
    // Its one name is taken (a player whose profile cannot be read keeps
    // the name): it has no other answer.
    input.giveUp(*this);
  } else {
    autoSent = true;
    input.key(plat::key::Enter);
  }
}
