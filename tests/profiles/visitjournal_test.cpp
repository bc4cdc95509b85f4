// The Players screen's note (journal.dat) carried out as a start finds it: only as far as the game
// itself could have written it. Planted notes and links must leave every player's file, and
// everything outside the players' folder, as it was.

#include "profiles/visitjournal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/backend.h"
#include "profiles/keepaside.h"
#include "profiles/profiledata.h"
#include "profiles/questlevelfile.h"

namespace {

namespace fs = std::filesystem;
using visitjournal::Journal;
using visitjournal::Step;

class VisitJournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::startup(plat::BackendKind::Headless);
    root_ = fs::temp_directory_path() / ("vantorra-journal-" + std::to_string(::getpid()));
    plantHome();
  }

  // Auto, Bob and Cat listed with their saved games, Dan's folder (a deleted player's) and the
  // planted copies and links, made afresh.
  void plantHome() const {
    fs::remove_all(root_);
    fs::create_directories(root_ / "Profiles");
    fs::create_directories(root_ / "Outside");
    write("Outside/profile.dat", profileOf("Zoe"));
    write("Outside/questlevel.lvl", "Level {\n\tid = 9\n}\n");
    for (const char* name : {"Auto", "Bob", "Cat", "Dan"}) {
      fs::create_directories(root_ / "Profiles" / id(name));
      write(player(name, "profile.dat"), profileOf(name));
    }
    write(player("Auto", "questlevel.lvl"), "Level {\n\tid = 3\n}\n");
    // A copy the visit made of Auto's file, as it is.
    fs::copy_file(root_ / player("Auto", "profile.dat"),
                  root_ / player("Auto", "profile.dat.visit"));
    // A copy of Cat's file cut short, as a full disk leaves one.
    const std::string cat = profileOf("Cat");
    write(player("Cat", "profile.dat.visit"), cat.substr(0, cat.size() / 2));
    // Links: a folder to a folder outside, one to Auto's folder, a copy and a saved file to files
    // outside.
    fs::create_directory_symlink(root_ / "Outside", root_ / "Profiles" / id("Eve"));
    fs::create_directory_symlink(root_ / "Profiles" / id("Auto"), root_ / "Profiles" / id("Fay"));
    fs::create_symlink(root_ / "Outside/profile.dat", root_ / player("Bob", "profile.dat.visit"));
    fs::create_directories(root_ / "Profiles" / id("Gus"));
    fs::create_symlink(root_ / "Outside/profile.dat", root_ / player("Gus", "profile.dat"));
    // Nine bytes that read whole as the game's data, and a copy of Dan's game in Cat's folder.
    write(player("Bob", "profile.dat.old"), "garbage!\n");
    write(player("Cat", "profile.dat.old"), profileOf("Dan"));
    // The index on disk lists Auto, Bob and Cat.
    write("Profiles/profiles.dat", "Profiles {\n\ti = 3\n\tActProfile = \"" + id("Auto") +
                                       "\"\n\tProfile1 = \"Auto\", \"" + id("Auto") +
                                       "\"\n\tProfile2 = \"Bob\", \"" + id("Bob") +
                                       "\"\n\tProfile3 = \"Cat\", \"" + id("Cat") + "\"\n}\n");
  }

  void TearDown() override { fs::remove_all(root_); }

  static std::string id(const std::string& name) { return getProfileIdByName(name); }
  static std::string player(const std::string& name, const std::string& file) {
    return "Profiles/" + id(name) + "/" + file;
  }
  // A path as the note names it: below "Profiles/".
  static std::string rel(const std::string& name, const std::string& file) {
    return id(name) + "/" + file;
  }
  static std::string profileOf(const std::string& name) {
    return "profile {\n\tname = \"" + name + "\"\n\tundo = 4\n\tworldCup = 1\n}\n\n";
  }
  void write(const std::string& path, const std::string& bytes) const {
    std::ofstream(root_ / path, std::ios::binary) << bytes;
  }
  std::string profiles() const { return (root_ / "Profiles").string() + "/"; }

  // Everything under the home, links as links, with what each holds.
  std::map<std::string, std::string> home() const {
    std::map<std::string, std::string> out;
    for (auto it = fs::recursive_directory_iterator(root_);
         it != fs::recursive_directory_iterator(); ++it) {
      const std::string path = fs::relative(it->path(), root_).string();
      if (path == "Profiles/journal.dat") continue;
      if (it->is_symlink())
        out[path] = "-> " + fs::read_symlink(it->path()).string();
      else if (it->is_regular_file()) {
        std::ifstream in(it->path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        out[path] = bytes.str();
      } else
        out[path] = "folder";
    }
    return out;
  }
  static std::string changes(const std::map<std::string, std::string>& before,
                             std::map<std::string, std::string> after) {
    std::string out;
    for (const auto& [path, what] : before) {
      const auto now = after.find(path);
      if (now == after.end())
        out += path + " gone\n";
      else if (now->second != what)
        out += path + " changed\n";
      if (now != after.end()) after.erase(now);
    }
    for (const auto& item : after) out += item.first + " new\n";
    return out;
  }

  // The note written, then finished as a start finishes it: read, carried out, the index written.
  // What the start said on standard output.
  std::string finish(const Journal& note, bool& indexWritten) const {
    EXPECT_TRUE(visitjournal::write(profiles(), note));
    indexWritten = false;
    testing::internal::CaptureStdout();
    if (const auto read = visitjournal::read(profiles()))
      visitjournal::replay(profiles(), *read, [&](const Journal&) { return indexWritten = true; });
    return testing::internal::GetCapturedStdout();
  }

  static Journal listing(std::vector<Step> steps) {
    Journal note;
    for (const char* name : {"Auto", "Bob", "Cat"}) note.entries.emplace_back(name, id(name));
    note.act = id("Auto");
    note.steps = std::move(steps);
    return note;
  }
  // Only steps left undone, as a close that could not do them writes them.
  static Journal withoutList(std::vector<Step> steps) {
    Journal note;
    note.withIndex = false;
    note.steps = std::move(steps);
    return note;
  }
  // Auto, Bob and Cat, and Bob once more as `again`.
  static Journal listingBobTwice(const std::string& again) {
    Journal note = listing({{"clear", {rel("Dan", "profile.dat")}}});
    note.entries.emplace_back(again, id(again));
    return note;
  }
  std::vector<std::string> recordOf(const std::string& path) const {
    const auto record = keepaside::recordOf((root_ / path).string());
    return record ? std::vector<std::string>{record->size, record->checksum}
                  : std::vector<std::string>{"0", ""};
  }
  static std::vector<std::string> with(std::vector<std::string> args,
                                       const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }

  fs::path root_;
};

// Each planted note is refused (the whole note, or the step that goes too far, with a word on
// standard output): nothing under the home changes, through a link or otherwise.
TEST_F(VisitJournalTest, APlantedNoteChangesNothingItCouldNotHaveWritten) {
  const std::string outsideSum =
      questlevelfile::checksumOf((root_ / "Outside/profile.dat").string()).value();
  const struct {
    const char* name;
    Journal note;
    const char* said;
    bool wholeNoteRefused;
  } cases[] = {
      {"a clear through a folder that links outside",
       listing({{"clear", {rel("Eve", "profile.dat")}}, {"rmdir", {id("Eve")}}}),
       "is a symbolic link", false},
      {"a clear through a folder that links to a listed player's",
       listing({{"clear", {rel("Fay", "profile.dat")}}}), "is a symbolic link", false},
      {"a drop through a folder that links to a listed player's",
       listing({{"drop", {rel("Fay", "profile.dat.visit")}}}), "is a symbolic link", false},
      {"a put from a copy that is a link",
       listing({{"put", {rel("Bob", "profile.dat.visit"), rel("Bob", "profile.dat")}}}),
       "is a symbolic link", false},
      {"a put from a copy that is a link, recorded as the file it leads to",
       listing({{"put", with({rel("Bob", "profile.dat.visit"), rel("Bob", "profile.dat")},
                             {std::to_string(fs::file_size(root_ / "Outside/profile.dat")),
                              outsideSum})}}),
       "is a symbolic link", false},
      {"a put from a copy cut short",
       listing({{"put", with({rel("Cat", "profile.dat.visit"), rel("Cat", "profile.dat")},
                             recordOf(player("Cat", "profile.dat")))}}),
       "does not hold what the note recorded", false},
      {"a put from a copy cut short, of a note without records",
       listing({{"put", {rel("Cat", "profile.dat.visit"), rel("Cat", "profile.dat")}}}),
       "does not hold what the note recorded", false},
      {"a clear of a listed player's folder the note did not take",
       listing({{"clear", {rel("Auto", "profile.dat")}}}), "the note keeps none of them aside",
       false},
      {"a clear that keeps a listed player's profile but not their level",
       listing({{"clear", {rel("Auto", "profile.dat"), rel("Auto", "profile.dat")}}}),
       "the note keeps none of them aside", false},
      {"a move of a listed player's file",
       listing({{"move",
                 {rel("Auto", "profile.dat"), rel("Auto", "profile.dat.renamed"),
                  questlevelfile::checksumOf((root_ / player("Auto", "profile.dat")).string()).value()}}}),
       "is a listed player's file", false},
      {"a clear of a saved file that is a link",
       listing({{"clear", {rel("Gus", "profile.dat")}}, {"rmdir", {id("Gus")}}}),
       "is a symbolic link", false},
      {"a drop of a listed player's file", listing({{"drop", {rel("Auto", "profile.dat")}}}),
       "holds a step the game does not write", true},
      {"a drop of a deleted player's file", listing({{"drop", {rel("Dan", "profile.dat")}}}),
       "holds a step the game does not write", true},
      {"a put of one player's file over another's",
       listing({{"put", {rel("Bob", "profile.dat"), rel("Cat", "profile.dat")}}}),
       "holds a step the game does not write", true},
      {"a put from another player's copy",
       listing({{"put", with({rel("Auto", "profile.dat.visit"), rel("Cat", "profile.dat")},
                             recordOf(player("Auto", "profile.dat.visit")))}}),
       "holds a step the game does not write", true},
      {"a put over a file that is not a saved game",
       listing({{"put", {rel("Auto", "profile.dat.visit.x"), rel("Auto", "profile.dat.visit")}}}),
       "holds a step the game does not write", true},
      {"a clear of another file than a saved game",
       listing({{"clear", {rel("Auto", "profile.dat.visit")}}}),
       "holds a step the game does not write", true},
      {"a note without a list that clears a listed player's folder",
       withoutList({{"clear", {rel("Bob", "profile.dat")}}}),
       "holds a listed player's files, and the note keeps none of them aside", false},
      {"a note without a list that drops a listed player's saved file",
       withoutList({{"drop", {rel("Bob", "profile.dat")}}}), "holds a step the game does not write",
       true},
      {"a list that names Bob under another name's folder, and clears Bob's",
       [] {
         Journal note = listing({{"clear", {rel("Bob", "profile.dat")}}});
         note.entries[1].second = id("Dan");
         return note;
       }(),
       "names a player under another folder than the name's", true},
      {"a list that names Bob in another case, under the folder of that name, and clears Bob's",
       [] {
         Journal note = listing({{"clear", {rel("Bob", "profile.dat")}}});
         note.entries[1].first = "BOB";
         return note;
       }(),
       "the note keeps none of them aside", false},
      {"a note without a list that sets a listed player's files aside",
       withoutList({{"move",
                     {rel("Bob", "profile.dat"), rel("Bob", "profile.dat.renamed"),
                      questlevelfile::checksumOf((root_ / player("Bob", "profile.dat")).string()).value()}}}),
       "is a listed player's file", false},
      {"a put from a copy that is not there, recorded as the file, then a clear",
       listing({{"put", with({rel("Bob", "profile.dat.gone"), rel("Bob", "profile.dat")},
                             recordOf(player("Bob", "profile.dat")))},
                {"clear", {rel("Bob", "profile.dat")}}}),
       "the note keeps none of them aside", false},
      {"a put from a copy that links outside, recorded as the file, then a clear",
       listing({{"put", with({rel("Bob", "profile.dat.visit"), rel("Bob", "profile.dat")},
                             recordOf(player("Bob", "profile.dat")))},
                {"clear", {rel("Bob", "profile.dat")}}}),
       "the note keeps none of them aside", false},
      {"a put of a note without records from nine bytes of garbage, then a clear",
       listing({{"put", {rel("Bob", "profile.dat.old"), rel("Bob", "profile.dat")}},
                {"clear", {rel("Bob", "profile.dat")}}}),
       "does not hold what the note recorded", false},
      {"a list that names a player twice", listingBobTwice("Bob"),
       "names one player's folder twice", true},
      {"a list that names a player twice, in two cases", listingBobTwice("BOB"),
       "names one player's folder twice", true},
      {"a put from a copy of another folder's player",
       listing({{"put", with({rel("Cat", "profile.dat.old"), rel("Cat", "profile.dat")},
                             recordOf(player("Cat", "profile.dat.old")))}}),
       "holds the profile of a player of another folder", false},
      {"a list of no player",
       [] {
         Journal note;
         note.act = "NULL";
         note.steps = {{"clear", {rel("Dan", "profile.dat")}}, {"rmdir", {id("Dan")}}};
         return note;
       }(),
       "names no player", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plantHome();
    const auto before = home();
    bool indexWritten = false;
    const std::string said = finish(c.note, indexWritten);
    EXPECT_EQ(changes(before, home()), "");
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(indexWritten, !c.wholeNoteRefused && c.note.withIndex);
  }
}

// The notes the game writes still do their work: a put from a whole copy goes back (recorded, or
// of an earlier version that recorded nothing and reads whole), a listed player's folder is
// cleared of what the visit wrote once the player's own file is back, a new player's folder goes,
// and the visit's own copy is dropped.
TEST_F(VisitJournalTest, TheGamesOwnNotesAreCarriedOut) {
  write(player("Cat", "profile.dat.old"), profileOf("Cat") + "\n");
  write(player("Cat", "questlevel.lvl"), "Level {\n\tid = 5\n}\n");
  write(player("Bob", "profile.dat.old"), profileOf("Bob") + "\n\n");
  fs::create_directories(root_ / "Profiles" / id("Hal"));
  write(player("Hal", "profile.dat"), profileOf("Hal"));
  const auto before = home();
  bool indexWritten = false;
  finish(listing({{"put", with({rel("Cat", "profile.dat.old"), rel("Cat", "profile.dat")},
                               recordOf(player("Cat", "profile.dat.old")))},
                  {"clear", {rel("Cat", "profile.dat"), rel("Cat", "profile.dat")}},
                  {"put", {rel("Bob", "profile.dat.old"), rel("Bob", "profile.dat")}},
                  {"clear", {rel("Hal", "profile.dat")}},
                  {"rmdir", {id("Hal")}},
                  {"drop", {rel("Auto", "profile.dat.visit")}}}),
         indexWritten);
  EXPECT_TRUE(indexWritten);
  const std::string cat = "Profiles/" + id("Cat") + "/";
  const std::string bob = "Profiles/" + id("Bob") + "/";
  const std::string hal = "Profiles/" + id("Hal");
  const std::string auto_ = "Profiles/" + id("Auto") + "/";
  EXPECT_EQ(changes(before, home()), auto_ + "profile.dat.visit gone\n" + bob +
                                         "profile.dat changed\n" + bob + "profile.dat.old gone\n" +
                                         cat + "profile.dat changed\n" + cat +
                                         "profile.dat.old gone\n" + cat + "questlevel.lvl gone\n" +
                                         hal + " gone\n" + hal + "/profile.dat gone\n");
}

// A listed player's folder cleared after one put went back keeps every file a put names that was
// not put back: a put whose copy is not there proves nothing of what the file is.
TEST_F(VisitJournalTest, AClearKeepsAListedPlayersFileWhosePutWasNotDone) {
  const auto before = home();
  bool indexWritten = false;
  finish(listing({{"put", with({rel("Auto", "profile.dat.visit"), rel("Auto", "profile.dat")},
                               recordOf(player("Auto", "profile.dat.visit")))},
                  {"put", with({rel("Auto", "questlevel.lvl.visit"), rel("Auto", "questlevel.lvl")},
                               recordOf(player("Auto", "questlevel.lvl")))},
                  {"clear", {rel("Auto", "profile.dat"), rel("Auto", "profile.dat")}}}),
         indexWritten);
  EXPECT_TRUE(indexWritten);
  EXPECT_EQ(changes(before, home()), player("Auto", "profile.dat.visit") + " gone\n");
}

// A note without a list of its own (steps a close could not do) is judged by the index on disk:
// a file of a folder it does not list is set aside; while the index cannot be read, nothing is,
// and the step is kept for a start that can read it.
TEST_F(VisitJournalTest, ANoteWithoutAListIsJudgedByTheIndexOnDisk) {
  const Journal note = withoutList(
      {{"move",
        {rel("Dan", "profile.dat"), rel("Dan", "profile.dat.renamed"),
         questlevelfile::checksumOf((root_ / player("Dan", "profile.dat")).string()).value()}}});
  for (const bool indexReads : {true, false}) {
    SCOPED_TRACE(indexReads ? "the index reads" : "the index cannot be read");
    plantHome();
    if (!indexReads) write("Profiles/profiles.dat", "Profiles { i = ");
    const auto before = home();
    ASSERT_TRUE(visitjournal::write(profiles(), note));
    const auto read = visitjournal::read(profiles());
    ASSERT_TRUE(read);
    const auto left = visitjournal::replay(profiles(), *read, nullptr);
    EXPECT_EQ(left.size(), indexReads ? 0u : 1u);
    EXPECT_EQ(changes(before, home()), indexReads
                                           ? player("Dan", "profile.dat") + " gone\n" +
                                                 player("Dan", "profile.dat.renamed") + " new\n"
                                           : "");
  }
}

}  // namespace

// A file that cannot be put back (here a folder stands in its place, as a rename that fails on a
// full disk leaves it): the rest of the note is carried out, but the index is not written and the
// put is left, so the note stays for the next start instead of writing a list over files that are
// not yet as it says.
TEST_F(VisitJournalTest, AFileThatCannotBePutBackKeepsTheNote) {
  write(player("Cat", "profile.dat.old"), profileOf("Cat") + "\n");
  fs::remove(root_ / player("Dan", "profile.dat"));
  fs::create_directories(root_ / player("Dan", "profile.dat") / "in-the-way");
  write(player("Dan", "profile.dat.old"), profileOf("Dan") + "\n");
  bool indexWritten = false;
  finish(listing({{"put", with({rel("Dan", "profile.dat.old"), rel("Dan", "profile.dat")},
                               recordOf(player("Dan", "profile.dat.old")))},
                  {"put", with({rel("Cat", "profile.dat.old"), rel("Cat", "profile.dat")},
                               recordOf(player("Cat", "profile.dat.old")))}}),
         indexWritten);
  EXPECT_FALSE(indexWritten);
  EXPECT_TRUE(fs::exists(root_ / player("Dan", "profile.dat.old")));
  EXPECT_FALSE(fs::exists(root_ / player("Cat", "profile.dat.old")));
  const auto left = visitjournal::replay(profiles(), *visitjournal::read(profiles()),
                                         [](const Journal&) { return true; });
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].step.op, "put");
  EXPECT_TRUE(visitjournal::putLeft(left));
}
