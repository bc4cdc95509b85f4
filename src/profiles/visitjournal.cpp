#include "profiles/visitjournal.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "datafile/vcmfile.h"
#include "platform/files.h"
#include "platform/system.h"
#include "profiles/keepaside.h"
#include "profiles/profiledata.h"
#include "profiles/questlevelfile.h"

namespace visitjournal {
namespace {

namespace fs = std::filesystem;

// A path the note may name: a player's folder, or a file right in one. Anything else read from
// the file (an absolute path, "..", a deeper path) must never be renamed or removed.
bool insidePlayersFolders(const std::string& rel, bool folder) {
  const auto slash = rel.find('/');
  if (folder) return slash == std::string::npos && wellFormedId(rel);
  if (slash == std::string::npos || rel.find('/', slash + 1) != std::string::npos) return false;
  const std::string name = rel.substr(slash + 1);
  return wellFormedId(rel.substr(0, slash)) && !name.empty() && name != "." && name != "..";
}

std::string folderOf(const std::string& rel) { return rel.substr(0, rel.find('/')); }
std::string nameOf(const std::string& rel) { return rel.substr(rel.find('/') + 1); }

// The names of a player's saved files: the only files a visit writes in a folder.
bool savedName(const std::string& name) {
  return name == "profile.dat" || name == "questlevel.lvl" || name == "questlevel.lvl.new";
}

// A copy of `file` as the game names it: beside it, under the file's name and an ending.
bool copyOf(const std::string& copy, const std::string& file) {
  const std::string lead = nameOf(file) + ".";
  return folderOf(copy) == folderOf(file) && nameOf(copy).size() > lead.size() &&
         nameOf(copy).rfind(lead, 0) == 0;
}

// A copy the visit made of a player's file before writing it again (".visit", ".visit-2", ...).
bool visitCopy(const std::string& rel) {
  const std::string name = nameOf(rel);
  const auto dot = name.rfind(".visit");
  if (dot == std::string::npos || !savedName(name.substr(0, dot))) return false;
  const std::string rest = name.substr(dot + 6);
  return rest.empty() ||
         (rest.size() > 1 && rest[0] == '-' && rest.size() <= 10 &&
          std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

// A step as the game writes it: its values, paths that stay in the players' folders, and each
// path where that step puts it (a file put back from its own copy, a folder cleared of the saved
// files only, the visit's own copies dropped, a file moved aside beside itself).
bool wellFormed(const Step& step) {
  size_t least = 0;
  if (step.op == "put") least = 2;
  if (step.op == "clear" || step.op == "rmdir" || step.op == "drop") least = 1;
  if (step.op == "move") least = 3;
  if (least == 0 || step.args.size() < least) return false;
  const auto& a = step.args;
  const size_t paths = step.op == "move" || step.op == "put" ? 2 : a.size();
  for (size_t i = 0; i < paths; ++i)
    if (!insidePlayersFolders(a[i], step.op == "rmdir")) return false;
  if (step.op == "put")
    return (a.size() == 2 || a.size() == 4) && savedName(nameOf(a[1])) && copyOf(a[0], a[1]);
  if (step.op == "move") return savedName(nameOf(a[0])) && copyOf(a[1], a[0]);
  if (step.op == "drop") return visitCopy(a[0]);
  if (step.op == "clear")
    return std::all_of(a.begin(), a.end(), [&](const std::string& rel) {
      return folderOf(rel) == folderOf(a[0]) && savedName(nameOf(rel));
    });
  return true;
}

bool namesAFolderTwice(const std::vector<std::pair<std::string, std::string>>& entries) {
  for (size_t i = 0; i < entries.size(); ++i)
    for (size_t k = i + 1; k < entries.size(); ++k)
      if (entries[i].second == entries[k].second) return true;
  return false;
}

// A note without a list holds only what a close or a start could not do and keeps for the next
// one: a file set aside, a file put back, or a removal (a folder cleared of what a visit wrote,
// the folder it made, the visit's own copy).
bool leftByAClose(const Step& step) {
  return step.op == "move" || step.op == "put" || step.op == "clear" || step.op == "rmdir" ||
         step.op == "drop";
}

// The folders the index on disk lists; none when it cannot be read. A note without a list of its
// own is judged by it: its steps never reach a listed player's files.
std::optional<std::vector<std::string>> indexedFolders(const std::string& profilesFolder) {
  const auto file = loadUserFile(profilesFolder + "profiles.dat");
  const auto group = file->getGroup({"Profiles", "i"});
  const auto count = group ? group->getEntry("i") : nullptr;
  if (!file->readOk() || !count || count->_type != _VCM_number) return std::nullopt;
  const float stated = file->getFloat("Profiles::i");
  if (!(stated >= 0)) return std::nullopt;
  std::vector<std::string> folders;
  for (int i = 1; i <= static_cast<int>(std::min(stated, 10000.0f)); ++i)
    folders.push_back(file->getString("Profiles::profile" + std::to_string(i), 1));
  return folders;
}

bool isLink(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() == fs::file_type::symlink;
}

bool isFolder(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() == fs::file_type::directory;
}

// A step not done, and why, for whoever reads standard output.
void notDone(const Step& step, const std::string& path, const std::string& why) {
  plat::print("Napotkano problem : " + path + " " + why + "; the note's step \"" + step.op +
              "\" is not done there");
}

// What the system said when the file could not be removed; "" when it was.
std::string removeFile(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
  if (ec) plat::print("Napotkano problem : " + path + " could not be removed: " + ec.message());
  return ec ? ec.message() : std::string();
}

std::string renameOver(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) plat::print("Napotkano problem : " + from + " could not be moved: " + ec.message());
  return ec ? ec.message() : std::string();
}

}  // namespace

std::string path(const std::string& profilesFolder) { return profilesFolder + "journal.dat"; }

std::string relative(const std::string& profilesFolder, const std::string& file) {
  if (profilesFolder.empty() || file.rfind(profilesFolder, 0) != 0) return "";
  return file.substr(profilesFolder.size());
}

bool write(const std::string& profilesFolder, const Journal& journal) {
  if (profilesFolder.empty()) return false;
  auto file = createVCMFile();
  file->setFloat("journal::index", journal.withIndex ? 1.0f : 0.0f);
  if (journal.withIndex) {
    file->setFloat("journal::profiles::i", static_cast<float>(journal.entries.size()));
    file->setString("journal::profiles::act", journal.act);
    int n = 0;
    for (const auto& [name, id] : journal.entries) {
      const std::string key = "journal::profiles::profile" + std::to_string(++n);
      file->setString(key, name, 0);
      file->setString(key, id, 1);
    }
  }
  file->setFloat("journal::steps::i", static_cast<float>(journal.steps.size()));
  int n = 0;
  for (const auto& step : journal.steps) {
    const std::string key = "journal::steps::step" + std::to_string(++n);
    file->setString(key, step.op, 0);
    for (size_t a = 0; a < step.args.size(); ++a)
      file->setString(key, step.args[a], static_cast<int>(a) + 1);
  }
  return file->save(path(profilesFolder));
}

std::optional<Journal> read(const std::string& profilesFolder, std::string* readError) {
  if (readError) readError->clear();
  if (profilesFolder.empty() || !keepaside::occupied(path(profilesFolder))) return std::nullopt;
  const auto file = loadUserFile(path(profilesFolder));
  if (file->diskError()) {
    plat::print("Napotkano problem : " + path(profilesFolder) + " cannot be read (" +
                file->readError() + "); it is left for the next start");
    if (readError) *readError = file->readError();
    return std::nullopt;
  }
  const auto entryOf = [&](const std::string& key) -> TVCMEntryPtr {
    const auto slash = key.rfind("::");
    const auto group = file->getGroup({"journal", key.substr(0, slash), key.substr(slash + 2)});
    return group ? group->getEntry(key.substr(slash + 2)) : nullptr;
  };
  const auto fail = [&](const std::string& why) -> std::optional<Journal> {
    plat::print("Napotkano problem : " + path(profilesFolder) + " " + why +
                "; it is not carried out");
    return std::nullopt;
  };
  if (!file->readOk()) return fail("cannot be read");
  Journal journal;
  journal.fromDisk = true;
  journal.withIndex = file->getFloat("journal::index") != 0;
  if (journal.withIndex) {
    const float count = file->getFloat("journal::profiles::i");
    if (!(count >= 0 && count <= 1000)) return fail("states no list of players");
    // The game opens the screen only with a player, and keeps one listed.
    if (count < 1) return fail("names no player");
    journal.act = file->getString("journal::profiles::act");
    for (int i = 1; i <= static_cast<int>(count); ++i) {
      const std::string key = "journal::profiles::profile" + std::to_string(i);
      journal.entries.emplace_back(file->getString(key, 0), file->getString(key, 1));
      // The folder the name gives, as the game lists every player (a name given again in another
      // case keeps its folder: the id is the upper-case name's).
      const auto& [name, folderId] = journal.entries.back();
      if (!wellFormedId(folderId)) return fail("names no player's folder");
      if (getProfileIdByName(name) != folderId)
        return fail("names a player under another folder than the name's");
    }
    // The game lists each folder once (names that differ in case share one): a list naming one
    // twice would be written out as an index that lists one game twice.
    if (namesAFolderTwice(journal.entries)) return fail("names one player's folder twice");
  }
  const float count = file->getFloat("journal::steps::i");
  if (!(count >= 0 && count <= 1000)) return fail("states no steps");
  for (int i = 1; i <= static_cast<int>(count); ++i) {
    const auto entry = entryOf("steps::step" + std::to_string(i));
    if (!entry || entry->_value.empty()) return fail("misses a step");
    Step step{entry->_value[0], {entry->_value.begin() + 1, entry->_value.end()}};
    if (!wellFormed(step) || (!journal.withIndex && !leftByAClose(step)))
      return fail("holds a step the game does not write");
    journal.steps.push_back(std::move(step));
  }
  return journal;
}

void remove(const std::string& profilesFolder) {
  if (!profilesFolder.empty() && keepaside::occupied(path(profilesFolder)))
    removeFile(path(profilesFolder));
}

namespace {

// One note carried out, only as far as the game itself could have written it.
class Replay {
 public:
  Replay(const std::string& folder, const Journal& journal)
      : folder_(folder), journal_(journal), carried_(journal.steps.size(), false) {
    if (journal.withIndex) {
      for (const auto& entry : journal.entries) listed_.push_back(entry.second);
    } else if (!journal.fromDisk) {
      // The game's own steps for a folder of this visit: no listed player's.
    } else if (const auto indexed = indexedFolders(folder)) {
      listed_ = *indexed;
    } else {
      listKnown_ = false;
    }
  }

  std::vector<Left> run() {
    for (i_ = 0; i_ < journal_.steps.size(); ++i_) {
      const auto& step = journal_.steps[i_];
      if (!wellFormed(step)) continue;
      if (!inRealFolder(step)) continue;
      if (step.op == "put") put(step);
      if (step.op == "clear") clear(step);
      if (step.op == "rmdir") rmdir(step);
      if (step.op == "move") move(step);
      if (step.op == "drop") drop(step);
    }
    return left_;
  }

 private:
  std::string at(const std::string& rel) const { return folder_ + rel; }

  // Without a list it can read (the note's own, or else the index on disk), every folder counts
  // as a listed player's.
  bool listed(const std::string& folderId) const {
    return !listKnown_ || std::find(listed_.begin(), listed_.end(), folderId) != listed_.end();
  }

  // Every step stays in a player's folder that is a folder, not a link to one elsewhere.
  bool inRealFolder(const Step& step) const {
    const std::string folder = at(folderOf(step.args[0]));
    if (isFolder(folder)) return true;
    if (isLink(folder)) notDone(step, folder, "is a symbolic link; it is left alone");
    return false;
  }

  enum class Copy { Holds, Differs, Unreadable, Foreign };

  // What the copy a put takes holds, from one read of it: the record the note wrote down of it (a
  // note of an earlier version recorded nothing: a saved file of its kind, a level or the folder's
  // own player's profile). A copy that is there but cannot be read is not one that differs: it is
  // judged at a later start. A profile of a player whose name gives another folder is never put
  // back over this folder's file.
  // `readError`: what the system said of a copy that could not be read.
  Copy judge(const Step& step, std::string* readError = nullptr) const {
    const std::string copy = at(step.args[0]);
    if (!keepaside::plainFile(copy)) return Copy::Differs;
    std::error_code error;
    const auto bytes = plat::loadBytes(copy, kUserFileLimit, &error);
    if (!bytes) {
      if (!readFailedOnDisk(copy, kUserFileLimit)) return Copy::Differs;
      if (readError) *readError = readErrorText(error);
      return Copy::Unreadable;
    }
    const bool withRecord = step.args.size() >= 4;
    if (withRecord &&
        keepaside::Record{std::to_string(bytes->size()), questlevelfile::checksumOf(*bytes)} !=
            keepaside::Record{step.args[2], step.args[3]})
      return Copy::Differs;
    const bool profile = nameOf(step.args[1]) == "profile.dat";
    if (withRecord && !profile) return Copy::Holds;
    if (bytes->empty()) return withRecord ? Copy::Holds : Copy::Differs;
    auto file = createVCMFile();
    file->LoadText(plat::decodeText(*bytes));
    if (!profile)
      return file->readOk() && file->getGroup({"Level", ""}) ? Copy::Holds : Copy::Differs;
    const std::string name = file->readOk() ? file->getString("Profile::name") : "";
    if (!name.empty() && getProfileIdByName(name) != folderOf(step.args[1])) return Copy::Foreign;
    return withRecord || !name.empty() ? Copy::Holds : Copy::Differs;
  }

  void put(const Step& step) {
    const std::string copy = at(step.args[0]);
    const std::string file = at(step.args[1]);
    for (const auto& path : {copy, file})
      if (isLink(path)) return notDone(step, path, "is a symbolic link; it is left alone");
    if (!keepaside::plainFile(copy)) return;  // put back already, or never there
    // A file the visit took twice goes back from the later take's copy first, then from the
    // earlier's. Put back out of that order, the later copy would land over the earlier one at the
    // next start: this one waits with the one left, and that start does both in order.
    if (waitsForEarlierPut(step)) {
      notDone(step, copy, "waits for an earlier copy of that file to be put back first");
      left_.push_back({step, kWaiting, {}});
      return;
    }
    std::string readError;
    switch (judge(step, &readError)) {
      case Copy::Holds:
        break;
      case Copy::Differs:
        return notDone(step, copy,
                       "does not hold what the note recorded of it; it is left as it is");
      case Copy::Foreign:
        return notDone(step, copy,
                       "holds the profile of a player of another folder; it is left as it is");
      case Copy::Unreadable:
        // Not judged now: the step stays for the next start, and the list is not written over
        // files that are not yet as the note says.
        notDone(step, copy,
                "cannot be read (" + readError + "); it is tried again at the next start");
        left_.push_back({step, kUnreadable, readError});
        return;
    }
    std::error_code ec;
    // A copy made as a hard link of a file the visit did not write again is that file itself: the
    // file is as it was, and only the copy goes. One that cannot be removed stays owed like any
    // put, so that no later save of that file is taken back by it.
    const bool itself = fs::equivalent(copy, file, ec);
    if (const std::string why = itself ? removeFile(copy) : renameOver(copy, file); !why.empty()) {
      left_.push_back({step, itself ? "its copy could not be removed: " + why : why, {}});
      return;
    }
    carried_[i_] = true;
  }

  // Whether an earlier put of the same file was left in this run.
  bool waitsForEarlierPut(const Step& step) const {
    return std::any_of(left_.begin(), left_.end(), [&](const Left& l) {
      return l.step.op == "put" && l.step.args[1] == step.args[1];
    });
  }

  // Whether the note puts back, into `folderId`, what the folder held before the visit took it: a
  // put of this run that went back, or one still to come whose copy is there and holds its
  // record. A copy that is gone proves nothing: a note can name any copy.
  bool givesBack(const std::string& folderId) const {
    for (size_t k = 0; k < journal_.steps.size(); ++k) {
      const auto& step = journal_.steps[k];
      if (step.op != "put" || !wellFormed(step) || folderOf(step.args[1]) != folderId) continue;
      if (carried_[k]) return true;
      if (k > i_ && !isLink(at(step.args[0])) && judge(step) == Copy::Holds) return true;
    }
    return false;
  }

  // A file a later step puts back is not cleared away: after a start that was cut short itself,
  // the put-back may be done already, and the file is then the one to keep. A file an earlier
  // step put back is cleared like any other: the folder was taken twice, and that file is what
  // the visit wrote there after taking it first.
  bool putBackLater(const std::string& rel) const {
    return std::any_of(journal_.steps.begin() + static_cast<std::ptrdiff_t>(i_ + 1),
                       journal_.steps.end(), [&](const Step& later) {
                         return later.op == "put" && wellFormed(later) && later.args[1] == rel;
                       });
  }

  // A listed player's file that a put of the note names stays unless this run put it back: a
  // put that was not carried out proves nothing of what the file is.
  bool namedByPutNotCarried(const std::string& rel) const {
    for (size_t k = 0; k < journal_.steps.size(); ++k) {
      const auto& step = journal_.steps[k];
      if (step.op == "put" && wellFormed(step) && step.args[1] == rel && !carried_[k]) return true;
    }
    return false;
  }

  // A listed player's folder is cleared only of what the visit wrote after keeping the player's
  // own files aside: a note that puts nothing of theirs back did not take the folder.
  void clear(const Step& step) {
    const auto& a = step.args;
    const std::string folderId = folderOf(a[0]);
    const bool ofListed = listed(folderId);
    // A removal left owed waits for a start that can tell whose folder it is.
    if (!listKnown_) return waitForList(step, at(folderId));
    if (ofListed && !givesBack(folderId))
      return notDone(step, at(folderId),
                     "holds a listed player's files, and the note keeps none of them aside");
    const std::string link = keepaside::linkAmong(at(a[0]));
    if (!link.empty()) notDone(step, link, "is a symbolic link; it is left alone");
    std::string failed;
    for (const auto& file : keepaside::savedFiles(at(a[0]))) {
      const std::string rel = relative(folder_, file);
      const bool kept = std::find(a.begin() + 1, a.end(), rel) != a.end() || putBackLater(rel) ||
                        (ofListed && namedByPutNotCarried(rel));
      if (const std::string why = kept ? "" : removeFile(file); !why.empty()) failed = why;
    }
    // What a removal left stays owed, for the next start: in the folder of a player the note does
    // not list (a player the visit made, taken back), which nobody saves into. A listed player's
    // folder is the player's from now on: a later save may write any of those files again.
    if (!failed.empty() && !ofListed) left_.push_back({step, failed, {}});
  }

  // Whether a removal in the folder was left in this run.
  bool removalLeftIn(const std::string& folderId) const {
    return std::any_of(left_.begin(), left_.end(), [&](const Left& l) {
      return (l.step.op == "clear" || l.step.op == "drop") && folderOf(l.step.args[0]) == folderId;
    });
  }

  // Only a folder the note made: one that no player it lists owns, and empty.
  void rmdir(const Step& step) {
    const std::string folder = at(step.args[0]);
    if (!listKnown_) return waitForList(step, folder);
    if (listed(step.args[0])) return notDone(step, folder, "is a listed player's folder; it stays");
    std::error_code ec;
    if (fs::is_empty(folder, ec) && !ec) {
      fs::remove(folder, ec);
      if (ec) left_.push_back({step, ec.message(), {}});
    } else if (removalLeftIn(step.args[0])) {
      // It goes with the files a removal left, after them.
      left_.push_back({step, "it is not empty", {}});
    }
  }

  void move(const Step& step) {
    const auto& a = step.args;
    const std::string file = at(a[0]);
    if (isLink(file)) return notDone(step, file, "is a symbolic link; it is left alone");
    // Only the bytes the note was written for: a file written there since is another game. Never
    // a listed player's: only the folders a rename left are set aside. A file the disk cannot
    // read is not one that differs: it waits for a start that can read it.
    if (!keepaside::plainFile(file)) return;
    std::string readError;
    const auto sum = questlevelfile::checksumOf(file, &readError);
    if (!sum) {
      notDone(step, file,
              "cannot be read (" + readError + "); it is tried again at the next start");
      left_.push_back({step, kUnreadable, readError});
      return;
    }
    if (*sum != a[2]) return;
    // Whose file it is cannot be told without a list: it waits for a start that can read one.
    if (!listKnown_) return waitForList(step, file);
    if (listed(folderOf(a[0])))
      return notDone(step, file, "is a listed player's file; it is not set aside");
    const std::string why =
        keepaside::occupied(at(a[1])) ? std::string("File exists") : renameOver(file, at(a[1]));
    if (!why.empty()) left_.push_back({step, why, {}});
  }

  // The step is kept for a start that can read the list: whose the path is cannot be told.
  void waitForList(const Step& step, const std::string& path) {
    notDone(step, path, "cannot be told from a listed player's: the list cannot be read");
    left_.push_back({step, "the list of players cannot be read", {}});
  }

  // Only the visit's own copies (the step's form sees to the name), never through a link.
  void drop(const Step& step) {
    const std::string file = at(step.args[0]);
    if (isLink(file)) return notDone(step, file, "is a symbolic link; it is left alone");
    if (!keepaside::plainFile(file)) return;
    if (const std::string why = removeFile(file); !why.empty()) left_.push_back({step, why, {}});
  }

  const std::string& folder_;
  const Journal& journal_;
  // The folders of the players the note's list names (the index on disk's, for a note without
  // one); when neither can be read, every folder counts as listed.
  std::vector<std::string> listed_;
  bool listKnown_ = true;
  std::vector<bool> carried_;  // by step: a put this run carried out
  std::vector<Left> left_;
  size_t i_ = 0;
};

}  // namespace

std::vector<Left> replay(const std::string& profilesFolder, const Journal& journal,
                         const IndexWriter& writeIndex) {
  auto left = Replay(profilesFolder, journal).run();
  if (journal.withIndex && writeIndex && !putLeft(left)) writeIndex(journal);
  return left;
}

std::string whyText(const Left& left) {
  if (left.why != std::string(kUnreadable) || left.readError.empty()) return left.why;
  return left.why + (": " + left.readError);
}

bool putLeft(const std::vector<Left>& left) {
  return std::any_of(left.begin(), left.end(), [](const Left& l) { return l.step.op == "put"; });
}

}  // namespace visitjournal
