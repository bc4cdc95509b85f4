/*
 * Runs the name box as a loop of its own and returns the text to the caller. Each pass handles
 * clicks, then one typed character, then tests for the end. Accepting and cancelling both set
 * alpha and dAlpha to 0, which the loop takes as finished, so the box closes without fading out;
 * prepare sets dAlpha to 1 so that a new box does not end at once. entry holds the text throughout
 * and becomes "//" on cancelling.
 */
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
// The name is centred on x = 500 (the panel's middle, not the screen's); the panel's field is
// drawn wide enough for the longest name typed in `font`.
constexpr int kCentreX = 500;
constexpr float kTextY = 340;
}  // namespace

void TEnterText::setup() {
  txtAlready = readTxtData(loadTxtFile("txt/profileManager.txt"), 6);
  Gui = loadGui("gfx/gui/enterText/enterText.gui");
  font = plat::loadImageFont("gfx/fonts/font.ttf", 24, true);
  // With "/" refused, no typed name can equal the "//" that stands for cancelled.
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
  // The layout is loaded in setup and used again for each call, so the button must be switched
  // back on as well as off.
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
  // Drops leftover input so that the key or click that closed the box does not reach the screen
  // behind.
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
    // After a change at 1000 ms the next one comes on the first update later than 1500.
    time = now + 500;
    caretOn = caretOn ? 0 : 1;
  }
  const int shown = entry.empty() ? 0 : 1;
  if (auto ok = Gui->getItem("ok")) ok->setState(shown, shown);
}

void TEnterText::_drawBack() { _drawBehind(alpha); }

void TEnterText::_drawEntry() {
  plat::setColor(255, 255, 255);
  plat::setImageFont(font);
  plat::setScale(1, 1);
  // Centring leaves the caret out, so the text stays put while it blinks. A width of 120 puts the
  // text at 440 and the caret at 560.
  const int w = plat::textWidth(entry);
  const float x = static_cast<float>(kCentreX - w / 2);
  plat::drawText(entry, x, kTextY);
  if (caretOn)
    plat::drawRect(x + static_cast<float>(w), kTextY, static_cast<float>(plat::textWidth("A")),
                   static_cast<float>(plat::textHeight("A")));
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
  // Encoding comes after the range tests: surrogates and values above 0x10FFFF have no valid UTF-8
  // form to look up.
  const std::string text = utf8::encode(static_cast<char32_t>(code));
  return std::find(forbiddenChars.begin(), forbiddenChars.end(), text) != forbiddenChars.end();
}

void TEnterText::typeChar(int code) {
  if (code == 0) return;
  // Enter, Escape and Backspace must be handled before refused is asked, because it turns down all
  // codes below 32.
  if (code == plat::key::Enter) {
    goOk();
  } else if (code == plat::key::Escape) {
    // Also without a cancel button: the callers take "//" as "ask again" or
    // "change nothing".
    goCancel();
  } else if (code == plat::key::Backspace) {
    // Removes a whole character, not a byte: "Zoé" has four bytes and is cut from offset 2.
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
  // A taken name brings up the message and leaves alpha alone, so the box stays open with the
  // entry ready to correct.
  if (checkEntry()) {
    popUp(txtAlready, this);
    return;
  }
  // Enter gets here even while the ok button is off, so emptiness is tested here as well.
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
  // A starting name skips the typing and goes straight to Enter.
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
