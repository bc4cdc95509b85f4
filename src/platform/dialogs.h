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
// True when zenity can be started: an executable "zenity" on the PATH.
bool zenityAvailable();
// Starts the desktop's browser program (xdg-open) on a checked address; false
// when it cannot be started.
bool launchXdgOpen(const std::string& url);
// The executable file `name` would start as through the folders of
// `searchPath` (a PATH value, ":"-separated, an empty entry being the current
// folder); a name with a "/" is taken as it stands. "" when none is found.
std::string findProgram(const std::string& name, const std::string& searchPath);
// The argument list it runs, program name first.
std::vector<std::string> zenityArguments(const std::string& title, const std::string& filter,
                                         bool save, const std::string& initialPath);

}  // namespace plat
