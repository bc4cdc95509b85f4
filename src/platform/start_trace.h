#pragma once

#include <string>

namespace plat {

// Where the start of the program spends its time. In a build configured with
// VANTORRA_START_TRACE=ON (the measurement's build: the game reads no
// variable of its own from the environment), each call prints one line to
// standard error, "START <ms> <cpu ms> <what>": the milliseconds since the
// process began and the processor time it has used so far, all its threads
// together (on a busy machine the two differ by the waits for a processor).
// In any other build, nothing.
void traceStart(const std::string& what);

}  // namespace plat
