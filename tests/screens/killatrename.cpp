/*
 * Takes the place of rename() throughout the program, so that a forked child can be ended at a
 * chosen rename and tell its parent by exit status.
 */
#include "killatrename.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

int renamesUntilKill = 0;  // armed only in a child
int renamesCounted = 0;
std::string refusedFor;
constexpr int kKilled = 71;
constexpr int kFinished = 72;

}  // namespace

// Every rename() of the test program, the game's and the standard library's, comes here.
extern "C" int rename(const char* from, const char* to) noexcept {
  ++renamesCounted;
  // Counted down before the move: with n = 2 the first rename passes and the second ends the
  // child, its file unmoved.
  if (renamesUntilKill > 0 && --renamesUntilKill == 0) ::_exit(kKilled);
  if (!refusedFor.empty() && std::string(from).find(refusedFor) != std::string::npos) {
    errno = EACCES;
    return -1;
  }
  // Calling rename() here would only re-enter this function.
  return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace killatrename {

Ended play(int n, const std::function<void()>& visit) {
  // Output still buffered would be copied into the child and could be printed twice.
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child < 0) return Ended::Otherwise;
  if (child == 0) {
    renamesUntilKill = n;
    visit();
    ::_exit(kFinished);
  }
  int status = 0;
  // A child ended by a signal has no exit code to compare.
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return Ended::Otherwise;
  if (WEXITSTATUS(status) == kKilled) return Ended::Killed;
  return WEXITSTATUS(status) == kFinished ? Ended::Finished : Ended::Otherwise;
}

void refuseRenamesOf(const std::string& pathPart) { refusedFor = pathPart; }

int renamesSeen() { return renamesCounted; }
void resetRenamesSeen() { renamesCounted = 0; }

}  // namespace killatrename
