#include "platform/backend.h"

#include "platform/headless/headless_backend.h"
#include "platform/input_state.h"
#include "platform/sdl/sdl_backend.h"

namespace plat {
namespace {

std::unique_ptr<Backend> active;
BackendKind activeKind = BackendKind::Headless;

}  // namespace

void startup(BackendKind kind) {
  // The old backend goes first: two SDL backends must not overlap.
  active.reset();
  activeKind = kind;
  // A new backend starts from a clean input state, so nothing held or queued
  // under the old one leaks into the new one.
  inputState() = InputState{};
  if (kind == BackendKind::Window)
    active = makeSdlBackend();
  else
    active = makeHeadlessBackend();
}

void shutdown() { active.reset(); }

BackendKind backendKind() { return activeKind; }

bool isHeadless() { return activeKind == BackendKind::Headless; }

Backend& backend() {
  if (!active) startup(BackendKind::Headless);
  return *active;
}

}  // namespace plat
