#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/drawstate.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/jpeg_write.h"
#include "platform/pixmap.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/system.h"
#include "platform/temp_dir.h"
#include "platform/x_window_reader.h"

namespace {

// The X server answers in its own time: on a loaded machine a window is
// mapped, drawn or gone well after the call that asked for it. Asks again
// until `done` holds or the bound has passed (only a failure waits that
// long); returns whether it held.
template <class Done>
bool waitFor(Done done, std::chrono::seconds bound = std::chrono::seconds(10)) {
  const auto until = std::chrono::steady_clock::now() + bound;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// A smoke test of the real window backend. It needs an X display: CTest runs
// it under Xvfb (tools/with-xvfb.sh), which also sets VANTORRA_REQUIRE_DISPLAY
// so that a display that cannot be opened there fails instead of skipping.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    required_ = std::getenv("VANTORRA_REQUIRE_DISPLAY") != nullptr;
    if ((!display || !*display) && !required_) GTEST_SKIP() << "no display: window test skipped";
    plat::startup(plat::BackendKind::Window);
  }
  void TearDown() override {
    plat::endGraphics();
    plat::startup(plat::BackendKind::Headless);
  }

  bool required_ = false;
};

TEST_F(WindowTest, OpensDrawsAndPresents) {
  ASSERT_FALSE(plat::isHeadless());
  if (!plat::graphics(640, 480, 0, 60)) {
    if (required_) FAIL() << "a 640x480 window did not open under the test display";
    GTEST_SKIP() << "the display refused a window: window test skipped";
  }
  EXPECT_GT(plat::desktopWidth(), 0);
  EXPECT_GT(plat::desktopHeight(), 0);
  EXPECT_EQ(plat::graphicsWidth(), 640);
  EXPECT_EQ(plat::graphicsHeight(), 480);
  plat::setAppTitle("Vantorra");

  // A few paced frames: each waits for its own 1000/60 ms slot, also when
  // the retrace is asked for and the window has none to wait for (a loop
  // that waits on it must not spin at full speed).
  for (const int sync : {-1, 1}) {
    SCOPED_TRACE(sync);
    const int start = plat::millisecs();
    for (int i = 0; i < 6; ++i) {
      plat::setClsColor(0, 0, 96);
      plat::cls();
      plat::setColor(255, 200, 0);
      plat::drawRect(100, 100, 50, 40);
      plat::flip(sync);
    }
    EXPECT_GE(plat::millisecs() - start, 5 * 1000 / 60);
  }

  const auto frame = plat::grabFramebuffer();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->readPixel(120, 120) & 0xFFFFFF, 0xFFC800u);
  EXPECT_EQ(frame->readPixel(10, 10) & 0xFFFFFF, 0x000060u);

  // Events the server made before the move (entering the window where the
  // pointer stood) may still be on their way; the move's own comes last.
  plat::moveMouse(300, 200);
  waitFor([] {
    plat::pollSystem();
    return plat::mouseX() == 300 && plat::mouseY() == 200;
  });
  EXPECT_EQ(plat::mouseX(), 300);
  EXPECT_EQ(plat::mouseY(), 200);

  // Reopening keeps working (mode switches close and reopen the display).
  ASSERT_TRUE(plat::graphics(320, 240, 0, 60));
  plat::cls();
  plat::flip(0);
  EXPECT_EQ(plat::graphicsWidth(), 320);
  EXPECT_FALSE(plat::appTerminate());
}

// The same pictures through both ways of presenting: the window's surface
// (taken without a GPU) and the accelerated renderer (forced by SDL's hint).
class WindowPresentTest : public WindowTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    setenv("SDL_FRAMEBUFFER_ACCELERATION", GetParam(), 1);
    WindowTest::SetUp();
  }
  void TearDown() override {
    WindowTest::TearDown();
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
  }

  // Presents until the window shows the framebuffer (the X server may lag
  // behind, by many frames on a loaded machine); the frames after the first
  // are the same picture again.
  std::string shownDifference(XWindowReader& x, unsigned long window) {
    std::string diff;
    waitFor([&] {
      plat::flip(0);
      diff = x.difference(window, *plat::grabFramebuffer());
      return diff.empty();
    });
    return diff;
  }
};

TEST_P(WindowPresentTest, TheWindowShowsEveryFrameExactly) {
  if (!plat::graphics(640, 480, 0, 60)) {
    if (required_) FAIL() << "a 640x480 window did not open under the test display";
    GTEST_SKIP() << "the display refused a window: window test skipped";
  }
  const std::string path = plat::sdlPresentPath();
  if (std::string(GetParam()) == "0")
    EXPECT_EQ(path, "window surface");
  else
    EXPECT_NE(path.find("renderer"), std::string::npos) << path;
  XWindowReader x;
  ASSERT_TRUE(x.ok());
  plat::setClsColor(0, 0, 96);
  plat::cls();
  plat::flip(0);
  // The window is mapped when the server gets to it, not at the first flip.
  unsigned long window = 0;
  waitFor([&] {
    plat::pollSystem();
    return (window = x.find(640, 480)) != 0;
  });
  ASSERT_NE(window, 0u) << "no viewable 640x480 window within the bound; the server has:\n"
                        << x.describe();

  struct Step {
    const char* name;
    void (*draw)();
  };
  const Step steps[] = {{"a filled frame",
                         [] {
                           plat::setColor(255, 200, 0);
                           plat::drawRect(100, 100, 50, 40);
                         }},
                        {"the same frame again", [] {}},
                        {"one pixel in the last corner",
                         [] {
                           plat::setColor(1, 2, 3);
                           plat::drawPlot(639, 479);
                         }},
                        {"two areas far apart",
                         [] {
                           plat::setColor(200, 10, 10);
                           plat::drawPlot(0, 0);
                           plat::drawRect(300, 200, 13, 7);
                         }},
                        {"the whole frame",
                         [] {
                           plat::setClsColor(40, 80, 20);
                           plat::cls();
                         }},
                        {"a frame with a mark",
                         [] {
                           plat::cls();
                           plat::setColor(250, 250, 250);
                           plat::drawRect(500, 400, 9, 6);
                         }},
                        // Drawn again only where it changed: the window is
                        // told where, and compares that part alone.
                        {"the mark moved", [] {
                           plat::cls();
                           plat::setColor(250, 250, 250);
                           plat::drawRect(505, 397, 9, 6);
                         }}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.draw();
    EXPECT_EQ(shownDifference(x, window), "");
  }

  // An uncovered window is drawn again although the frame did not change.
  x.damage(window);
  EXPECT_EQ(shownDifference(x, window), "");
}

INSTANTIATE_TEST_SUITE_P(BothWays, WindowPresentTest, ::testing::Values("0", "1"),
                         [](const auto& param) {
                           return std::string(param.param) == "0" ? "WindowSurface" : "Renderer";
                         });

// The loading screen reads its pictures at program entry, before the display
// opens (its background a JPEG without flags, its dots PNGs with the default
// ones): the backend draws them once the display is there. Answers whether a
// 640x480 display opened (after the pictures were read).
bool picturesReadBeforeTheDisplayAreDrawn() {
  TempDir dir;
  plat::Pixmap red(8, 8), blue(8, 8);
  red.clear(0xFFFF0000u);
  blue.clear(0xFF0000FFu);
  EXPECT_TRUE(plat::savePixmapJPEG(red, dir / "back.jpg"));
  EXPECT_TRUE(plat::savePixmapPNG(blue, dir / "dot.png"));
  plat::endGraphics();
  EXPECT_FALSE(plat::graphicsOpen());
  const auto back = plat::loadImage(dir / "back.jpg", 0);
  const auto dot = plat::loadImage(dir / "dot.png");
  EXPECT_TRUE(back && dot);
  if (!back || !dot || !plat::graphics(640, 480, 0, 60)) return false;
  plat::setClsColor(0, 0, 0);
  plat::cls();
  {
    // White and opaque, whatever an earlier test left set.
    const plat::DrawState plain;
    plat::drawImage(back, 0, 0);
    plat::drawImage(dot, 100, 100);
  }
  plat::flip(0);
  const auto frame = plat::grabFramebuffer();
  EXPECT_TRUE(frame);
  if (!frame) return true;
  const uint32_t b = frame->readPixel(4, 4);
  EXPECT_GT((b >> 16) & 0xFF, 200u) << std::hex << b;  // red, within the JPEG's loss
  EXPECT_LT(b & 0xFF, 60u) << std::hex << b;
  EXPECT_EQ(frame->readPixel(104, 104) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(frame->readPixel(200, 200) & 0xFFFFFF, 0u);
  return true;
}

TEST(PicturesBeforeTheDisplay, TheHeadlessBackendDrawsThemOnceItOpens) {
  plat::startup(plat::BackendKind::Headless);
  EXPECT_TRUE(picturesReadBeforeTheDisplayAreDrawn());
  plat::endGraphics();
}

TEST_F(WindowTest, PicturesReadBeforeTheWindowOpensAreDrawnInIt) {
  if (!picturesReadBeforeTheDisplayAreDrawn()) {
    if (required_) FAIL() << "a 640x480 window did not open under the test display";
    GTEST_SKIP() << "the display refused a window: window test skipped";
  }
}

TEST_F(WindowTest, RefusesAFullScreenModeThatDoesNotExist) {
  EXPECT_FALSE(plat::graphics(123, 45, 32, 60));
}

// Where the display cannot be opened the game opens no window at all, rather
// than one nobody sees (SDL would fall back to an off-screen driver).
TEST(WindowDisplayMissing, NoWindowOpensWithoutTheDisplay) {
  // Run with the window tests only: starting SDL's video loads the system's
  // D-Bus library, whose leak at exit the sanitizer tree would report.
  if (!std::getenv("VANTORRA_REQUIRE_DISPLAY"))
    GTEST_SKIP() << "runs only under tools/with-xvfb.sh";
  struct Saved {
    const char* name;
    std::string value;
    bool set;
  };
  std::vector<Saved> saved;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    saved.push_back({name, value ? value : "", value != nullptr});
  }
  // No server listens on this display number.
  setenv("DISPLAY", ":64999", 1);
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  plat::startup(plat::BackendKind::Window);
  const bool opened = plat::graphics(320, 240, 0, 60);
  plat::endGraphics();
  plat::startup(plat::BackendKind::Headless);
  for (const Saved& s : saved) {
    if (s.set)
      setenv(s.name, s.value.c_str(), 1);
    else
      unsetenv(s.name);
  }
  EXPECT_FALSE(opened);
}

// A game whose X server ends (the session closes, a remote display drops)
// must end too, not hang on the lost connection. It runs in a child process
// on an X server of its own, which the test then ends.
TEST(WindowDisplayLost, TheGameEndsWhenItsXServerGoes) {
  if (!std::getenv("VANTORRA_REQUIRE_DISPLAY"))
    GTEST_SKIP() << "runs only under tools/with-xvfb.sh";
  int serverPipe[2], readyPipe[2];
  ASSERT_EQ(pipe(serverPipe), 0);
  ASSERT_EQ(pipe(readyPipe), 0);
  const pid_t server = fork();
  if (server == 0) {
    close(serverPipe[0]);
    const std::string fd = std::to_string(serverPipe[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(serverPipe[1]);
  // Xvfb writes its display number and then a newline, in two writes; the
  // pipe stays open until the newline is in, since an Xvfb whose newline
  // cannot be written ends at once (and the game would then find no server).
  std::string number;
  for (char c = 0; read(serverPipe[0], &c, 1) == 1 && c != '\n';) number += c;
  close(serverPipe[0]);
  ASSERT_FALSE(number.empty()) << "Xvfb did not start";

  const pid_t game = fork();
  if (game == 0) {
    close(readyPipe[0]);
    setenv("DISPLAY", (":" + std::to_string(std::atoi(number.c_str()))).c_str(), 1);
    // Only that X server: without it SDL would fall back to a driver that
    // shows nothing and has no server to lose.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    plat::startup(plat::BackendKind::Window);
    if (!plat::graphics(320, 240, 0, 60)) _exit(3);
    plat::flip(0);
    if (write(readyPipe[1], "!", 1) != 1) _exit(4);
    for (;;) {
      plat::cls();
      plat::flip();
    }
  }
  close(readyPipe[1]);
  char ready = 0;
  const bool opened = read(readyPipe[0], &ready, 1) == 1;
  close(readyPipe[0]);
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  ASSERT_TRUE(opened) << "the game's window did not open on its own X server";

  // A hang shows as a game still running long after its server went; the
  // bound is generous, since the end itself is quick but a loaded machine may
  // schedule the child late.
  int status = 0;
  pid_t ended = 0;
  waitFor([&] { return (ended = waitpid(game, &status, WNOHANG)) != 0; }, std::chrono::seconds(30));
  if (ended == 0) {
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    FAIL() << "the game was still running 30 s after its X server ended";
  }
  EXPECT_TRUE(WIFEXITED(status));
}

}  // namespace
