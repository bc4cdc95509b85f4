#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/imagefont.h"
#include "shellbase/ekran.h"

// The modal dialog in which the player types a profile name, over the screen
// that opened it. It returns the accepted name, or "//" when cancelled.
// Names hold at most 15 characters and none of the forbidden ones (those that
// would break the profile index or a path); a name another profile already has,
// in any case, is refused with a message.
class TEnterText : public TEkran {
 public:
  static constexpr const char* kCancelled = "//";
  static constexpr size_t kMaxLength = 15;

  void setup() override;
  void draw() override;
  void update() override;
  // Types a name and confirms it with Enter once the box has faded in.
  void autoPlay(TAutoInput& input) override;
  void _drawBack();
  void _drawEntry();
  void _updateEntry();
  void prepare(TEkran* behind, const std::string& title, const std::string& start, int hideCancel);
  std::string mainloop(TEkran* behind, const std::string& title, const std::string& start,
                       int hideCancel);
  void _controlGUI();
  void _controlKeyboard();
  void goOk();
  void goCancel();
  // 1 when the entry names another profile.
  int checkEntry();
  // Takes one typed character (8 Backspace, 13 Enter, 27 Escape, else a code point).
  void typeChar(int code);
  bool refused(int code) const;

  std::string entry;
  int time = 0;
  int caretOn = 0;  // the caret blinks: 500 ms shown, 500 ms hidden
  plat::ImageFontPtr font;
  std::vector<std::string> forbiddenChars;
  std::string txtAlready;
  std::string txtStart;
  // The automatic player has sent the entry once; the dialog still asking
  // means the name was refused.
  bool autoSent = false;
};

extern TEnterText enterText;
