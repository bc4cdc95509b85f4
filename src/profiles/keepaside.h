#pragma once

#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

// A player's saved files that the game cannot use, or whose folder a new player is about to
// take, are copied aside before anything is written there: nothing of a player's is deleted or
// written over, and the copies keep the file formats, so a player (or a developer) can put them
// back by renaming them.
namespace keepaside {

struct Result {
  std::vector<std::string> copies;  // the file names of the copies made, in the folder
  // The files that could be neither copied nor moved aside (their names): nothing may be
  // written over them.
  std::vector<std::string> stuck;
  std::vector<std::string> stuckWhy;  // the error of each file's failed copy and move, in order
  bool ok = true;                     // false when a file could not be kept aside
  // Each file kept and the path it was kept as, for putting it back.
  std::vector<std::pair<std::string, std::string>> kept;
};

// Copies profile.dat, questlevel.lvl and a staged level beside them as "<file>.<why>", or as
// "<file>.<why>-2", "-3", ... when an earlier copy holds that name; the copies of one call share
// their ending. Only plain files are copied (a folder, a pipe or a device in a file's place
// holds nothing of the player's). A file that cannot be copied (one the game may not read) is
// moved aside under the same name instead: it stays whole, and the place is free.
Result copyAside(const std::string& profileUrl, const std::string& why);
// The same under an ending chosen beforehand (freeEnding): a change that writes down where the
// copies will go before it makes them.
Result copyAsideAs(const std::string& profileUrl, const std::string& ending);
// The first ending ".<why>", ".<why>-2", ... that no copy of any of the profile's saved files
// holds yet.
std::string freeEnding(const std::string& profileUrl, const std::string& why);

// Moves the saved files aside under the same names (a folder whose files are kept elsewhere now,
// so that a list of players made again from the folders does not take them up a second time).
Result moveAside(const std::string& profileUrl, const std::string& why);

// Whether anything (a file, a folder, a link, even a broken one) stands at `path`.
bool occupied(const std::string& path);

// Whether the folder of `profileUrl` holds a saved file of a player (profile.dat or a level).
bool holdsSavedFiles(const std::string& profileUrl);
// The paths of those saved files (plain files only).
std::vector<std::string> savedFiles(const std::string& profileUrl);

// "profile.dat.damaged and questlevel.lvl.damaged", for the player's message (the full paths go
// to standard output).
std::string describe(const Result& kept);
// "questlevel.lvl could not be kept aside (Permission denied)": the files that could not be kept
// aside and why, for the player's message.
std::string describeStuck(const Result& kept);
// "until that file is dealt with", or "until those files are dealt with": when a save that the
// files `describeStuck` names hold back can be made again.
std::string untilDealtWith(const Result& kept);

// How a file is copied and moved: the file system's own, unless a test puts in operations that
// fail as they do for a file the game may not read or a folder it may not change (the tests run
// where every file can be read).
using FileOp =
    std::function<bool(const std::string& from, const std::string& to, std::error_code& ec)>;
void setFileOps(FileOp copy, FileOp move);

// The whole of a saved file, read as the game reads it; none, with the reason in `ec`, when it
// cannot be read. A test puts in a read that fails as it does for a file the game may not read.
using ReadOp =
    std::function<std::optional<std::string>(const std::string& path, std::error_code& ec)>;
std::optional<std::string> readSaved(const std::string& path, std::error_code& ec);
void setReadOp(ReadOp read);

}  // namespace keepaside
