#pragma once

// A visit of the game played in a child process that is cut short just before its N-th call that
// changes a file, or in which that one call fails for lack of space: what the child leaves on
// disk is what a player finds whose game was cut short at that step, or whose disk was full at
// that moment.
//
// The calls are caught by their names (the program's own definitions come before the C library's,
// for the game's calls and for the standard library's, std::filesystem's included): a file opened
// for writing, a write, a copy (sendfile, copy_file_range, a hard link), a flush (fsync,
// fdatasync), a rename, the removal of a file or a folder, a new folder. The game writes its saves
// with these calls, not through C streams, so an fflush is none of them.

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

namespace killatcall {

// The kinds of calls, to be counted together.
enum Kind : unsigned {
  kCreate = 1,  // a file opened for writing (made, or cut to nothing)
  kWrite = 2,
  kCopy = 4,
  kFlush = 8,
  kRename = 16,
  kRemove = 32,  // a file or a folder
  kMakeFolder = 64,
};
constexpr unsigned kEveryCall = 127;
// What a full disk can refuse: every call but a removal.
constexpr unsigned kSpaceTaking = kEveryCall & ~kRemove;

enum class Fault {
  Kill,     // the child ends just before the call
  NoSpace,  // the call fails with ENOSPC and the child goes on
};

enum class Ended { Killed, Finished, Otherwise };

// Only calls on paths under `folder` count, and only of the `kinds` given ("" watches every
// path). Counting starts anew.
void watch(const std::string& folder, unsigned kinds = kEveryCall);
// Back to what counts before any watch: every rename() of the program (the kill points of the
// tests written when only renames were counted).
void unwatch();

// Runs `play` in a child process that meets `fault` at its `n`-th counted call (n >= 1). Killed:
// the child ended there; Finished: `play` returned (a fault of NoSpace lets it); Otherwise: the
// child died another way, or spent two minutes of processor time without ending (a box nobody
// answers).
Ended play(int n, const std::function<void()>& play, Fault fault = Fault::Kill);

// The counted calls this process has made since the last reset, each as "rename a -> b" with the
// paths below the watched folder.
int callsSeen();
const std::vector<std::string>& callsMade();
void resetCallsSeen();

// A rename() of a file whose path holds `pathPart` fails from now on, as in a folder the game may
// not change; "" lets every rename through again.
void refuseRenamesOf(const std::string& pathPart);

// The `nth` open for reading from now (n >= 1) of a file whose path ends in `pathEnd` fails, as
// on a disk that cannot read it that once (EIO); the opens after it go through. "" fails none.
// `times` opens fail from the `nth` on (0: every one, as on a disk that cannot read it at all).
// `error`: the errno they fail with (EACCES: a file the game may not read).
void failReadOf(const std::string& pathEnd, int nth = 1, int times = 1, int error = EIO);

// The removals (unlink, remove) of a file whose path ends in `pathEnd` fail from now on with
// `error`, `times` of them (0: every one). "" fails none.
void failRemovalOf(const std::string& pathEnd, int error = EIO, int times = 0);

// The `nth` rename() from now (n >= 1) of a file whose path ends in `fromEnd` fails for lack of
// space, as a rename can on a full disk; the renames after it go through. "" fails none.
void failRenameOf(const std::string& fromEnd, int nth = 1);

}  // namespace killatcall
