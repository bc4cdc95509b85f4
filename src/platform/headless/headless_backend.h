/*
 * Declares the factory that hands out the headless backend as a Backend.
 */
#pragma once

#include <memory>

#include "platform/backend.h"

namespace plat {

std::unique_ptr<Backend> makeHeadlessBackend();

}  // namespace plat
