#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"

namespace plat {

// The real window, input and sound over SDL2.
std::unique_ptr<Backend> makeSdlBackend();

// How the open window shows its frames: "window surface" or the SDL
// renderer's name with " renderer"; empty when no window is open.
std::string sdlPresentPath();

}  // namespace plat
