#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

// The structured data file: every catalogue, level, theme, settings and
// profile file of the game. The text is a tree of brace-delimited groups
// holding "key = value, value" lines:
//
//   cup {
//   	id = 7
//   	title = "Spring, final"
//   	stage {
//   		rgb = 255, 0.500000000
//   	}
//
//   }
//
// Entries are addressed by key paths such as "cup::stage::rgb", matched
// without regard to case, first match winning. A missing group, entry or
// value reads as "" or 0: callers treat those as the key's default.

// Entry types. A value text that begins with a digit or "-" makes a number
// entry, anything else a string entry; the first value decides.
constexpr int _VCM_string = 0;
constexpr int _VCM_number = 1;

// When not 0, every missed read shows a notice naming the path and the file.
// Nothing in the game turns it on; it is a switch for a developer.
extern int VSM_Notify;

class TVCMEntry;
class TVCMGroup;
class TVCMFile;
using TVCMEntryPtr = std::shared_ptr<TVCMEntry>;
using TVCMGroupPtr = std::shared_ptr<TVCMGroup>;
using TVCMFilePtr = std::shared_ptr<TVCMFile>;

// One "key = v1, v2, ..." line. Every value is held as text, numbers too; a
// number value read from a file keeps the blank that followed "=" or ",".
class TVCMEntry {
 public:
  ~TVCMEntry() = default;

  // The entry line without indentation or line feed: strings in double
  // quotes as storableText makes them, numbers in their number form (see
  // numberForm), neither holding what would break the line.
  std::string toTxt() const;
  // Value `index` becomes `text`; the array grows with empty values when
  // needed and never shrinks. A negative index does nothing.
  void setValue(const std::string& text, int index);
  std::vector<std::string> createArray(int count) const;

  std::string _id;
  std::vector<std::string> _value;
  int _type = _VCM_string;
};

class TVCMGroup {
 public:
  ~TVCMGroup() = default;

  // The text of the group and everything in it, at indentation `indent`.
  std::string save(const std::string& indent) const;
  // Prints the group to standard output, one line per item.
  void showGroup(const std::string& indent) const;
  // First nested group / entry of that name (case ignored), or null.
  TVCMGroupPtr getGroup(const std::string& name) const;
  TVCMEntryPtr getEntry(const std::string& key) const;
  void setStringEntry(const std::string& key, const std::string& text, int index);
  void setFloatEntry(const std::string& key, float value, int index);
  TVCMEntryPtr _addEntry(const std::string& key, const std::string& text, int index);

  std::string _id;
  // Set by the reader: the offset (in bytes) just behind this group's "}"
  // within the text it was read from; 0 when it met none.
  int _pos = 0;
  // In file order, the order they are written in. The lookups above scan a
  // short list and keep, beside a long one, an index of the first item of
  // each upper-cased name; it follows items appended to the list and is
  // rebuilt when the list shrinks or a found item no longer bears the name.
  std::vector<TVCMGroupPtr> _listaGrup;
  std::vector<TVCMEntryPtr> _listaWpisow;

 private:
  struct NameIndex {
    std::unordered_map<std::string, size_t> first;
    size_t indexed = 0;
  };
  template <class List>
  static typename List::value_type find(const List& list, NameIndex& index,
                                        const std::string& name);
  mutable NameIndex groupIndex_;
  mutable NameIndex entryIndex_;
};

class TVCMFile {
 public:
  TVCMFile();
  ~TVCMFile() = default;

  // Writes the tree (the groups under the root; the root's own entries are
  // left out) atomically at `path`. False, after one "Napotkano problem : "
  // line, when the file cannot be written; the old file is then untouched.
  bool save(const std::string& path);
  // Reads the file at `path` into the root. A missing, unreadable or broken
  // file prints one "Napotkano problem : " line and leaves the root as it was.
  int Load(const std::string& path);
  // The same as Load for a text already in memory (the path is not changed).
  int LoadText(const std::string& text);
  // Adds a line feed behind a final "}", then runs the brace check on _txt.
  int checkTxt();
  // 1 when "{" and "}" outside double quotes balance in _txt; else 0 after a
  // "Napotkano problem : " line with both counts.
  int checkGroups();
  // The group reader: the whole of `text` as a group named `name`.
  TVCMGroupPtr readAll(const std::string& text, const std::string& name);
  // The entry reader for one trimmed entry line.
  TVCMEntryPtr readEntry(const std::string& line);

  // The group that holds the key of a key path (its names, key last),
  // created where missing (getGroupSet) or null when missing (getGroup).
  TVCMGroupPtr getGroupSet(const std::vector<std::string>& names);
  TVCMGroupPtr getGroup(const std::vector<std::string>& names) const;

  void setString(const std::string& keyPath, const std::string& text, int index = 0);
  // Stores the "%#.9g" text of the value.
  void setFloat(const std::string& keyPath, float value, int index = 0);
  std::string getString(const std::string& keyPath, int index = 0) const;
  // `print` not 0 prints the entry's group first.
  float getFloat(const std::string& keyPath, int index = 0, int print = 0) const;

  // Nothing in the game calls it; it stays as one of the class's named operations.
  void printAll() const;
  // One line "Napotkano problem : " + text on standard output.
  void errorMsg(const std::string& text) const;

  // True when the last Load or LoadText read a text into the root; false
  // for a missing, unreadable or refused file (the root is then as it was).
  bool readOk() const { return readOk_; }
  // True when the last Load found a file of a size it reads and could not read it: an error of
  // the disk (or a file the game may not read), not a damaged file.
  bool diskError() const { return diskError_; }
  // Then what the system said of it ("Permission denied", "Input/output error"); else "".
  const std::string& readError() const { return readError_; }
  // Load reads no file larger than this (it fails as an unreadable file does).
  void setSizeLimit(size_t bytes) { sizeLimit_ = bytes; }

  TVCMGroupPtr _grupa;
  std::string _path;
  std::string _realPath;
  std::string _txt;

 private:
  TVCMGroupPtr readRange(const std::string& text, size_t begin, size_t end, const std::string& name,
                         int depth);
  bool readFailed_ = false;
  bool readOk_ = false;
  bool diskError_ = false;
  std::string readError_;
  size_t readBudget_ = 0;
  size_t sizeLimit_ = SIZE_MAX;
};

// A whole number of an entry (its value cut toward zero, kept in int range).
int readInt(const TVCMFile& file, const std::string& key, int index = 0);

TVCMFilePtr createVCMFile();
// Never null: a missing or broken file gives an empty file object.
TVCMFilePtr loadVCMFile(const std::string& path);

// The files the game keeps for the player (settings, the profile index, profiles, quest levels)
// are far smaller than this; one larger is damaged, and reading it whole would cost about twenty
// times its size in memory.
constexpr size_t kUserFileLimit = size_t{4} << 20;
// loadVCMFile for such a file: one larger than kUserFileLimit is not read (readOk() is false).
// A file the disk fails to read is read once more: one read that fails costs nothing. One it
// still cannot read says so (diskError()): it is not damaged, and nothing may be written over it
// because of that read.
TVCMFilePtr loadUserFile(const std::string& path);
// After a read of `path` that gave no bytes: whether the file is there at a size within `limit`,
// so that the disk (or a file the game may not read), not the file, failed the read.
bool readFailedOnDisk(const std::string& path, size_t limit);
// What the player is told of such a read: the system's own words for `error` ("Permission
// denied"), or, when it said nothing, that the disk gave an error.
std::string readErrorText(const std::error_code& error);

// How a number entry writes a value text: the integer when the text's integer
// and 32-bit float readings agree ("7.00000000" -> "7", "" -> "0"), else the
// text unchanged ("1.50000000").
std::string numberForm(const std::string& text);
// A string value as the writer stores it. The format has no escapes: "{" and
// "}" delimit groups wherever they stand, "=" ends the key, a double quote
// ends the value and a line feed the line, so these five become "(", ")",
// "-", "'" and a blank; everything else is kept. Reading the written file
// gives back exactly this text.
std::string storableText(const std::string& text);
// The leading decimal number of a text as a 32-bit float (white space
// skipped, sign, digits, point, exponent); 0 when it begins with no number.
float textToFloat(const std::string& text);
// The "%#.9g" text of a 32-bit value: nine significant digits, the point and
// trailing zeros kept (1 -> "1.00000000", 0.3 -> "0.300000012").
std::string floatText(float value);
