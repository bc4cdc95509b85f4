#pragma once

#include <memory>

#include "platform/backend.h"

namespace plat {

// The real window, input and sound over SDL2.
std::unique_ptr<Backend> makeSdlBackend();

}  // namespace plat
