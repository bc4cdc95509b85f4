/*
 * Opens a separate connection to the X server and uses it to look up a window, compare its pixels
 * with a frame and spoil its contents. The number find() returns is what difference() and damage()
 * take. All of them use display_ unchecked, so ok() must have been true first.
 */
#include "platform/x_window_reader.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

namespace {
Display* dpy(void* d) { return static_cast<Display*>(d); }
}  // namespace

// A busy server may refuse a connection for a moment: ask again for a while.
XWindowReader::XWindowReader() : display_(nullptr) {
  // Up to 50 tries with 49 pauses of 100 ms between them: without a server this takes at least 4.9
  // s and leaves display_ null.
  for (int attempt = 0; attempt < 50 && !display_; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    display_ = XOpenDisplay(nullptr);
  }
}

XWindowReader::~XWindowReader() {
  if (display_) XCloseDisplay(dpy(display_));
}

unsigned long XWindowReader::find(int width, int height) {
  Window root = DefaultRootWindow(dpy(display_)), parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(dpy(display_), root, &root, &parent, &children, &count)) {
    // The children come in stacking order, bottom first, and a later match replaces an earlier
    // one, so of two equal windows the upper one is returned.
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes a;
      if (XGetWindowAttributes(dpy(display_), children[i], &a) && a.map_state == IsViewable &&
          a.width == width && a.height == height)
        found = children[i];
    }
    XFree(children);
  }
  return found;
}

std::string XWindowReader::describe() {
  Window root = DefaultRootWindow(dpy(display_)), parent = 0, *children = nullptr;
  unsigned count = 0;
  std::string result;
  if (!XQueryTree(dpy(display_), root, &root, &parent, &children, &count))
    return "the window tree could not be read";
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy(display_), children[i], &a)) continue;
    const char* state = a.map_state == IsViewable     ? "viewable"
                        : a.map_state == IsUnviewable ? "unviewable"
                                                      : "unmapped";
    result += "  window " + std::to_string(children[i]) + " " + std::to_string(a.width) + "x" +
              std::to_string(a.height) + "+" + std::to_string(a.x) + "+" + std::to_string(a.y) +
              " " + state + "\n";
  }
  XFree(children);
  return result.empty() ? "no top-level window" : result;
}

std::string XWindowReader::difference(unsigned long window, const plat::Pixmap& frame) {
  // The window must be viewable and the frame's rectangle must lie inside it and on the screen, or
  // the server answers BadMatch.
  XImage* image = XGetImage(dpy(display_), window, 0, 0, static_cast<unsigned>(frame.width()),
                            static_cast<unsigned>(frame.height()), AllPlanes, ZPixmap);
  if (!image) return "the window could not be read";
  std::string result;
  for (int y = 0; y < frame.height() && result.empty(); ++y)
    for (int x = 0; x < frame.width() && result.empty(); ++x) {
      // Only the low 24 bits count: 0xFF102030 and 0x00102030 are the same pixel.
      const unsigned long shown = XGetPixel(image, x, y) & 0xFFFFFF;
      const unsigned long wanted = frame.readPixel(x, y) & 0xFFFFFF;
      if (shown != wanted)
        result = "at " + std::to_string(x) + "," + std::to_string(y) + " the window shows " +
                 std::to_string(shown) + " instead of " + std::to_string(wanted);
    }
  XDestroyImage(image);
  return result;
}

void XWindowReader::damage(unsigned long window) {
  GC gc = XCreateGC(dpy(display_), window, 0, nullptr);
  XSetForeground(dpy(display_), gc, 0x00FF00);
  XFillRectangle(dpy(display_), window, gc, 0, 0, 200, 150);
  XFreeGC(dpy(display_), gc);
  // Zero width and height reach to the window's far edges; True asks for Expose events over the
  // cleared area.
  XClearArea(dpy(display_), window, 0, 0, 0, 0, True);
  // Waits until the server has handled the requests, so the Expose events are generated before
  // this returns.
  XSync(dpy(display_), False);
}
