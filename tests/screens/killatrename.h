#pragma once

// The harness that cut a visit short at a rename() now cuts it at any call that changes a file
// that a test watches (killatcall.h); unwatched, it counts renames as before. This name stays for
// the tests written against it.
#include "killatcall.h"

namespace killatrename = killatcall;
