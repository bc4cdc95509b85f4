#pragma once

// A visit of the game played in a child process that is killed just before its N-th rename():
// the step that puts a written file in place, and that moves one aside or back. What the child
// leaves on disk is what a player finds whose game was cut short at that step.

#include <functional>
#include <string>

namespace killatrename {

enum class Ended { Killed, Finished, Otherwise };

// Runs `play` in a child process that ends just before its `n`-th rename() (n >= 1), or when
// `play` returns.
Ended play(int n, const std::function<void()>& play);

// A rename() of a file whose path holds `pathPart` fails from now on, as in a folder the game may
// not change; "" lets every rename through again.
void refuseRenamesOf(const std::string& pathPart);

// The rename() calls this process has made since the last reset.
int renamesSeen();
void resetRenamesSeen();

}  // namespace killatrename
