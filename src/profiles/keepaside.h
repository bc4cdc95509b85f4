#pragma once

#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/files.h"

// A player's saved files that the game cannot use, or whose folder a new player is about to
// take, are copied aside before anything is written there: nothing of a player's is deleted or
// written over, and the copies keep the file formats, so a player (or a developer) can put them
// back by renaming them.
namespace keepaside {

// What a copy must hold to count as the file it was made of: its size and checksum (the saved
// level's checksum, questlevelfile::checksumOf).
struct Record {
  std::string size;
  std::string checksum;
  bool operator==(const Record&) const = default;
};
// The record of the plain file at `path`; none for anything else (nothing there, a folder, a
// link: a copy is never reached through a link), and none for a file that cannot be read, with
// what the system said in `readError` (a read that fails records nothing a copy could hold).
std::optional<Record> recordOf(const std::string& path, std::string* readError = nullptr);

struct Result {
  std::vector<std::string> copies;  // the file names of the copies made, in the folder
  // The files that could be neither copied nor moved aside (their names): nothing may be
  // written over them.
  std::vector<std::string> stuck;
  std::vector<std::string> stuckWhy;  // the error of each file's failed copy and move, in order
  bool ok = true;                     // false when a file could not be kept aside
  // Each file kept and the path it was kept as, for putting it back.
  std::vector<std::pair<std::string, std::string>> kept;
  // Of each kept file, in the same order, what its copy must hold (filled where a change writes
  // its copies down before it makes them).
  std::vector<Record> records;
};

// Copies profile.dat, questlevel.lvl and a staged level beside them as "<file>.<why>", or as
// "<file>.<why>-2", "-3", ... when an earlier copy holds that name; the copies of one call share
// their ending. Only plain files are copied (a folder, a pipe or a device in a file's place
// holds nothing of the player's, and neither a file nor a folder is reached through a link). A
// copy counts only once it is whole: made as a hard link where the file system has them, else
// written under a temporary name, flushed and renamed into place, then checked against the file.
// A file that cannot be copied (one the game may not read) is moved aside under the same name
// instead: it stays whole, and the place is free.
Result copyAside(const std::string& profileUrl, const std::string& why);
// The same under an ending chosen beforehand (freeEnding): a change that writes down where the
// copies will go before it makes them.
Result copyAsideAs(const std::string& profileUrl, const std::string& ending);
// Copies only, never a move (a change that goes on writing in the folder, and puts the copies
// back when it is taken back): not ok when a file could not be copied whole; what was copied
// of the others stays, listed in `kept`.
Result copyOnlyAs(const std::string& profileUrl, const std::string& ending);
// One file of the game's, not a player's folder (the list of players), copied aside as
// "<file>.<why>", "<file>.<why>-2", ...: a copy only, never a move, as for copyOnlyAs.
Result copyFileAside(const std::string& file, const std::string& why);
// The first ending ".<why>", ".<why>-2", ... that no copy of any of the profile's saved files
// holds yet.
std::string freeEnding(const std::string& profileUrl, const std::string& why);

// Whether anything (a file, a folder, a link, even a broken one) stands at `path`.
using plat::occupied;

// Whether the folder of `profileUrl` holds a saved file of a player (profile.dat or a level), or
// a link at the folder's or a saved file's place (which is kept as it is, never written through).
bool holdsSavedFiles(const std::string& profileUrl);
// The paths of those saved files (plain files only, in a folder that is no link).
std::vector<std::string> savedFiles(const std::string& profileUrl);
// The first of the profile's folder and its saved files' places that is a symbolic link; "" when
// none is. Nothing of the player's is copied, moved or written through one.
std::string linkAmong(const std::string& profileUrl);
// Whether `path` is a plain file, and its folder a folder, neither reached through a link.
using plat::plainFile;

// "profile.dat.damaged and questlevel.lvl.damaged", for the player's message (the full paths go
// to standard output).
std::string describe(const Result& kept);
// "questlevel.lvl could not be kept aside (Permission denied)": the files that could not be kept
// aside and why, for the player's message.
std::string describeStuck(const Result& kept);
// "until that file is dealt with", or "until those files are dealt with": when a save that the
// files `describeStuck` names hold back can be made again.
std::string untilDealtWith(const Result& kept);

// How a file is copied and moved: the platform's, which a test may replace (plat::setFileOps).
using plat::FileOp;
using plat::setFileOps;

// The whole of a saved file, read as the game reads it; none, with the reason in `ec`, when it
// cannot be read. A test puts in a read that fails as it does for a file the game may not read.
using ReadOp =
    std::function<std::optional<std::string>(const std::string& path, std::error_code& ec)>;
std::optional<std::string> readSaved(const std::string& path, std::error_code& ec);
void setReadOp(ReadOp read);

}  // namespace keepaside
