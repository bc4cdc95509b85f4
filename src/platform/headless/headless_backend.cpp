#include "platform/headless/headless_backend.h"

#include <cstdio>

#include "platform/input_state.h"

namespace plat {
namespace {

// No window: frames go nowhere, and the clock moves by exactly one 60 Hz
// frame per present so frame loops run deterministically.
class HeadlessBackend : public Backend {
 public:
  bool openDisplay(int, int, int, int) override { return true; }
  void closeDisplay() override {}
  void present(const Pixmap&, int) override { clockMs_ += 1000.0 / 60.0; }
  int desktopWidth() override { return 1920; }
  int desktopHeight() override { return 1080; }
  void setTitle(const std::string&) override {}
  void poll(InputState&) override {}
  void showMouse(bool) override {}
  void moveMouse(int x, int y) override { inputState().mouseMoved(x, y); }
  int millisecs() override { return static_cast<int>(clockMs_); }
  void delay(int ms) override { clockMs_ += ms; }
  void messageBox(const std::string& title, const std::string& text, bool) override {
    std::printf("[%s] %s\n", title.c_str(), text.c_str());
    std::fflush(stdout);
  }
  std::string requestFile(const std::string&, const std::string&, bool, const std::string&) override {
    return "";
  }

 private:
  double clockMs_ = 0;
};

}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace plat
