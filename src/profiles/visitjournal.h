#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What a change of the list of players is to do, written down before it starts: the Players
// screen changes several files one after another (folders given back, files set aside, the index),
// and a game cut short in between would find some done and some not. The note lies beside the
// index as "journal.dat"; each of its steps can be done again without harm, so a start that finds
// the note does them all (finishing what was cut short) before it reads the index, and removes it.
//
// While the screen is open the note says how to take its visit back (a start then finds the list
// as it was when the screen opened); OK replaces it with what commits the visit. A step that cannot
// be done (a folder that may not be changed) stays in a note without an index, and is tried again
// at every start.
namespace visitjournal {

// One step. Paths are relative to the "Profiles" folder ("<folder id>/<file>").
//   put   aside, file          the file kept aside goes back over the file, when it is still aside
//   clear profile, kept...     the saved files in the folder of `profile` that are not among
//                              `kept`, nor put back by any step of the note, are removed
//   rmdir folder               the folder goes when it is empty
//   move  file, to, checksum   the file goes aside to `to`, when it still holds those bytes and
//                              nothing stands at `to`
//   drop  file                 the file is removed
struct Step {
  std::string op;
  std::vector<std::string> args;
};

struct Journal {
  bool withIndex = true;  // false: only steps left undone, the index is written already
  std::vector<std::pair<std::string, std::string>> entries;  // the index to write: name, folder id
  std::string act;                                           // its current folder id, or "NULL"
  std::vector<Step> steps;
};

// The note's place: `profilesFolder` + "journal.dat".
std::string path(const std::string& profilesFolder);
// Written whole, as the game writes every file. False when it cannot be.
bool write(const std::string& profilesFolder, const Journal& journal);
// The note on disk; none when there is none. A note that cannot be read, or whose paths leave the
// players' folders, is reported and left as it is (none).
std::optional<Journal> read(const std::string& profilesFolder);
void remove(const std::string& profilesFolder);

// A move that could not be done, and why.
struct Left {
  Step step;
  std::string why;
};

// Does every step in order and then writes the index (`writeIndex`) when the note holds one. The
// moves that could not be done, for a note of what stays to do.
using IndexWriter = std::function<bool(const Journal&)>;
std::vector<Left> replay(const std::string& profilesFolder, const Journal& journal,
                         const IndexWriter& writeIndex);

// The relative path of a file under the players' folder ("" when it lies elsewhere).
std::string relative(const std::string& profilesFolder, const std::string& file);

}  // namespace visitjournal
