#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TLevel;

// questlevel.lvl beside profile.dat. Each file is replaced atomically, but the
// two together are one state: the profile names the level it was saved with
// by a checksum, and the level is written in three steps around the profile:
//
//   1. the level goes to "questlevel.lvl.new" (stageQuestLevel);
//   2. profile.dat, naming the checksum, replaces the old profile;
//   3. the staged level replaces questlevel.lvl (commitQuestLevel).
//
// Killed before 2, the old profile still finds its old level; killed after
// 2, the new profile finds its level in one of the two files
// (resolveQuestLevel). A profile without a level leaves questlevel.lvl where
// it is: its flag says the file is not read.
namespace questlevelfile {

// The level file beside a profile file at `profileUrl`.
std::string levelPath(const std::string& profileUrl);
// Writes the level to its staging file; its checksum text, or "" when it
// could not be written (nothing is left behind then).
std::string stageQuestLevel(const TLevel& level, const std::string& profileUrl);
// Step 3. The profile is already on disk when this runs: a rename that
// fails still leaves the staged file, which the next load takes, but the
// save has failed (false).
bool commitQuestLevel(const std::string& profileUrl);
// Removes a staged level (a save that failed before its profile was written,
// or one cut short that a profile without a level follows).
void discardStagedQuestLevel(const std::string& profileUrl);
// The file that holds the level a profile saved with `checksum`, finishing a
// save that was cut short between steps 2 and 3; "" when neither file holds
// it. A profile without a checksum (written before checksums) takes
// questlevel.lvl as it is. A staged file that is not the one asked for is
// removed; one that cannot be read is left for a later read. Without `settle`
// (a run that writes nothing) the files are only read: the staged file that
// holds the level is the one returned, and nothing is renamed or removed.
std::string resolveQuestLevel(const std::string& profileUrl, const std::string& checksum,
                              bool settle = true);
// The checksum text a profile names its level file by. A read the disk fails is made once more;
// a file that still cannot be read (or that the game may not read) has none, with what the system
// said in `readError`: a read that fails is never a checksum. A file too large for the game to
// read, or nothing there, holds no bytes the game wrote: "".
std::optional<std::string> checksumOf(const std::string& path, std::string* readError = nullptr);
// The same of bytes already read (a caller that must tell a read that failed from bytes that
// differ reads them itself, once).
std::string checksumOf(const std::vector<uint8_t>& bytes);

}  // namespace questlevelfile
