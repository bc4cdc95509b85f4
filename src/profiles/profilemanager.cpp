#include "profiles/profilemanager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "datafile/filecount.h"
#include "datafile/utf8.h"
#include "datafile/vcmfile.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/system.h"
#include "profiles/keepaside.h"
#include "profiles/profiledata.h"
#include "profiles/questlevelfile.h"
#include "profiles/teksty.h"

std::string TProfileManager::path;
std::string TProfileManager::mainFile;

namespace {

// What the player is told of a file a start could not read for an error of the disk (or one the
// game may not read).
constexpr const char* kReadAgain = " It is left as it is for the next start, which reads it again.";

// " could not be read (Permission denied).": such a read, in the system's words.
std::string couldNotBeRead(const std::string& readError) {
  return " could not be read (" + readError + ").";
}

// A file's path as the Players screen's note names it: below the players' folder.
std::string underProfiles(const std::string& file) {
  return visitjournal::relative(profilesPath(), file);
}

}  // namespace

TProfileDataPtr createProfileData(const std::string& name, const std::string& id) {
  auto entry = std::make_shared<TProfileData>();
  entry->name = name;
  // Without a per-user folder there is nowhere to keep a profile.
  if (profilesPath().empty()) return entry;
  // The folder is made by the first write into it (makeProfileFolder), not by naming it.
  entry->url = profilesPath() + id + "/profile.dat";
  return entry;
}

TProfileDataPtr copyProfileData(const TProfileData& entry) {
  return createProfileData(entry.name, entry.getMyID());
}

TProfileDataPtr TProfileManager::getProfileData(const std::string& folderId) const {
  const std::string wanted = utf8::upper(folderId);
  for (const auto& entry : profiles)
    if (entry && utf8::upper(entry->getMyID()) == wanted) return entry;
  return nullptr;
}

void TProfileManager::saveProfileFile() const {
  // A put left by any close or start holds back the player whose folder it goes back into.
  holdBackWhilePutBackLeft();
  if (profile && !path.empty() && runWrites()) profile->save();
}

std::vector<std::pair<std::string, std::string>> TProfileManager::indexEntries(
    const TProfileDataList& list) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (const auto& entry : list) entries.emplace_back(entry->name, entry->getMyID());
  return entries;
}

bool TProfileManager::writeIndex(const TProfileDataList& list, const std::string& act) const {
  visitjournal::Journal journal;
  journal.entries = indexEntries(list);
  journal.act = act;
  return writeIndex(journal);
}

bool TProfileManager::writeIndex(const visitjournal::Journal& journal) const {
  if (mainFile.empty() || !runWrites()) return false;
  auto file = createVCMFile();
  file->setFloat("Profiles::i", static_cast<float>(journal.entries.size()));
  file->setString("Profiles::ActProfile", journal.act);
  int n = 0;
  for (const auto& [entryName, folderId] : journal.entries) {
    const std::string key = "Profiles::Profile" + std::to_string(++n);
    file->setString(key, entryName, 0);
    file->setString(key, folderId, 1);
  }
  return file->save(mainFile);
}

int TProfileManager::save() {
  if (mainFile.empty() || !runWrites()) return 0;
  if (!settleNote()) return 0;
  // The profile first: an index never names a player whose file was not written yet (a new
  // player's first save cut short in between).
  saveProfileFile();
  const bool written = writeIndex(profiles, profile ? profile->getMyID() : std::string("NULL"));
  // The index the owed note held is written: the note has done its work.
  if (noteOwed_ && written) keepPending(pending_);
  return 0;
}

bool TProfileManager::settleNote() {
  if (!noteOwed_) return true;
  // Its steps were done when it was left (or, cut short since, are done again by the next start
  // before it reads the index); what it must still say is the index, which is the one saved now.
  visitjournal::Journal now;
  now.entries = indexEntries(profiles);
  now.act = profile ? profile->getMyID() : std::string("NULL");
  now.steps = pending_;
  if (writeNote(now)) {
    heldBackTold_ = false;
    return true;
  }
  plat::print("Napotkano problem : " + visitjournal::path(profilesPath()) +
              " could not be written; nothing is saved until it can be");
  if (!heldBackTold_) {
    heldBackTold_ = true;
    tellPlayer(
        "The game could not be saved: " + plat::stripDir(visitjournal::path(profilesPath())) +
        " could not be written. It is saved as soon as it can be.");
  }
  return false;
}

void TProfileManager::makeCurrent(TProfilePtr loaded) {
  profile = std::move(loaded);
  if (profile && !runWrites()) profile->holdSavesBack(runHeldBack_);
  holdBackWhilePutBackLeft();
  setCurrentProfile(profile);
  if (profile) profile->setWildCardsPosition();
}

void TProfileManager::holdBackWhilePutBackLeft() const {
  if (!profile || profile->savingHeldBack) return;
  const std::string folder = underProfiles(plat::extractDir(profile->url));
  for (const auto& step : pending_) {
    if (step.op != "put" || step.args.size() < 2 || plat::extractDir(step.args[1]) != folder)
      continue;
    profile->holdSavesBack(profilesPath() + step.args[1]);
    tellPlayer("The game of " + profile->name + " is not saved in this run: its " +
               plat::stripDir(step.args[1]) + " is put back first, at the next start.");
    return;
  }
}

bool TProfileManager::runWrites() const { return runHeldBack_.empty(); }

void TProfileManager::holdRunBack(const std::string& file, const std::string& readError,
                                  const std::string& text) {
  reportProblem(file + " cannot be read (" + readError + "); nothing is saved in this run");
  if (runHeldBack_.empty()) {
    runHeldBack_ = file;
    runHeldBackWhy_ = readError;
  }
  tellPlayer(text + " Nothing is saved in this run.");
}

TProfilePtr TProfileManager::loadPlayer(const TProfileData& entry, std::string* readError) const {
  return loadProfile(entry, readError, runWrites() ? std::string() : runHeldBack_);
}

TProfilePtr TProfileManager::openProfile(const TProfileData& entry, std::string* readError) const {
  std::string cause;
  auto loaded = loadPlayer(entry, &cause);
  if (readError) *readError = cause;
  // A file that does not hold this player's profile is reported and left as it is: the entry
  // stays listed, so no new profile can take its folder. One the disk could not read is the
  // caller's to tell of when it asks, and is otherwise told with what the system said.
  if (!loaded && !(readError && !cause.empty())) {
    reportProblem("the profile " + entry.url + " cannot be read" +
                  (cause.empty() ? std::string() : " (" + cause + ")"));
    tellPlayer("Couldn't read the profile \"" + entry.name + "\"" +
               (cause.empty() ? std::string() : " (" + cause + ")") +
               ". Its saved files are left as they are.");
  }
  return loaded;
}

bool TProfileManager::listEntry(const std::string& name, const std::string& folderId) {
  if (name.empty() || !wellFormedId(folderId) || folderId != getProfileIdByName(name)) return false;
  profiles.push_back(createProfileData(name, folderId));
  return true;
}

TProfileManager::IndexRead TProfileManager::readIndex(std::string& act, std::string& readError) {
  auto file = loadUserFile(mainFile);
  readError = file->readError();
  if (file->diskError()) return IndexRead::DiskError;
  const auto group = file->getGroup({"Profiles", "i"});
  const auto count = group ? group->getEntry("i") : nullptr;
  if (!file->readOk() || !count || count->_type != _VCM_number) return IndexRead::Unreadable;
  act = utf8::upper(file->getString("Profiles::ActProfile"));
  IndexRead read = IndexRead::Whole;
  const float stated = file->getFloat("Profiles::i");
  const int n = std::isfinite(stated) ? static_cast<int>(std::clamp(stated, 0.0f, 10000.0f)) : 0;
  for (int i = 1; i <= n; ++i) {
    const std::string key = "Profiles::profile" + std::to_string(i);
    const std::string name = file->getString(key, 0);
    const std::string folderId = file->getString(key, 1);
    // Only entries as the game writes them: a name, and the id that name gives.
    if (!listEntry(name, folderId)) {
      if (!name.empty() || !folderId.empty())
        plat::print("Napotkano problem : " + mainFile + ": entry " + std::to_string(i) +
                    " names no profile folder of its own and is left out");
      read = IndexRead::Partial;
    }
  }
  return read;
}

TProfileManager::IndexRead TProfileManager::readNotedIndex(const visitjournal::Journal& journal,
                                                           std::string& act) {
  act = utf8::upper(journal.act);
  IndexRead read = IndexRead::Whole;
  for (const auto& [name, folderId] : journal.entries)
    if (!listEntry(name, folderId)) read = IndexRead::Partial;
  // A note lists at least the player it names current: one that lists nobody is no list.
  return profiles.empty() ? IndexRead::Unreadable : read;
}

TProfileManager::Unlisted TProfileManager::addUnlistedProfiles() {
  Unlisted found;
  const std::string folder = profilesPath();
  if (folder.empty()) return found;
  for (const auto& folderId : plat::readDir(folder)) {
    if (!wellFormedId(folderId) || getProfileData(folderId)) continue;
    // Each profile file holds its player's name, and the name gives the folder's id.
    const std::string url = folder + folderId + "/profile.dat";
    // The game a renamed player left, still waiting to be set aside: it lives on under the new
    // name, which is listed. A folder a removal is owed in holds a player taken back, who was
    // never listed.
    if (pendingSetAside(url) || owesRemoval(folderId)) continue;
    std::string readError;
    const auto name = storedProfileName(url, &readError);
    if (!name || getProfileIdByName(*name) != folderId) {
      // Kept as it is until a new player takes the folder, which copies it aside first; one the
      // disk could not read is read again by the next start.
      if (keepaside::holdsSavedFiles(url)) ++found.unreadable;
      if (!readError.empty()) {
        ++found.unreadOnDisk;
        reportProblem(url + " cannot be read (" + readError + ")");
        if (std::find(found.readErrors.begin(), found.readErrors.end(), readError) ==
            found.readErrors.end())
          found.readErrors.push_back(readError);
      }
      continue;
    }
    profiles.push_back(createProfileData(*name, folderId));
    ++found.added;
  }
  return found;
}

void TProfileManager::dropEntriesWithoutProfile() {
  std::erase_if(profiles, [](const TProfileDataPtr& entry) {
    if (keepaside::occupied(entry->url)) return false;
    // Listed, but never saved (or its file taken away): nothing of the player's is lost by
    // giving the name again, and a level left in the folder is copied aside then.
    reportProblem(entry->url + " is missing; the player is left out of the list");
    tellPlayer("No saved game of \"" + entry->name +
               "\" was found. The name can be given to a new player.");
    return true;
  });
}

void TProfileManager::loadProfiles() {
  profiles.clear();
  if (mainFile.empty()) return;
  // A note whose index could not be written holds the list to go on with; the index on disk is
  // older than it.
  const auto noted = finishJournal();
  const bool missing = !noted && !keepaside::occupied(mainFile);
  std::string act;
  std::string indexError;
  const IndexRead read = noted     ? readNotedIndex(*noted, act)
                         : missing ? IndexRead::Unreadable
                                   : readIndex(act, indexError);
  dropEntriesWithoutProfile();
  // An index that cannot be read, or that lost entries, is made again from the players' folders:
  // a campaign must never look like a first run, where the same name would be written over it.
  const Unlisted found = read == IndexRead::Whole ? Unlisted{} : addUnlistedProfiles();
  const auto players = [&] {
    return std::to_string(profiles.size()) + (profiles.size() == 1 ? " player)" : " players)");
  };
  // One the disk could not read is not made again: this run lists the players from the folders,
  // and the next start reads it again.
  if (read == IndexRead::DiskError)
    holdRunBack(mainFile, indexError,
                "The list of players (" + plat::stripDir(mainFile) + ")" +
                    couldNotBeRead(indexError) + kReadAgain +
                    " For now the players are listed from their folders (" + players() +
                    ", and nobody is current.");
  const bool rebuilt =
      read != IndexRead::DiskError &&
      ((read == IndexRead::Unreadable && !missing) || found.added > 0 || found.unreadable > 0);
  if (rebuilt) {
    reportProblem(mainFile + " could not be read and was made again from the folders");
    std::string text =
        "The list of players could not be read. It was made again from the "
        "players' folders (" +
        players() + ".";
    const int damaged = found.unreadable - found.unreadOnDisk;
    if (damaged > 0)
      text += " " + std::to_string(damaged) + (damaged == 1 ? " folder holds" : " folders hold") +
              " a saved game that cannot be read; it stays as it is.";
    if (found.unreadOnDisk > 0) {
      // Written now, the list would leave that player out at every later start.
      std::string why;
      for (const auto& error : found.readErrors) why += (why.empty() ? "" : ", ") + error;
      holdRunBack(mainFile, why,
                  text + " The profile.dat of " + std::to_string(found.unreadOnDisk) +
                      (found.unreadOnDisk == 1 ? " more folder" : " more folders") +
                      couldNotBeRead(why) +
                      " The list is made again at the next start, which reads it again.");
    } else if (!noted && read == IndexRead::Unreadable && keepaside::plainFile(mainFile) &&
               runWrites()) {
      // The list that could not be read is copied aside before the one made again is written
      // over it; one that cannot be copied is not written over. (A pipe or a device in its place
      // holds nothing to keep, and a link is replaced, never written through.)
      const keepaside::Result kept = keepaside::copyFileAside(mainFile, "damaged");
      if (kept.ok)
        tellPlayer(text + " The list as it was is kept as " + keepaside::describe(kept) +
                   " in the players' folder.");
      else
        holdRunBack(
            mainFile, "no list, and " + keepaside::describeStuck(kept),
            text + " The file " + keepaside::describeStuck(kept) + ", so it is not written over.");
    } else {
      tellPlayer(text);
    }
  }
  // An index that names no listed player current ("NULL", none, a folder that is gone, or an
  // index that could not be read, made again from the folders) leaves nobody current: the main
  // menu asks for a name, and the name entry refuses those of the listed players, whose games stay
  // as they are.
  const TProfileDataPtr entry = act.empty() || act == "NULL" ? nullptr : getProfileData(act);
  std::string readError;
  TProfilePtr current = entry ? openProfile(*entry, &readError) : nullptr;
  // Not read for an error of the disk: nobody is current in this run, and the index, which names
  // the player, is not written over.
  if (!readError.empty())
    holdRunBack(entry->url, readError,
                "The saved game of \"" + entry->name + "\" (" + plat::stripDir(entry->url) + ")" +
                    couldNotBeRead(readError) + kReadAgain);
  // A folder taken up as a player's is theirs: a removal owed there would take their game away.
  // Noted only once every file the start reads is known to be read: a run held back writes no
  // note.
  bool forgot = false;
  for (const auto& listed : profiles) forgot = dropOwedRemovalsOf(listed->getMyID()) || forgot;
  if ((forgot || stepsToNote_) && !noteOwed_ && noteWritable()) keepPending(pending_);
  stepsToNote_ = false;
  makeCurrent(current);
  // The first run, or an index made again: written at once, so that it is whole from now on.
  if (missing || rebuilt) save();
}

std::string TProfileManager::roomWhy(const std::string& url) {
  return storedProfileName(url) ? "old" : "damaged";
}

TProfileManager::Room TProfileManager::makeRoom(const std::string& url, const std::string& ending,
                                                const std::string& lead,
                                                const std::string& leadWhenStuck,
                                                const std::string& whenStuck, bool leftover) {
  Room room;
  if (!keepaside::holdsSavedFiles(url)) return room;
  const bool readable = storedProfileName(url).has_value();
  room.kept = keepaside::copyAsideAs(url, ending);
  room.ok = room.kept.ok;
  room.text = (room.ok ? lead : leadWhenStuck) + " ";
  room.text += leftover   ? "What a player taken back left in that name's folder, which could not "
                            "be removed,"
               : readable ? "The earlier saved game of that name"
                          : "The saved game in that name's folder, which could not be read,";
  if (!room.kept.copies.empty())
    room.text +=
        " is kept as it was, as " + keepaside::describe(room.kept) + " in the player's folder.";
  else
    room.text += " is in the player's folder.";
  if (!room.ok)
    room.text += " Its " + keepaside::describeStuck(room.kept) + ", and nothing is written over " +
                 (room.kept.stuck.size() > 1 ? "them. " : "it. ") + whenStuck;
  return room;
}

void TProfileManager::releaseFolder(const std::string& folderId) {
  if (!getProfileData(folderId)) return;
  dropCommitted(folderId);
  writeIndex(profiles, profile && getProfileData(profile->getMyID()) ? profile->getMyID()
                                                                     : std::string("NULL"));
}

TProfileDataPtr TProfileManager::addProfile(const std::string& name, std::string* refusal) {
  // A new player always starts fresh. What the folder the name gives still holds (a deleted
  // player's game, a file that could not be read) is kept aside before the new profile is
  // written there.
  const std::string folderId = getProfileIdByName(name);
  const std::string url =
      profilesPath().empty() ? std::string() : profilesPath() + folderId + "/profile.dat";
  std::string ending;
  bool leftover = false;
  if (screenOpen) {
    std::string why;
    const Taken* taken = takeFolder(url, "", roomWhy(url), false, why);
    if (!taken) {
      if (refusal) *refusal = why;
      return nullptr;
    }
    ending = taken->ending;
    leftover = !taken->owed.empty();
  } else {
    // The note must not take away what the new player writes there: what a removal left owed
    // there and still cannot remove is kept aside below, as any earlier player's files are.
    const size_t owed = pending_.size();
    leftover = !finishOwedRemovalsIn(folderId).empty();
    if (pending_.size() != owed && !noteOwed_ && noteWritable()) keepPending(pending_);
    ending = keepaside::freeEnding(url, roomWhy(url));
  }
  auto entry = createProfileData(name, folderId);
  if (screenOpen) releaseFolder(folderId);
  const std::string lead = name + " starts as a new player.";
  // In a run that writes nothing, nothing is written there either: nothing needs keeping aside.
  Room room = runWrites() ? makeRoom(entry->url, ending, lead, lead,
                                     "The game of " + name + " cannot be saved ", leftover)
                          : Room{};
  if (!room.ok) room.text += keepaside::untilDealtWith(room.kept) + ".";
  if (!room.text.empty()) tellPlayer(room.text);
  auto made = std::make_shared<TProfile>();
  made->name = name;
  made->url = entry->url;
  if (!room.ok) made->holdSavesBack(plat::extractDir(entry->url) + "/" + room.kept.stuck.front());
  makeCurrent(made);
  return entry;
}

void TProfileManager::dropCommitted(const std::string& folderId) {
  std::erase_if(profiles, [&](const TProfileDataPtr& e) {
    return e && utf8::upper(e->getMyID()) == utf8::upper(folderId);
  });
}

std::vector<visitjournal::Step> TProfileManager::commitSteps(const TProfileDataList& list,
                                                             std::string& unreadable) const {
  unreadable.clear();
  std::vector<visitjournal::Step> steps;
  for (auto t = visit_.taken.begin(); t != visit_.taken.end(); ++t) {
    const Taken& taken = *t;
    // A folder the visit let go of but could not give back whole is given back now, unless it
    // was taken again: then what it held stays kept aside, as for any folder a player takes.
    if (taken.halfGivenBack && std::none_of(t + 1, visit_.taken.end(), [&](const Taken& later) {
          return later.url == taken.url;
        }))
      appendUndo(steps, taken);
    if (!taken.from.empty()) {
      const std::string folder = plat::extractDir(taken.from);
      const bool owned = std::any_of(list.begin(), list.end(), [&](const TProfileDataPtr& e) {
        return e && plat::extractDir(e->url) == folder;
      });
      const std::string ending = keepaside::freeEnding(taken.from, "renamed");
      // A file that cannot be read has no checksum to name it by: nothing is committed then.
      if (!owned)
        for (const auto& file : keepaside::savedFiles(taken.from)) {
          std::string readError;
          const auto sum = questlevelfile::checksumOf(file, &readError);
          if (!sum) {
            unreadable = "a file a renamed player left (" + plat::stripDir(file) + ")" +
                         couldNotBeRead(readError);
            return {};
          }
          steps.push_back({"move", {underProfiles(file), underProfiles(file + ending), *sum}});
        }
    }
    if (taken.visitCopy)
      for (const auto& kept : taken.kept.kept)
        steps.push_back({"drop", {underProfiles(kept.second)}});
  }
  std::erase_if(steps, [](const visitjournal::Step& step) {
    return std::any_of(step.args.begin(), step.args.end(),
                       [](const std::string& a) { return a.empty(); });
  });
  return steps;
}

void TProfileManager::tellWhatStays(const std::vector<visitjournal::Left>& left) const {
  for (const auto& taken : visit_.taken) {
    if (taken.from.empty()) continue;
    const std::string folder = underProfiles(plat::extractDir(taken.from));
    keepaside::Result stuck;
    for (const auto& l : left) {
      if (l.step.op != "move" || plat::extractDir(l.step.args[0]) != folder) continue;
      stuck.stuck.push_back(plat::stripDir(l.step.args[0]));
      const std::string why = visitjournal::whyText(l);
      if (std::find(stuck.stuckWhy.begin(), stuck.stuckWhy.end(), why) == stuck.stuckWhy.end())
        stuck.stuckWhy.push_back(why);
    }
    if (stuck.stuck.empty()) continue;
    const auto name = storedProfileName(taken.from);
    std::string text =
        "The files of " + (name ? *name : std::string("a renamed player")) +
        " before the rename stay in that name's folder: " + keepaside::describeStuck(stuck) +
        ". The game goes on under its new name;";
    text += stuck.stuck.size() > 1 ? " they are" : " it is";
    tellPlayer(text + " set aside at a later start.");
  }
}

void TProfileManager::appendUndo(std::vector<visitjournal::Step>& steps, const Taken& taken) {
  if (underProfiles(taken.url).empty()) return;
  // The clear before the puts: a listed player's folder is cleared only while the copies it puts
  // back are there to show it (a start cut short after the puts finds nothing left to clear).
  visitjournal::Step clear{"clear", {underProfiles(taken.url)}};
  for (const auto& file : taken.held) clear.args.push_back(underProfiles(file));
  steps.push_back(clear);
  for (size_t i = 0; i < taken.kept.kept.size(); ++i) {
    const auto& [file, aside] = taken.kept.kept[i];
    const auto& record = taken.kept.records[i];
    steps.push_back(
        {"put", {underProfiles(aside), underProfiles(file), record.size, record.checksum}});
  }
  // What a removal owed there was to take away is back with the puts: owed again.
  steps.insert(steps.end(), taken.owed.begin(), taken.owed.end());
  if (taken.madeFolder) steps.push_back({"rmdir", {underProfiles(plat::extractDir(taken.url))}});
}

bool TProfileManager::giveBack(const Taken& taken) {
  // What the folder held goes back over what was written since, each file in one step; what
  // was written where it held nothing is the visit's own (a fresh profile, or a copy of a game
  // that lives on in its own folder), and goes.
  visitjournal::Journal journal;
  journal.withIndex = false;
  appendUndo(journal.steps, taken);
  return visitjournal::replay(profilesPath(), journal, nullptr).empty();
}

void TProfileManager::letGo(size_t at) {
  auto& taken = visit_.taken[at];
  if (giveBack(taken)) {
    visit_.taken.erase(visit_.taken.begin() + static_cast<std::ptrdiff_t>(at));
  } else {
    // A player's copy still lies beside what the visit wrote: the note keeps putting it back.
    plat::print("Napotkano problem : " + plat::extractDir(taken.url) +
                " could not be given back whole; the note keeps it");
    taken.halfGivenBack = true;
    taken.from.clear();
  }
  noteVisit();
}

visitjournal::Journal TProfileManager::undoJournal() const {
  visitjournal::Journal journal;
  journal.entries = indexEntries(visit_.profiles);
  const auto kept = keptByCancel();
  journal.act = !kept ? visit_.act : *kept ? (*kept)->getMyID() : std::string("NULL");
  // The last taken first: a folder taken twice ends as it was before the first.
  for (auto t = visit_.taken.rbegin(); t != visit_.taken.rend(); ++t) appendUndo(journal.steps, *t);
  journal.steps.insert(journal.steps.end(), pending_.begin(), pending_.end());
  return journal;
}

std::optional<TProfileDataPtr> TProfileManager::keptByCancel() const {
  for (auto made = visit_.madeCurrent.rbegin(); made != visit_.madeCurrent.rend(); ++made) {
    const auto at = std::find(visit_.rows.begin(), visit_.rows.end(), made->row);
    const auto k = static_cast<size_t>(at - visit_.rows.begin());
    // A new player of the visit goes with it: the deletion before decides.
    if (at == visit_.rows.end() || k >= visit_.profiles.size()) continue;
    // A player who could not be read was never current: nobody is, as the deletion left it.
    if (!made->read) return TProfileDataPtr();
    return visit_.profiles[k];
  }
  return std::nullopt;
}

bool TProfileManager::noteWritable() const { return !noteBlocked_ && runWrites(); }

bool TProfileManager::writeNote(const visitjournal::Journal& journal) const {
  return noteWritable() && visitjournal::write(profilesPath(), journal);
}

void TProfileManager::removeNote() const {
  if (noteWritable()) visitjournal::remove(profilesPath());
}

bool TProfileManager::noteVisit() {
  if (!visit_.open) return true;
  if (!writeNote(undoJournal())) {
    plat::print("Napotkano problem : " + visitjournal::path(profilesPath()) +
                " could not be written");
    return false;
  }
  // The visit's note takes the place of one left owed: it writes the index of the opening.
  noteOwed_ = false;
  return true;
}

std::string TProfileManager::noteNotWritten() const {
  if (!runWrites())
    return "nothing is saved in this run (" + whoseFile(runHeldBack_) +
           " could not be read: " + runHeldBackWhy_ + ")";
  const std::string note = plat::stripDir(visitjournal::path(profilesPath()));
  if (noteBlocked_)
    return note + " could not be read, nor kept aside (" + noteBlockedWhy_ +
           "), and is not written over";
  return note + " could not be written";
}

std::string TProfileManager::whoseFile(const std::string& file) const {
  const std::string rel = underProfiles(file);
  const auto slash = rel.find('/');
  if (slash == std::string::npos) return plat::stripDir(file);
  const std::string folderId = rel.substr(0, slash);
  // A folder nobody is listed in is the one of the name being given.
  const auto entry = getProfileData(folderId);
  return "the " + rel.substr(slash + 1) +
         (entry ? " of " + entry->name : std::string(" in that name's folder"));
}

void TProfileManager::tellNoteNotWritten(const std::string& what, const std::string& after) const {
  tellPlayer(what + ": " + noteNotWritten() + ". " + after);
}

TProfileManager::Taken* TProfileManager::takeFolder(const std::string& url, const std::string& from,
                                                    const std::string& why, bool visitCopy,
                                                    std::string& refusal) {
  refusal.clear();
  Taken taken;
  taken.url = url;
  taken.from = from;
  taken.visitCopy = visitCopy;
  // What a removal owed there was to take away goes first; what it still cannot remove is kept
  // aside like the rest, and owed again when the take is given back.
  const std::string folderId = underProfiles(plat::extractDir(url));
  taken.owed =
      folderId.empty() ? std::vector<visitjournal::Step>() : finishOwedRemovalsIn(folderId);
  const auto refuse = [&](const std::string& reason) -> Taken* {
    pending_.insert(pending_.end(), taken.owed.begin(), taken.owed.end());
    refusal = reason;
    return nullptr;
  };
  taken.madeFolder =
      !url.empty() && plat::fileType(plat::extractDir(url)) != plat::FileType::Folder;
  taken.held = keepaside::savedFiles(url);
  taken.ending = keepaside::freeEnding(url, why);
  // What each copy must hold, written down before the copies are made: a put takes back only a
  // copy that is whole. A file that cannot be read gives no record: the folder is not taken.
  for (const auto& file : taken.held) {
    std::string readError;
    const auto record = keepaside::recordOf(file, &readError);
    if (!record && !readError.empty())
      return refuse(whoseFile(file) + " could not be read (" + readError + ")");
    taken.kept.kept.emplace_back(file, file + taken.ending);
    taken.kept.records.push_back(record.value_or(keepaside::Record{}));
  }
  visit_.taken.push_back(taken);
  // Nothing is done that the note does not say how to take back.
  if (!noteVisit()) {
    visit_.taken.pop_back();
    return refuse(noteNotWritten());
  }
  return &visit_.taken.back();
}

std::string TProfileManager::keepForVisit(const std::string& url) {
  if (url.empty()) return "";
  // Taken already: the note is written again all the same, as the caller changed what it says.
  if (std::any_of(visit_.taken.begin(), visit_.taken.end(),
                  [&](const Taken& t) { return t.url == url && !t.halfGivenBack; }))
    return noteVisit() ? "" : noteNotWritten();
  // Nothing is copied or written through a link: CANCEL could not put it back.
  if (const std::string link = keepaside::linkAmong(url); !link.empty()) {
    plat::print("Napotkano problem : " + link + " is a symbolic link; it is left alone");
    return plat::stripDir(link) + " is a link to another place";
  }
  std::string refusal;
  const Taken* taken = takeFolder(url, "", "visit", true, refusal);
  if (!taken) return refusal;
  const keepaside::Result copied = keepaside::copyOnlyAs(url, taken->ending);
  if (copied.ok) return "";
  // Without its copies the take is given back at once (the copies made go back over the files
  // they were made of, which are as they were), and the change that needed them is not made.
  giveBack(visit_.taken.back());
  visit_.taken.pop_back();
  noteVisit();
  return keepaside::describeStuck(copied);
}

std::vector<visitjournal::Step> TProfileManager::stepsOf(
    const std::vector<visitjournal::Left>& left) {
  std::vector<visitjournal::Step> steps;
  for (const auto& l : left) steps.push_back(l.step);
  return steps;
}

namespace {
bool removalIn(const visitjournal::Step& step, const std::string& folderId) {
  if (step.args.empty()) return false;
  if (step.op == "rmdir") return step.args[0] == folderId;
  return step.op == "clear" && plat::extractDir(step.args[0]) == folderId;
}
}  // namespace

bool TProfileManager::owesRemoval(const std::string& folderId) const {
  return std::any_of(pending_.begin(), pending_.end(),
                     [&](const visitjournal::Step& step) { return removalIn(step, folderId); });
}

std::vector<visitjournal::Step> TProfileManager::finishOwedRemovalsIn(const std::string& folderId) {
  std::vector<visitjournal::Step> owed;
  std::erase_if(pending_, [&](const visitjournal::Step& step) {
    if (!removalIn(step, folderId)) return false;
    owed.push_back(step);
    return true;
  });
  if (owed.empty() || !noteWritable()) return owed;
  visitjournal::Journal journal;
  journal.withIndex = false;
  journal.steps = owed;
  return stepsOf(visitjournal::replay(profilesPath(), journal, nullptr));
}

bool TProfileManager::dropOwedRemovalsOf(const std::string& folderId) {
  return std::erase_if(pending_, [&](const visitjournal::Step& step) {
           return removalIn(step, folderId);
         }) > 0;
}

void TProfileManager::keepPending(const std::vector<visitjournal::Step>& left) {
  pending_ = left;
  if (pending_.empty()) {
    removeNote();
    noteOwed_ = !noteBlocked_ && keepaside::occupied(visitjournal::path(profilesPath()));
  } else {
    visitjournal::Journal journal;
    journal.withIndex = false;
    journal.steps = pending_;
    // When it cannot be written, the note before it stays: owed until it can be replaced.
    noteOwed_ = !writeNote(journal) && !noteBlocked_;
  }
  if (noteOwed_)
    plat::print("Napotkano problem : " + visitjournal::path(profilesPath()) +
                " could not be replaced");
}

void TProfileManager::tellListNotSaved() const {
  if (!mainFile.empty())
    tellPlayer("The list of players could not be saved: " + plat::stripDir(mainFile) +
               " could not be written.");
}

void TProfileManager::closeNote(const std::vector<visitjournal::Left>& left, bool indexWritten) {
  const bool putsLeft = visitjournal::putLeft(left);
  if (indexWritten && !putsLeft) {
    keepPending(stepsOf(left));
    return;
  }
  // The note stays as written: a start that can finish it does, and until then every save first
  // makes it say what is saved (settleNote), with the put-backs still to do.
  pending_ = stepsOf(left);
  noteOwed_ = !noteBlocked_;
  if (putsLeft)
    tellPutBackLeft(left);
  else
    tellListNotSaved();
}

void TProfileManager::tellPutBackLeft(const std::vector<visitjournal::Left>& left) const {
  // Once a file: the puts of it that wait for the first are put back with it.
  for (const auto& l : left)
    if (l.step.op == "put" && l.why != visitjournal::kWaiting)
      tellPlayer(
          "A player's file could not be put back as it was: " + plat::stripDir(l.step.args[1]) +
          " (" + visitjournal::whyText(l) + "). It is put back at the next start.");
}

bool TProfileManager::pendingSetAside(const std::string& url) const {
  const std::string rel = underProfiles(url);
  return std::any_of(pending_.begin(), pending_.end(), [&](const visitjournal::Step& step) {
    return step.op == "move" && step.args[0] == rel &&
           questlevelfile::checksumOf(url) == step.args[2];
  });
}

// What a start did with a note it found, for standard output: a note left by a game cut short,
// or only the steps an earlier close or start could not do, which come back at every start while
// they fail. `putsLeft`: a kept file could not be put back, so the list was not written at all.
static std::string finishSaid(const visitjournal::Journal& journal, size_t stepsLeft,
                              bool indexWritten, bool putsLeft) {
  const std::string left =
      stepsLeft == 0 ? "" : "; " + std::to_string(stepsLeft) + " of its steps could not be done";
  if (!journal.withIndex)
    return " holds steps an earlier close could not do" +
           (stepsLeft == 0 ? std::string("; they are done")
                           : left + ", they are kept for the next start");
  if (putsLeft)
    return " names a change of the list of players left half done; a kept file could not be put "
           "back, so the list is not written yet, and the note is kept for the next start";
  if (!indexWritten)
    return " names a change of the list of players left half done; the list could not be written, "
           "the note is kept for the next start";
  return " names a change of the list of players left half done; it is finished" +
         (stepsLeft == 0 ? std::string() : left + ", they are kept for the next start");
}

void TProfileManager::forgetRun() {
  pending_.clear();
  noteOwed_ = false;
  noteBlocked_ = false;
  heldBackTold_ = false;
  stepsToNote_ = false;
  runHeldBack_.clear();
  runHeldBackWhy_.clear();
  noteBlockedWhy_.clear();
}

std::optional<visitjournal::Journal> TProfileManager::finishJournal() {
  forgetRun();
  const std::string note = visitjournal::path(profilesPath());
  std::string readError;
  const auto journal = visitjournal::read(profilesPath(), &readError);
  // Not damaged: what it says is done by a start that can read it, and until then nothing is
  // written that it could take back. The index is read as it stands.
  if (!readError.empty()) {
    holdRunBack(note, readError,
                "A note of a change of the list of players (" + plat::stripDir(note) + ")" +
                    couldNotBeRead(readError) + kReadAgain);
    return std::nullopt;
  }
  if (!journal) {
    if (keepaside::occupied(note)) setNoteAside();
    return std::nullopt;
  }
  // Steps alone are judged by the list, which the disk cannot read now: the run that follows is
  // held back by it (loadProfiles), and the note stays as it is for a start that can read both.
  // Its steps are known to this run all the same: a folder a removal is owed in is no player's.
  if (!journal->withIndex && loadUserFile(mainFile)->diskError()) {
    plat::print("Napotkano problem : " + note + " holds steps an earlier close could not do; " +
                mainFile + " cannot be read, so they are kept for the next start");
    pending_ = journal->steps;
    return std::nullopt;
  }
  bool indexWritten = true;
  const auto left = visitjournal::replay(
      profilesPath(), *journal, [&](const auto& j) { return indexWritten = writeIndex(j); });
  // Finished: the files are as the note says and its list is written.
  const bool putsLeft = visitjournal::putLeft(left);
  const bool finished = indexWritten && !putsLeft;
  plat::print("Napotkano problem : " + visitjournal::path(profilesPath()) +
              finishSaid(*journal, left.size(), indexWritten, putsLeft));
  // A file a renamed player left that the disk could not read waits for a start that can.
  for (const auto& l : left)
    if (l.step.op == "move" && l.why == visitjournal::kUnreadable)
      tellPlayer("A file a renamed player left behind (" + plat::stripDir(l.step.args[0]) + ")" +
                 couldNotBeRead(l.readError) +
                 " It is left as it is, and set aside at a later start.");
  if (!journal->withIndex && !putsLeft) {
    // Only steps, all of them done or kept: what stays is noted once the start knows that the
    // run writes (loadProfiles); a run held back leaves the note as it is, and the steps done now
    // are found done by the next start, which does each again without harm.
    pending_ = stepsOf(left);
    stepsToNote_ = true;
    return std::nullopt;
  }
  closeNote(left, indexWritten);
  if (finished) return std::nullopt;
  return journal;
}

void TProfileManager::setNoteAside() {
  const std::string note = visitjournal::path(profilesPath());
  std::string aside;
  for (int n = 1; aside.empty() || keepaside::occupied(aside); ++n)
    aside = note + ".damaged" + (n == 1 ? std::string() : "-" + std::to_string(n));
  std::error_code ec;
  std::filesystem::rename(note, aside, ec);
  const std::string lead = "A note of a change of the list of players left unfinished (" +
                           plat::stripDir(note) + ") could not be read.";
  if (!ec) {
    plat::print("KEPT ASIDE : " + aside);
    tellPlayer(lead + " It is kept as " + plat::stripDir(aside) +
               " in the players' folder; the list is read as it was saved last.");
    return;
  }
  // Never written over: the Players screen changes nothing until it is dealt with.
  plat::print("Napotkano problem : " + note + " could not be kept aside: " + ec.message());
  noteBlocked_ = true;
  noteBlockedWhy_ = ec.message();
  tellPlayer(lead + " It could not be kept aside (" + ec.message() +
             "), so the list of players cannot be changed until that file is dealt with.");
}

bool TProfileManager::nameTaken(const std::string& name, const std::string& keep) const {
  if (!keep.empty() && utf8::equalsNoCase(name, keep)) return false;
  const auto holds = [&](const TProfileDataList& list) {
    return std::any_of(list.begin(), list.end(), [&](const TProfileDataPtr& e) {
      return e && utf8::equalsNoCase(e->name, name);
    });
  };
  return screenOpen ? holds(_profilesList) : holds(profiles);
}
