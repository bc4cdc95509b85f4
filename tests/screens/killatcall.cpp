// The calls below stand in for the C library's: this file declares them as the C library does,
// without the inline wrappers a fortified build puts around some of them.
#undef _FORTIFY_SOURCE
#include "killatcall.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

using killatcall::Fault;

std::string watched, watchedReal;  // both as given and with its links resolved
unsigned kindsCounted = killatcall::kRename;
int counted = 0;
std::vector<std::string> made;
int faultAt = 0;  // armed only in a child
Fault fault = Fault::Kill;
std::string refusedFor;
std::string unreadable;   // the end of the path of a file one read of which fails
int readsLeft = 0;        // reads of it that go through before the one that fails
int failsLeft = 0;        // reads of it that fail from then on (0: every one)
int readErrno = EIO;      // the error those reads fail with
std::string unremovable;  // the end of the path of a file whose removals fail
int removalsFailing = 0;  // removals of it that fail from now (0: every one)
int removeErrno = EIO;    // the error they fail with
std::string unrenamable;  // the end of the path of a file one rename of which fails
int renamesLeft = 0;      // renames of it that go through before the one that fails
constexpr int kKilled = 71;
constexpr int kFinished = 72;
// A child that has spent this much processor time loops on something nobody gives (a box nobody
// answers): far beyond what any visit takes, and counted in processor time, which a loaded
// machine does not stretch as it stretches the clock. A child that waits without spending any
// is ended by the clock, after a time no load comes near.
constexpr rlim_t kHangProcessorSeconds = 120;
constexpr unsigned kHangSeconds = 3600;

// The C library's own function of that name.
template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}
#define REAL(name)                                                \
  static const auto real_##name = next<decltype(&::name)>(#name); \
  if (!real_##name) {                                             \
    errno = ENOSYS;                                               \
    return -1;                                                    \
  }

std::string fdPath(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink(link, buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

std::string absolute(int dirfd, const char* path) {
  if (!path) return "";
  if (path[0] == '/') return path;
  std::string base;
  if (dirfd == AT_FDCWD) {
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer)) base = buffer;
  } else {
    base = fdPath(dirfd);
  }
  return base + "/" + path;
}

bool under(const std::string& path, const std::string& folder) {
  return !folder.empty() && path.compare(0, folder.size(), folder) == 0;
}

bool isWatched(const std::string& path) {
  return watched.empty() || under(path, watched) || under(path, watchedReal);
}

// The path as a report shows it: below the watched folder.
std::string shown(const std::string& path) {
  for (const auto* folder : {&watched, &watchedReal})
    if (under(path, *folder)) return path.substr(folder->size());
  return path;
}

// Counts a call of `kind` on the watched paths; ends the child, or says the call is to fail (its
// errno set), when it is the one armed.
bool strikes(const std::string& what) {
  ++counted;
  if (!watched.empty()) made.push_back(what);  // not every write of the program
  if (faultAt <= 0 || counted != faultAt) return false;
  if (fault == Fault::Kill) ::_exit(kKilled);
  errno = ENOSPC;
  return true;
}

bool strikesAt(unsigned kind, const char* verb, int dirfd, const char* path) {
  if (!(kind & kindsCounted)) return false;
  const std::string at = absolute(dirfd, path);
  return isWatched(at) && strikes(std::string(verb) + " " + shown(at));
}

bool strikesFd(unsigned kind, const char* verb, int fd) {
  if (!(kind & kindsCounted) || fd < 0) return false;
  const std::string at = fdPath(fd);
  if (at.empty() || at[0] != '/' || !isWatched(at)) return false;  // a pipe, a socket, a terminal
  return strikes(std::string(verb) + " " + shown(at));
}

bool strikesMove(const char* verb, int fromDir, const char* from, int toDir, const char* to) {
  if (!(killatcall::kRename & kindsCounted)) return false;
  const std::string a = absolute(fromDir, from), b = absolute(toDir, to);
  return (isWatched(a) || isWatched(b)) &&
         strikes(std::string(verb) + " " + shown(a) + " -> " + shown(b));
}

bool refused(const char* from) {
  if (refusedFor.empty() || std::string(from).find(refusedFor) == std::string::npos) return false;
  errno = EACCES;
  return true;
}

bool writes(int flags) {
  return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0;
}

// An open for reading of the file failReadOf names, when it is the one to fail.
bool readFails(int flags, const char* path) {
  if (writes(flags) || unreadable.empty() || !path) return false;
  const std::string at(path);
  if (at.size() < unreadable.size() ||
      at.compare(at.size() - unreadable.size(), unreadable.size(), unreadable) != 0)
    return false;
  if (readsLeft > 0) {
    --readsLeft;
    return false;
  }
  if (failsLeft != 0 && --failsLeft == 0) unreadable.clear();
  errno = readErrno;
  return true;
}

bool endsIn(const char* path, const std::string& end) {
  if (end.empty() || !path) return false;
  const std::string at(path);
  return at.size() >= end.size() && at.compare(at.size() - end.size(), end.size(), end) == 0;
}

// A rename of the file failRenameOf names, when it is the one to fail.
bool renameFails(const char* from) {
  if (!endsIn(from, unrenamable)) return false;
  if (renamesLeft-- > 0) return false;
  unrenamable.clear();
  errno = ENOSPC;
  return true;
}

// A removal of the file failRemovalOf names, when it is one to fail.
bool removalFails(int dirfd, const char* path) {
  if (!endsIn(path, unremovable) && !endsIn(absolute(dirfd, path).c_str(), unremovable))
    return false;
  if (removalsFailing != 0 && --removalsFailing == 0) unremovable.clear();
  errno = removeErrno;
  return true;
}

mode_t modeOf(int flags, va_list args) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

}  // namespace

// Every such call of the test program, the game's and the standard library's, comes here.
extern "C" {

int open(const char* path, int flags, ...) {
  REAL(open);
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeOf(flags, args);
  va_end(args);
  if (writes(flags) && strikesAt(killatcall::kCreate, "open", AT_FDCWD, path)) return -1;
  if (readFails(flags, path)) return -1;
  return real_open(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  REAL(open64);
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeOf(flags, args);
  va_end(args);
  if (writes(flags) && strikesAt(killatcall::kCreate, "open", AT_FDCWD, path)) return -1;
  if (readFails(flags, path)) return -1;
  return real_open64(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
  REAL(openat);
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeOf(flags, args);
  va_end(args);
  if (writes(flags) && strikesAt(killatcall::kCreate, "open", dirfd, path)) return -1;
  if (readFails(flags, path)) return -1;
  return real_openat(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...) {
  REAL(openat64);
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeOf(flags, args);
  va_end(args);
  if (writes(flags) && strikesAt(killatcall::kCreate, "open", dirfd, path)) return -1;
  if (readFails(flags, path)) return -1;
  return real_openat64(dirfd, path, flags, mode);
}

int creat(const char* path, mode_t mode) {
  REAL(creat);
  if (strikesAt(killatcall::kCreate, "open", AT_FDCWD, path)) return -1;
  return real_creat(path, mode);
}

ssize_t write(int fd, const void* data, size_t size) {
  REAL(write);
  if (strikesFd(killatcall::kWrite, "write", fd)) return -1;
  return real_write(fd, data, size);
}

ssize_t writev(int fd, const struct iovec* parts, int count) {
  REAL(writev);
  if (strikesFd(killatcall::kWrite, "write", fd)) return -1;
  return real_writev(fd, parts, count);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t at) {
  REAL(pwrite);
  if (strikesFd(killatcall::kWrite, "write", fd)) return -1;
  return real_pwrite(fd, data, size, at);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t at) {
  REAL(pwrite64);
  if (strikesFd(killatcall::kWrite, "write", fd)) return -1;
  return real_pwrite64(fd, data, size, at);
}

ssize_t sendfile(int to, int from, off_t* at, size_t count) noexcept {
  REAL(sendfile);
  if (strikesFd(killatcall::kCopy, "copy into", to)) return -1;
  return real_sendfile(to, from, at, count);
}

ssize_t sendfile64(int to, int from, off64_t* at, size_t count) noexcept {
  REAL(sendfile64);
  if (strikesFd(killatcall::kCopy, "copy into", to)) return -1;
  return real_sendfile64(to, from, at, count);
}

ssize_t copy_file_range(int from, off64_t* fromAt, int to, off64_t* toAt, size_t count,
                        unsigned flags) {
  REAL(copy_file_range);
  if (strikesFd(killatcall::kCopy, "copy into", to)) return -1;
  return real_copy_file_range(from, fromAt, to, toAt, count, flags);
}

int link(const char* from, const char* to) noexcept {
  REAL(link);
  if (strikesAt(killatcall::kCopy, "link to", AT_FDCWD, to)) return -1;
  return real_link(from, to);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) noexcept {
  REAL(linkat);
  if (strikesAt(killatcall::kCopy, "link to", toDir, to)) return -1;
  return real_linkat(fromDir, from, toDir, to, flags);
}

int fsync(int fd) {
  REAL(fsync);
  if (strikesFd(killatcall::kFlush, "flush", fd)) return -1;
  return real_fsync(fd);
}

int fdatasync(int fd) {
  REAL(fdatasync);
  if (strikesFd(killatcall::kFlush, "flush", fd)) return -1;
  return real_fdatasync(fd);
}

int rename(const char* from, const char* to) noexcept {
  REAL(rename);
  if (strikesMove("rename", AT_FDCWD, from, AT_FDCWD, to) || refused(from) || renameFails(from))
    return -1;
  return real_rename(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) noexcept {
  REAL(renameat);
  if (strikesMove("rename", fromDir, from, toDir, to) || refused(from) || renameFails(from))
    return -1;
  return real_renameat(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) noexcept {
  REAL(renameat2);
  if (strikesMove("rename", fromDir, from, toDir, to) || refused(from) || renameFails(from))
    return -1;
  return real_renameat2(fromDir, from, toDir, to, flags);
}

int unlink(const char* path) noexcept {
  REAL(unlink);
  if (strikesAt(killatcall::kRemove, "remove", AT_FDCWD, path) || removalFails(AT_FDCWD, path))
    return -1;
  return real_unlink(path);
}

int unlinkat(int dirfd, const char* path, int flags) noexcept {
  REAL(unlinkat);
  if (strikesAt(killatcall::kRemove, "remove", dirfd, path) || removalFails(dirfd, path)) return -1;
  return real_unlinkat(dirfd, path, flags);
}

int remove(const char* path) noexcept {
  REAL(remove);
  if (strikesAt(killatcall::kRemove, "remove", AT_FDCWD, path) || removalFails(AT_FDCWD, path))
    return -1;
  return real_remove(path);
}

int rmdir(const char* path) noexcept {
  REAL(rmdir);
  if (strikesAt(killatcall::kRemove, "remove", AT_FDCWD, path)) return -1;
  return real_rmdir(path);
}

int mkdir(const char* path, mode_t mode) noexcept {
  REAL(mkdir);
  if (strikesAt(killatcall::kMakeFolder, "make folder", AT_FDCWD, path)) return -1;
  return real_mkdir(path, mode);
}

int mkdirat(int dirfd, const char* path, mode_t mode) noexcept {
  REAL(mkdirat);
  if (strikesAt(killatcall::kMakeFolder, "make folder", dirfd, path)) return -1;
  return real_mkdirat(dirfd, path, mode);
}

}  // extern "C"

namespace killatcall {

void watch(const std::string& folder, unsigned kinds) {
  watched = folder;
  char buffer[PATH_MAX];
  watchedReal = !folder.empty() && ::realpath(folder.c_str(), buffer) ? buffer : folder;
  if (!watched.empty() && watched.back() != '/') watched += '/';
  if (!watchedReal.empty() && watchedReal.back() != '/') watchedReal += '/';
  kindsCounted = kinds;
  resetCallsSeen();
}

Ended play(int n, const std::function<void()>& visit, Fault how) {
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child < 0) return Ended::Otherwise;
  if (child == 0) {
    const rlimit spent{kHangProcessorSeconds, kHangProcessorSeconds + 10};
    ::setrlimit(RLIMIT_CPU, &spent);
    ::alarm(kHangSeconds);
    resetCallsSeen();
    fault = how;
    faultAt = n;
    visit();
    ::_exit(kFinished);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return Ended::Otherwise;
  if (WEXITSTATUS(status) == kKilled) return Ended::Killed;
  return WEXITSTATUS(status) == kFinished ? Ended::Finished : Ended::Otherwise;
}

void unwatch() { watch("", kRename); }

void refuseRenamesOf(const std::string& pathPart) { refusedFor = pathPart; }

void failReadOf(const std::string& pathEnd, int nth, int times, int error) {
  unreadable = pathEnd;
  readsLeft = nth - 1;
  failsLeft = times;
  readErrno = error;
}

void failRemovalOf(const std::string& pathEnd, int error, int times) {
  unremovable = pathEnd;
  removalsFailing = times;
  removeErrno = error;
}

void failRenameOf(const std::string& fromEnd, int nth) {
  unrenamable = fromEnd;
  renamesLeft = nth - 1;
}

int callsSeen() { return counted; }
const std::vector<std::string>& callsMade() { return made; }
void resetCallsSeen() {
  counted = 0;
  made.clear();
}

}  // namespace killatcall
