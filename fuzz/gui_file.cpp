// fuzz-target: gui
// A whole GUI description file through the loader: every widget kind (fonts,
// themes, windows, texts, text entries, buttons, animations, menu bars) is
// made from it, then the GUI runs a few frames under a moving, clicking
// mouse, and is read once more. The file sits four folders below a copy of the
// game's layout, as the sample files of the tests do, so their paths to the
// game's pictures and fonts resolve.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_folder.h"
#include "gui/gui.h"
#include "gui/mouse.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"

namespace fs = std::filesystem;

namespace {

std::string file;

void setUp() {
  plat::startup(plat::BackendKind::Headless);
  plat::headless::setQuiet(true);
  plat::graphics(1024, 768);
  const std::string root = fuzzFolder("guifile");
  const fs::path source = VANTORRA_SOURCE_DIR;
  fs::create_directory_symlink(source / "game", fs::path(root) / "game");
  const fs::path here = fs::path(root) / "tests/gui/data/sample";
  fs::create_directories(here);
  for (const char* texts : {"sample.txt", "widgets.txt"})
    fs::copy_file(source / "tests/gui/data/sample" / texts, here / texts);
  file = (here / "in.gui").string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (setUp(), true);
  (void)ready;
  writeFuzzFile(file, data, size);
  TGuiPtr gui = loadGui(file);
  for (int frame = 0; frame < 6; ++frame) {
    mouse.x = (frame * 211) % 1024;
    mouse.y = (frame * 157) % 768;
    mouse.leftPressed = frame % 2;
    gui->update();
    gui->draw();
    plat::flip(0);
  }
  gui->reload();
  plat::headless::clearMessages();
  return 0;
}
