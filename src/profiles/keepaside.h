#pragma once

#include <string>
#include <vector>

// A player's saved files that the game cannot use, or whose folder a new player is about to
// take, are copied aside before anything is written there: nothing of a player's is deleted or
// written over, and the copies keep the file formats, so a player (or a developer) can put them
// back by renaming them.
namespace keepaside {

struct Result {
  std::vector<std::string> copies;  // the file names of the copies made, in the folder
  bool ok = true;                   // false when a file could not be copied
};

// Copies profile.dat, questlevel.lvl and a staged level beside them as "<file>.<why>", or as
// "<file>.<why>-2", "-3", ... when an earlier copy holds that name; the copies of one call share
// their ending. Only plain files are copied (a folder, a pipe or a device in a file's place
// holds nothing of the player's).
Result copyAside(const std::string& profileUrl, const std::string& why);

// Whether anything (a file, a folder, a link, even a broken one) stands at `path`.
bool occupied(const std::string& path);

// Whether the folder of `profileUrl` holds a saved file of a player (profile.dat or a level).
bool holdsSavedFiles(const std::string& profileUrl);

// "profile.dat.damaged and questlevel.lvl.damaged", for the player's message (the full paths go
// to standard output).
std::string describe(const Result& kept);

}  // namespace keepaside
