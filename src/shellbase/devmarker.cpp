#include "shellbase/devmarker.h"

#ifdef __linux__
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#endif

#include "platform/files.h"

namespace {

// The file lookup falls back to a case-blind match of the name, so one
// spelling finds them all.
bool lookUp() { return plat::fileType("Cheats.txt") != plat::FileType::None; }

#ifdef __linux__

// Screens ask every frame, and a case-blind lookup lists the whole folder.
// The answer is kept while the working folder stays the same folder and the
// kernel reports nothing made, removed or renamed in it; after any report
// (the folder's own removal among them) the lookup and its watch start
// afresh.
class FolderWatch {
 public:
  ~FolderWatch() {
    if (fd_ >= 0) ::close(fd_);
  }

  bool marker() {
    struct stat here {};
    if (::stat(".", &here) != 0) return lookUp();
    if (fd_ < 0) fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return lookUp();
    if (wd_ >= 0 && here.st_dev == dev_ && here.st_ino == ino_ && !drain()) return answer_;
    if (wd_ >= 0) ::inotify_rm_watch(fd_, wd_);
    wd_ = ::inotify_add_watch(fd_, ".",
                              IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                  IN_MOVE_SELF | IN_ONLYDIR);
    // Reports of before the lookup below are of no use: it sees their changes.
    drain();
    dev_ = here.st_dev;
    ino_ = here.st_ino;
    answer_ = lookUp();
    return answer_;
  }

 private:
  // Reads every waiting report; true when there was one.
  bool drain() {
    bool any = false;
    alignas(inotify_event) std::array<char, 4096> buffer;
    while (::read(fd_, buffer.data(), buffer.size()) > 0) any = true;
    return any;
  }

  int fd_ = -1;
  int wd_ = -1;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
  bool answer_ = false;
};

#endif

}  // namespace

bool developerMarker() {
#ifdef __linux__
  thread_local FolderWatch watch;
  return watch.marker();
#else
  return lookUp();
#endif
}
