#pragma once

#include <string>

#include "gui/guiobject.h"

// A widget that reports the id of one of its options (a menu command, a list
// row) to its GUI instead of its own id.
class TGuiSelector : public TGuiObject {
 public:
  // Runs once the GUI has recorded a click in the frame.
  virtual void _clean();

  std::string _clickedOp;  // the option clicked in this frame; "" when none
  std::string _overOp;     // the option under the pointer in this frame
};
