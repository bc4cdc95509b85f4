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

// One step. Paths are relative to the "Profiles" folder ("<folder id>/<file>"). A note is carried
// out only as far as the game itself could have written it: no step reaches through a symbolic
// link or acts on one, and each step touches only what it may (said on standard output when a
// step is not done).
//   put   aside, file, size, checksum
//                              the copy kept aside goes back over the file, when it is still
//                              aside, beside the file under its name and an ending, and holds the
//                              bytes recorded (a note of an earlier version records no size and
//                              checksum: its copy goes back when it reads whole as a saved file);
//                              after an earlier put of the same file that was left, it waits too
//   clear profile, kept...     the saved files in the folder of `profile` that are not among
//                              `kept`, nor put back by any later step of the note, are removed; a
//                              folder of a player the note lists only when the note puts back
//                              what the folder held (a put whose copy or file holds its record)
//   rmdir folder               the folder goes when it is empty and the note lists no player there
//   move  file, to, checksum   the file goes aside to `to` (beside it), when it still holds those
//                              bytes, nothing stands at `to`, and the note lists no player there
//                              (a file the disk cannot read, read twice, keeps the step)
//   drop  file                 the visit's own copy ("<saved file>.visit", "-2", ...) is removed
struct Step {
  std::string op;
  std::vector<std::string> args;
};

struct Journal {
  bool withIndex = true;  // false: only steps left undone, the index is written already
  // Read from the disk, where anything may have written it. A note without a list read there is
  // judged by the index on disk; the game's own give-back of a folder it took in this visit is
  // not (the index then still lists the player who is leaving that folder).
  bool fromDisk = false;
  std::vector<std::pair<std::string, std::string>> entries;  // the index to write: name, folder id
  std::string act;                                           // its current folder id, or "NULL"
  std::vector<Step> steps;
};

// The note's place: `profilesFolder` + "journal.dat".
std::string path(const std::string& profilesFolder);
// Written whole, as the game writes every file. False when it cannot be.
bool write(const std::string& profilesFolder, const Journal& journal);
// The note on disk; none when there is none. A note that cannot be read, that lists no player,
// or that holds a step the game does not write (a path that leaves the players' folders, a put
// from another file than its copy, a drop of anything but the visit's copy), is reported and
// left as it is (none). One the disk cannot read, read twice (or that the game may not read), is
// none too, with `readError` set to what the system said: it is not damaged, and stays as it is
// for a start that can read it.
std::optional<Journal> read(const std::string& profilesFolder, std::string* readError = nullptr);
void remove(const std::string& profilesFolder);

// A step that could not be done, and why: a move, or a put whose copy could not be put back
// (then the note is not done, and its index is not written: it stays for the next start).
struct Left {
  Step step;
  std::string why;
  std::string readError;  // with kUnreadable: what the system said of the read
};
// The why of a step whose file the disk could not read (a put's copy, a move's file).
inline constexpr const char* kUnreadable = "it cannot be read";
// The why of a put that waits for an earlier put of the same file, which was left: a file's puts
// are done in the note's order, the last one leaving it as it is to be (done out of it, the one
// left would go back over the file at the next start).
inline constexpr const char* kWaiting = "it waits for an earlier copy to be put back first";

// Why the step was not done, for the player: with a read that failed, what the system said of it
// ("it cannot be read: Input/output error").
std::string whyText(const Left& left);

// Whether a put of the note could not be done: the files are not yet as the note says.
bool putLeft(const std::vector<Left>& left);

// Does every step in order and then writes the index (`writeIndex`) when the note holds one and
// every put was done. The steps that could not be done, for a note of what stays to do.
using IndexWriter = std::function<bool(const Journal&)>;
std::vector<Left> replay(const std::string& profilesFolder, const Journal& journal,
                         const IndexWriter& writeIndex);

// The relative path of a file under the players' folder ("" when it lies elsewhere).
std::string relative(const std::string& profilesFolder, const std::string& file);

}  // namespace visitjournal
