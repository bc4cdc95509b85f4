#pragma once

// The harness that cut a visit short at a rename() now cuts it at any call that changes a file
// that a test watches (killatcall.h); unwatched, it counts renames as before.
#include "killatcall.h"
