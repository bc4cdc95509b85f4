#pragma once

#include <string>
#include <vector>

namespace plat {

// The desktop's file dialog through zenity, run as a child process with an
// argument list (never a shell). Arguments as for requestFile (system.h).
// Returns the chosen path; "" when cancelled or when zenity is missing (the
// latter also prints a line).
std::string zenityRequestFile(const std::string& title, const std::string& filter, bool save,
                              const std::string& initialPath);
// The argument list it runs, program name first.
std::vector<std::string> zenityArguments(const std::string& title, const std::string& filter,
                                         bool save, const std::string& initialPath);

}  // namespace plat
