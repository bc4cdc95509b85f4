#pragma once

// The harness that cuts a visit short at a rename() now cuts it at any call that changes a file
// (killatcall.h); this name stays for the tests written against it.
#include "killatcall.h"

namespace killatrename = killatcall;
