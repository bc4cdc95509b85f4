#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/frame_changes.h"
#include "platform/pixmap.h"

// The seam between the shared platform code (renderer, images, fonts, files,
// audio state, input state) and the two backends: `sdl/` shows frames in a
// real window with real input and sound; `headless/` shows nothing, runs a
// clock that advances by itself with every presented frame and takes its
// input from a script.
namespace plat {

enum class BackendKind { Window, Headless };

// Chooses the backend. Call once before opening a display or reading the
// clock or input; calling it again replaces the backend (tests do).
void startup(BackendKind kind);
void shutdown();
BackendKind backendKind();
bool isHeadless();

struct InputState;

class Backend {
 public:
  virtual ~Backend() = default;

  virtual bool openDisplay(int width, int height, int depth, int hz) = 0;
  virtual void closeDisplay() = 0;
  // `framebuffer` is the physical-size picture to show; `unchanged` says it
  // holds the very pixels of the last present (nothing to compare or send);
  // `changed`, when given, holds every place where it differs from the last
  // present (nothing outside them need be compared).
  virtual void present(const Pixmap& framebuffer, int sync, bool unchanged = false,
                       const std::vector<FrameRect>* changed = nullptr) = 0;
  virtual int desktopWidth() = 0;
  virtual int desktopHeight() = 0;
  virtual void setTitle(const std::string& title) = 0;

  // Moves pending events into the input state.
  virtual void poll(InputState& input) = 0;
  virtual void showMouse(bool show) = 0;
  virtual void moveMouse(int x, int y) = 0;

  virtual int millisecs() = 0;
  virtual void delay(int ms) = 0;

  virtual void messageBox(const std::string& title, const std::string& text, bool serious) = 0;
  virtual std::string requestFile(const std::string& title, const std::string& filter, bool save,
                                  const std::string& initialPath) = 0;
  // False when the program behind the file dialogs is missing, so that a
  // caller can say so instead of taking the empty answer for a cancel.
  virtual bool fileDialogsAvailable() = 0;
  // Hands a checked web address to the desktop's browser; false when no
  // browser could be started.
  virtual bool openBrowser(const std::string& url) = 0;
};

// The active backend (a headless one is made on first use if none was chosen).
Backend& backend();

}  // namespace plat
