#pragma once

// The shell's tests use the screen base's fixture.
#include "shellbase/shelltest.h"
