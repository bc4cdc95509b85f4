#pragma once

#include <string>

#include "platform/pixmap.h"

// What the X server shows of a window, read back through a connection of our
// own (for the tests of the window backend; X's names stay out of the tests).
class XWindowReader {
 public:
  XWindowReader();
  ~XWindowReader();
  XWindowReader(const XWindowReader&) = delete;
  XWindowReader& operator=(const XWindowReader&) = delete;

  bool ok() const { return display_ != nullptr; }
  // The one viewable top-level window of that size (0 when there is none).
  unsigned long find(int width, int height);
  // Every top-level window with its size, position and map state, one per
  // line (for a failure message).
  std::string describe();
  // The first pixel where the window differs from the frame, as text; empty
  // when they are the same.
  std::string difference(unsigned long window, const plat::Pixmap& frame);
  // Paints over a corner of the window and tells its owner that it must be
  // drawn again, as when another window uncovers it.
  void damage(unsigned long window);

 private:
  void* display_;
};
