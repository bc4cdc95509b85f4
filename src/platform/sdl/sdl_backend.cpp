#include "platform/sdl/sdl_backend.h"

#include "platform/headless/headless_backend.h"

namespace plat {

// Placeholder until the SDL window backend exists.
std::unique_ptr<Backend> makeSdlBackend() { return makeHeadlessBackend(); }

}  // namespace plat
