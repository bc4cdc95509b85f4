// vantorra: the game. It runs in the folder that holds the executable, where
// its data folders gfx/, sfx/, data/ and txt/ are.

#include <filesystem>
#include <system_error>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/start_trace.h"
#include "platform/system.h"
#include "shell/game.h"

int main() {
  plat::traceStart("main");
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) plat::changeDir(exe.parent_path().string());
  plat::startup(plat::BackendKind::Window);
  const int code = runGame();
  // The end-of-program hook, then the window and its sound before the statics they use.
  plat::runEndHook();
  plat::shutdown();
  return code;
}
