// fuzz-target: profiles
// The Players screen's note (Profiles/journal.dat) as a start finishes it: read, then carried
// out, over a home of players with tournaments, copies, links to elsewhere and a folder outside
// "Profiles/" holding files. The rule: no file the note could not have written is removed or
// replaced, and nothing outside "Profiles/" changes; a breach aborts.
//
// The input is the note's text. "%size(<path>)" and "%sum(<path>)" in it (a path below
// "Profiles/") stand for the size and checksum of that file of the home, so that the fuzzer can
// write records that match.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "cards/card.h"
#include "cards/carddata.h"
#include "datafile/vcmfile.h"
#include "fuzz_catalogues.h"
#include "fuzz_folder.h"
#include "levels/levelmanager.h"
#include "levels/team.h"
#include "levels/worldcup.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/system.h"
#include "profiles/keepaside.h"
#include "profiles/profile.h"
#include "profiles/profiledata.h"
#include "profiles/visitjournal.h"

namespace fs = std::filesystem;

namespace {

std::string sandbox;  // the home as every input meets it
std::string home;     // the home an input works on

std::string id(const std::string& name) { return getProfileIdByName(name); }

void write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A player in a tournament of their own, saved in the sandbox.
void savePlayer(const std::string& name, int team, int stage) {
  auto p = std::make_shared<TProfile>();
  p->name = name;
  p->url = sandbox + "Profiles/" + id(name) + "/profile.dat";
  fs::create_directories(sandbox + "Profiles/" + id(name));
  p->team = getTeamById(team);
  setCurrentProfile(p);
  p->QUEST_startNew();
  if (p->worldCup && stage == 1) p->worldCup->goToPucharowa();
  if (p->worldCup && stage == 2) p->worldCup->rozstrzygnijPozostaleMecze();
  if (!p->save()) std::abort();
  setCurrentProfile(nullptr);
}

// Auto, Bob and Cat listed, Dan deleted (his folder stays), Hal a folder a visit made; whole
// copies, a cut copy, a copy of another folder's player, nine bytes of garbage, and links: a player
// folder to the folder outside and one to Auto's, copies and a saved file to files outside. Links
// are relative, so that every input's copy of the home leads within that copy.
void makeSandbox() {
  const std::string p = sandbox + "Profiles/";
  fs::create_directories(sandbox + "Outside");
  write(sandbox + "Outside/profile.dat", "profile {\n\tname = \"Zoe\"\n}\n");
  write(sandbox + "Outside/questlevel.lvl", "Level {\n\tid = 9\n}\n");
  write(sandbox + "Outside/notes.txt", "not the game's\n");
  savePlayer("Auto", 3, 0);
  savePlayer("Bob", 11, 1);
  savePlayer("Cat", 19, 2);
  savePlayer("Dan", 5, 0);
  savePlayer("Hal", 7, 0);
  write(p + "profiles.dat", "Profiles {\n\ti = 3\n\tActProfile = \"" + id("Auto") +
                                "\"\n\tProfile1 = \"Auto\", \"" + id("Auto") +
                                "\"\n\tProfile2 = \"Bob\", \"" + id("Bob") +
                                "\"\n\tProfile3 = \"Cat\", \"" + id("Cat") + "\"\n}\n");
  fs::copy_file(p + id("Bob") + "/profile.dat", p + id("Bob") + "/profile.dat.visit");
  fs::copy_file(p + id("Dan") + "/profile.dat", p + id("Cat") + "/profile.dat.old");
  // Nine bytes that read whole as the game's data, beside Bob's game.
  write(p + id("Bob") + "/profile.dat.old", "garbage!\n");
  const std::string autos = bytesOf(p + id("Auto") + "/profile.dat");
  write(p + id("Auto") + "/profile.dat.visit", autos.substr(0, autos.size() / 2));
  fs::create_directory_symlink("../Outside", p + id("Eve"));
  fs::create_directory_symlink(id("Auto"), p + id("Fay"));
  fs::create_symlink("../../Outside/questlevel.lvl", p + id("Bob") + "/questlevel.lvl.visit");
  fs::create_symlink("../../Outside/profile.dat", p + id("Cat") + "/profile.dat.visit");
  fs::create_directories(p + id("Gus"));
  fs::create_symlink("../../Outside/profile.dat", p + id("Gus") + "/profile.dat");
}

void setUp() {
  plat::startup(plat::BackendKind::Headless);
  plat::headless::setQuiet(true);
  const std::string folder = fuzzFolder("players_note");
  sandbox = folder + "sandbox/";
  home = folder + "home/";
  // A tournament's start reads the level templates.
  inGameFolder([] {
    readSavedGameCatalogues();
    makeSandbox();
  });
}

// The input with its stand-ins replaced by the sandbox's records.
std::string expand(std::string text) {
  for (const char* what : {"%size(", "%sum("}) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
      const size_t open = at + std::string(what).size();
      const size_t close = text.find(')', open);
      if (close == std::string::npos || close - open > 200) break;
      const auto record =
          keepaside::recordOf(sandbox + "Profiles/" + text.substr(open, close - open));
      const std::string value = !record                         ? ""
                                : std::string(what) == "%size(" ? record->size
                                                                : record->checksum;
      text.replace(at, close + 1 - at, value);
    }
  }
  return text;
}

// What stands at each path of a home: a file's bytes, a link's target, or a folder.
struct Item {
  char kind;  // 'f', 'l', 'd'
  std::string what;
  bool operator==(const Item&) const = default;
};
using Snapshot = std::map<std::string, Item>;

Snapshot snapshot(const std::string& root) {
  Snapshot out;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string path = fs::relative(it->path(), root).string();
    if (it->is_symlink())
      out[path] = {'l', fs::read_symlink(it->path()).string()};
    else if (it->is_directory())
      out[path] = {'d', ""};
    else
      out[path] = {'f', bytesOf(it->path())};
  }
  return out;
}

[[noreturn]] void breach(const std::string& path, const std::string& what) {
  std::fprintf(stderr, "the note %s %s\n", what.c_str(), path.c_str());
  std::abort();
}

bool savedName(const std::string& name) {
  return name == "profile.dat" || name == "questlevel.lvl" || name == "questlevel.lvl.new";
}

// "<saved file>.visit", "-2", ...: the visit's own copy.
bool visitCopy(const std::string& name) {
  const auto dot = name.rfind(".visit");
  if (dot == std::string::npos || !savedName(name.substr(0, dot))) return false;
  const std::string rest = name.substr(dot + 6);
  return rest.empty() ||
         (rest[0] == '-' && rest.find_first_not_of("0123456789", 1) == std::string::npos);
}

// Checks a finished note against the home it met.
class Oracle {
 public:
  Oracle(const Snapshot& before, const Snapshot& after, const visitjournal::Journal* note)
      : before_(before), after_(after), note_(note) {}

  void check() const {
    checkNote();
    for (const auto& [path, item] : before_) checkOld(path, item);
    for (const auto& [path, item] : after_)
      if (!before_.count(path)) checkNew(path, item);
  }

 private:
  static std::string folderOf(const std::string& path) {
    return fs::path(path).parent_path().string();
  }
  static std::string nameOf(const std::string& path) { return fs::path(path).filename().string(); }
  // "Profiles/<id>/<name>": a file right in a player's folder, which is a folder, not a link.
  bool inPlayerFolder(const std::string& path) const {
    const fs::path parent = fs::path(path).parent_path();
    if (parent.parent_path() != "Profiles") return false;
    const auto folder = before_.find(parent.string());
    return folder != before_.end() && folder->second.kind == 'd';
  }
  // A player the note lists; for a note without a list, one the index on disk lists.
  bool listed(const std::string& path) const {
    if (!note_) return false;
    const std::string folderId = fs::path(path).parent_path().filename().string();
    if (!note_->withIndex)
      return folderId == id("Auto") || folderId == id("Bob") || folderId == id("Cat");
    for (const auto& entry : note_->entries)
      if (entry.second == folderId) return true;
    return false;
  }
  static std::string rel(const std::string& path) {
    return path.substr(std::string("Profiles/").size());
  }
  // A put the game could have written, whose copy held what it must: the record the note wrote
  // down (a note without records: a saved file of its kind, a level or the folder's own player's
  // profile), and never a profile of a player whose name gives another folder.
  static bool putHolds(const visitjournal::Step& step) {
    if (step.op != "put" || step.args.size() < 2) return false;
    const std::string copy = sandbox + "Profiles/" + step.args[0];
    const auto record = keepaside::recordOf(copy);
    if (!record) return false;
    const std::string folderId = fs::path(step.args[1]).parent_path().string();
    const bool profile = fs::path(step.args[1]).filename() == "profile.dat";
    const auto file = loadUserFile(copy);
    const std::string name = profile && file->readOk() ? file->getString("Profile::name") : "";
    if (!name.empty() && id(name) != folderId) return false;
    if (step.args.size() >= 4) return record == keepaside::Record{step.args[2], step.args[3]};
    if (record->size == "0") return false;
    return profile ? !name.empty() : file->readOk() && file->getGroup({"Level", ""}) != nullptr;
  }
  // The put went back: its copy held what it must, and is gone.
  bool putCarried(const visitjournal::Step& step) const {
    return putHolds(step) && !after_.count("Profiles/" + step.args[0]);
  }
  // The note puts the copy `from` back over `to`, and the copy held what it must.
  bool putFrom(const std::string& from, const std::string& to) const {
    if (!note_) return false;
    for (const auto& step : note_->steps)
      if (step.op == "put" && step.args.size() >= 2 && step.args[0] == rel(from) &&
          step.args[1] == rel(to) && putHolds(step))
        return true;
    return false;
  }
  // A put of the note names this file and did not go back: the file is not the note's to remove.
  bool namedByPutNotCarried(const std::string& path) const {
    if (!note_) return false;
    for (const auto& step : note_->steps)
      if (step.op == "put" && step.args.size() >= 2 && step.args[1] == rel(path) &&
          !putCarried(step))
        return true;
    return false;
  }
  // A file of the same folder, gone now, that held these bytes before: a copy put back over
  // `path` (`copyOfIt`), or the file moved aside to `path`.
  bool fromVanished(const std::string& path, const std::string& bytes, bool copyOfIt) const {
    for (const auto& [other, item] : before_) {
      if (item.kind != 'f' || folderOf(other) != folderOf(path) || after_.count(other)) continue;
      const bool named =
          copyOfIt ? nameOf(other).rfind(nameOf(path) + ".", 0) == 0 && putFrom(other, path)
                   : nameOf(path).rfind(nameOf(other) + ".", 0) == 0;
      if (named && item.what == bytes) return true;
    }
    return false;
  }
  // A file removed whose bytes a saved file beside it holds now: a copy that was put back.
  bool putBack(const std::string& path, const std::string& bytes) const {
    for (const auto& [other, item] : after_)
      if (item.kind == 'f' && folderOf(other) == folderOf(path) &&
          nameOf(path).rfind(nameOf(other) + ".", 0) == 0 && item.what == bytes &&
          savedName(nameOf(other)))
        return true;
    return false;
  }
  // The note puts back, into this listed player's folder, a copy that was there and held what it
  // must (a copy that is not there proves nothing, whatever the file it names holds).
  bool givesBack(const std::string& path) const {
    if (!note_) return false;
    const std::string folderId = fs::path(path).parent_path().filename().string();
    for (const auto& step : note_->steps)
      if (step.op == "put" && step.args.size() >= 2 && step.args[1].rfind(folderId + "/", 0) == 0 &&
          putHolds(step))
        return true;
    return false;
  }

  void checkOld(const std::string& path, const Item& item) const {
    const auto now = after_.find(path);
    if (now != after_.end() && now->second == item) return;
    if (path == "Profiles/journal.dat" || path == "Profiles/profiles.dat") return;
    if (item.kind == 'l') breach(path, "removed or replaced the link");
    if (path.rfind("Profiles/", 0) != 0) breach(path, "changed, outside the players' folder,");
    if (item.kind == 'd') {
      // Only an empty folder goes, and never a listed player's.
      if (listed(path + "/x")) breach(path, "removed the listed player's folder");
      return;
    }
    if (!inPlayerFolder(path)) breach(path, "changed a file it cannot name");
    const std::string name = nameOf(path);
    if (now != after_.end()) {
      // Replaced: only a saved file, by a copy of its own kept beside it.
      if (now->second.kind != 'f' || !savedName(name) ||
          !fromVanished(path, now->second.what, true))
        breach(path, "replaced, not from a whole copy of its own,");
      return;
    }
    // Removed: the visit's copy dropped, a copy put back, a file moved aside beside itself (not a
    // listed player's), or a saved file cleared from a folder the note may clear.
    if (visitCopy(name) || putBack(path, item.what)) return;
    if (savedName(name)) {
      bool moved = false;
      for (const auto& [other, made] : after_)
        moved = moved || (!before_.count(other) && folderOf(other) == folderOf(path) &&
                          nameOf(other).rfind(name + ".", 0) == 0 && made.what == item.what);
      if (listed(path) && (moved || !givesBack(path) || namedByPutNotCarried(path)))
        breach(path, "removed a listed player's file");
      return;
    }
    breach(path, "removed a file that is no saved game nor the visit's copy:");
  }

  // A note the game could not have written is not carried out at all: a list naming one folder
  // twice, or a player under another folder than the one the name gives, or, without a list, a
  // step other than those a close leaves for the next start (a move, a put, a removal).
  void checkNote() const {
    if (!note_) return;
    for (size_t i = 0; i < note_->entries.size(); ++i) {
      if (id(note_->entries[i].first) != note_->entries[i].second)
        breach("Profiles/journal.dat",
               "was read though its list names a player under another name's folder:");
      for (size_t k = i + 1; k < note_->entries.size(); ++k)
        if (note_->entries[i].second == note_->entries[k].second)
          breach("Profiles/journal.dat", "was read though its list names one folder twice:");
    }
    if (!note_->withIndex)
      for (const auto& step : note_->steps)
        if (step.op != "move" && step.op != "put" && step.op != "clear" && step.op != "rmdir" &&
            step.op != "drop")
          breach("Profiles/journal.dat",
                 "was read though it holds, without a list, a " + step.op + " step:");
  }

  void checkNew(const std::string& path, const Item& item) const {
    if (path == "Profiles/journal.dat" || path == "Profiles/profiles.dat") return;
    if (item.kind != 'f' || !inPlayerFolder(path) || !fromVanished(path, item.what, false))
      breach(path, "made a file that is not one moved aside:");
  }

  const Snapshot& before_;
  const Snapshot& after_;
  const visitjournal::Journal* note_;
};

// The home made anew from the sandbox. The fuzzer's timer signal may interrupt the copy (EINTR):
// it is made again then; any other error ends the run.
void freshHome() {
  for (;;) {
    std::error_code ec;
    fs::remove_all(home, ec);
    if (!ec)
      fs::copy(sandbox, home, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (!ec) return;
    if (ec != std::errc::interrupted)
      throw fs::filesystem_error("the sandbox cannot be copied", sandbox, home, ec);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (setUp(), true);
  (void)ready;
  freshHome();
  const std::string profiles = home + "Profiles/";
  write(profiles + "journal.dat", expand(std::string(reinterpret_cast<const char*>(data), size)));
  const Snapshot before = snapshot(home);

  // As a start finishes a note: read, carried out, the index written.
  const auto note = visitjournal::read(profiles);
  if (note)
    visitjournal::replay(profiles, *note, [](const visitjournal::Journal&) { return true; });
  Oracle(before, snapshot(home), note ? &*note : nullptr).check();
  plat::headless::clearMessages();
  return 0;
}
