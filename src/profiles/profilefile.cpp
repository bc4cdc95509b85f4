// profile.dat and questlevel.lvl: the profile's state between runs.
#include <algorithm>
#include <optional>
#include <string>

#include "datafile/filecount.h"
#include "datafile/numeric.h"
#include "datafile/vcmfile.h"
#include "levels/level.h"
#include "levels/levelmanager.h"
#include "levels/mecz.h"
#include "levels/poziom.h"
#include "levels/team.h"
#include "levels/worldcup.h"
#include "platform/files.h"
#include "platform/system.h"
#include "profiles/keepaside.h"
#include "profiles/profile.h"
#include "profiles/questlevelfile.h"

namespace {

void setInt(TVCMFile& file, const std::string& key, int value, int index = 0) {
  file.setFloat(key, static_cast<float>(value), index);
}

// The entry `key` of the profile's group; null when it is missing.
TVCMEntryPtr profileEntry(const TVCMFile& file, const std::string& key) {
  const auto group = file.getGroup({"profile", key});
  return group ? group->getEntry(key) : nullptr;
}

// What tells a profile from anything else: the player's name, a text. The other keys read as 0
// when missing (a profile without "worldCup" nor a tournament's groups has no tournament); a
// campaign they do not carry cannot resolve and is kept aside with a word.
bool holdsAProfile(const TVCMFile& file) {
  if (!file.readOk()) return false;
  const auto name = profileEntry(file, "name");
  return name && name->_type == _VCM_string && !name->_value.empty() && !name->_value[0].empty();
}

// A level file as the game writes it: small enough, one readable level group,
// and no more cards than a level holds (the reader would take only the first
// ones: the level would not be the one saved).
bool readableLevel(const TVCMFile& file) {
  return file.readOk() && file.getGroup({"Level", ""}) != nullptr && levelListsFit(file);
}

// How many times a saved level is read before it is taken for lost.
constexpr int kLevelReads = 2;

// A file there, of a size the game reads, that cannot be read now: an error of the disk (or a file
// the game may not read), not a damaged file. What the system said of it; "" when it was read.
std::string readFails(const std::string& path) {
  std::error_code error;
  if (plat::fileType(path) != plat::FileType::File || plat::loadBytes(path, kUserFileLimit, &error))
    return "";
  return readFailedOnDisk(path, kUserFileLimit) ? readErrorText(error) : "";
}

}  // namespace

std::optional<std::string> storedProfileName(const std::string& url, std::string* readError) {
  if (readError) readError->clear();
  if (url.empty() || plat::fileType(url) != plat::FileType::File) return std::nullopt;
  const auto file = loadUserFile(url);
  if (readError) *readError = file->readError();
  if (!holdsAProfile(*file)) return std::nullopt;
  return file->getString("Profile::name");
}

// ---------------------------------------------------------------- writing

void makeProfileFolder(const std::string& url) {
  const std::string folder = plat::extractDir(url);
  if (!folder.empty() && plat::fileType(folder) != plat::FileType::Folder) plat::createDir(folder);
}

bool TProfile::_saveProfileStandards(TVCMFile& file) {
  file.setString("profile::name", name);
  setInt(file, "Profile::levelID", levelId);
  setInt(file, "Profile::shuffle", CReshuffle);
  setInt(file, "Profile::restore", CRestore);
  setInt(file, "Profile::undo", CUndo);
  setInt(file, "Profile::retry", CRetry);
  punktyMeczu = mecz ? mecz->punkty : 0;
  setInt(file, "Profile::punktyMeczu", punktyMeczu);
  const TTableSequence table = readTableSequence();
  setInt(file, "Profile::seqCombo", table.seqCombo);
  file.setFloat("Profile::dPass", table.dPass);
  setInt(file, "Profile::sequenceCard", table.sequenceCard ? table.sequenceCard->id : 0);
  return true;
}

// The level is only staged here; save() puts it in place once the profile
// that names it is written (see questlevelfile.h).
bool TProfile::_saveProfileLevel(TVCMFile& file) const {
  if (!questLevel) {
    setInt(file, "Profile::questLevel", 0);
    return true;
  }
  setInt(file, "Profile::questLevel", 1);
  const std::string sum = questlevelfile::stageQuestLevel(*questLevel, url);
  file.setString("Profile::questLevelSum", sum);
  return !sum.empty();
}

void TProfile::_saveProfileWildCards(TVCMFile& file) const {
  const auto held = static_cast<int>(std::count_if(specCards.begin(), specCards.end(),
                                                   [](const TCardPtr& c) { return c && c->cd; }));
  setInt(file, "Profile::wildCards::i", held);
  int n = 0;
  for (const auto& card : specCards) {
    if (!card || !card->cd) continue;
    const std::string k = "Profile::wildCards::c" + std::to_string(++n);
    setInt(file, k + "::id", card->cd->id);
    file.setFloat(k + "::pos", card->dim.x, 0);
    file.setFloat(k + "::pos", card->dim.y, 1);
    file.setFloat(k + "::scK", card->scK);
    file.setFloat(k + "::rot", card->rot);
  }
}

namespace {
// Where the player's knockout match stands: its knockout level and its place there, both from 1,
// as the bracket is written (see TPoziom::save).
constexpr char kPlayersMatch[] = "Profile::worldCup::cup::playersMatch";

// The place names the very match the player is on, the player's match of the bracket level
// `meczID` names.
void savePlayersMatch(TVCMFile& file, const TWorldCup& cup, const std::shared_ptr<TMecz>& mecz) {
  if (cup.faza != 1 || !mecz) return;
  int L = 0;
  for (const auto& level : cup.poziomy) {
    if (!level) continue;
    ++L;
    int k = 0;
    for (const auto& m : level->mecze) {
      if (!m) continue;
      ++k;
      if (m != mecz) continue;
      setInt(file, kPlayersMatch, L, 0);
      setInt(file, kPlayersMatch, k, 1);
      return;
    }
  }
}
}  // namespace

void TProfile::_saveProfileWorldCup(TVCMFile& file) const {
  if (!worldCup) {
    setInt(file, "profile::worldCup", 0);
    setInt(file, "Profile::team", 0);
    setInt(file, "Profile::meczID", 0);
    return;
  }
  setInt(file, "profile::worldCup", 1);
  setInt(file, "Profile::team", team ? team->id : 0);
  setInt(file, "Profile::meczID", meczID);
  worldCup->save(file);
  savePlayersMatch(file, *worldCup, mecz);
}

namespace {
// The kicks of a shoot-out under way (see TQuestState::shootOutKicks): their count, and one
// value a kick. A profile written before they were kept has neither and resumes the shoot-out
// at 0:0.
void saveShootOutKicks(TVCMFile& file, const std::vector<int>& kicks) {
  setInt(file, "Profile::shootOut::i", static_cast<int>(kicks.size()));
  for (size_t n = 0; n < kicks.size(); ++n)
    setInt(file, "Profile::shootOut::kicks", kicks[n] != 0 ? 1 : 0, static_cast<int>(n));
}
}  // namespace

void TProfile::_saveProfileTutorial(TVCMFile& file) const {
  setInt(file, "Profile::tutorial::i", static_cast<int>(lekcjeTutoriala.size()));
  int n = 0;
  for (const auto& id : lekcjeTutoriala)
    file.setString("profile::tutorial::tip" + std::to_string(++n), id);
}

void TProfile::holdSavesBack(const std::string& file) {
  savingHeldBack = true;
  if (heldBackBy_.empty()) heldBackBy_ = file;
}

bool TProfile::save(bool tellFailure) {
  failedFile_.clear();
  if (savingHeldBack) {
    failedFile_ = heldBackBy_;
    return false;
  }
  makeProfileFolder(url);
  auto file = createVCMFile();
  bool ok = _saveProfileStandards(*file);
  // A level that cannot be written leaves the old pair on disk untouched.
  if (!_saveProfileLevel(*file)) {
    ok = false;
    failedFile_ = questlevelfile::levelPath(url) + ".new";
  }
  _saveProfileWildCards(*file);
  _saveProfileWorldCup(*file);
  saveShootOutKicks(*file, shootOutKicks);
  _saveProfileTutorial(*file);
  if (ok && !file->save(url)) {
    ok = false;
    failedFile_ = url;
  }
  // Without a quest level the level file stays where it is (a profile whose flag is 0 never reads
  // it, and a later level is written over it); only a staged one left by a save cut short goes.
  if (!ok || !questLevel) {
    questlevelfile::discardStagedQuestLevel(url);
  } else {
    ok = questlevelfile::commitQuestLevel(url);
    if (!ok) failedFile_ = questlevelfile::levelPath(url);
  }
  if (!tellFailure) return ok;
  // The profiles are saved after every pass of the main loop: a folder that cannot be written
  // is shown once, not on every pass.
  if (!ok && !saveFailureShown_) {
    saveFailureShown_ = true;
    plat::notify("Couldn't save the profile \"" + name + "\" to " + url, true);
  }
  if (ok) saveFailureShown_ = false;
  return ok;
}

// ---------------------------------------------------------------- reading

void _loadProfileStandard(const TVCMFile& file, TProfile& p, const std::string& path) {
  p.name = file.getString("Profile::name");
  p.url = path;
  p.levelId = truncTally(file.getFloat("profile::levelID"));
  // Bonus counters are spent one at a time and never below 0; a damaged file
  // must not hand out a negative count that the table then treats as "some".
  p.CReshuffle = std::max(0, readInt(file, "Profile::shuffle"));
  p.CRestore = std::max(0, readInt(file, "Profile::restore"));
  p.CUndo = std::max(0, readInt(file, "Profile::undo"));
  p.CRetry = std::max(0, readInt(file, "Profile::retry"));
  p.punktyMeczu = truncTally(file.getFloat("Profile::punktyMeczu"));
  TTableSequence table;
  table.seqCombo = truncTally(file.getFloat("Profile::seqCombo"));
  table.dPass = file.getFloat("Profile::dPass");
  table.pass = table.dPass;
  int cardId = readInt(file, "profile::sequenceCard");
  table.sequenceCard = cardId ? getCardDataByID(cardId) : nullptr;
  if (cardId && !table.sequenceCard)
    reportProblem("profile " + path + ": no card " + std::to_string(cardId) + " for its sequence");
  writeTableSequence(table, table.sequenceCard != nullptr);
}

bool _loadProfileLevel(const TVCMFile& file, TProfile& p, const std::string& path,
                       std::string* readError) {
  p.questLevel = nullptr;
  // A campaign that has ended writes the flag 0; a level file left beside it is stale, stays, and
  // is not read.
  if (readInt(file, "Profile::questLevel") == 0) return true;
  if (readInt(file, "Profile::worldCup") == 0) return true;
  // A disk that fails a read once is read again before the level is taken for lost.
  for (int read = 1; read <= kLevelReads; ++read) {
    // A profile held back from its first read (a run that writes nothing) settles nothing.
    const std::string levelPath = questlevelfile::resolveQuestLevel(
        path, file.getString("Profile::questLevelSum"), !p.savingHeldBack);
    // Each time read once: the level is made of the very bytes that were found whole (a second
    // read that failed would give an empty level, saved over the player's at the next save).
    const auto level = levelPath.empty() ? nullptr : loadUserFile(levelPath);
    if (level && readableLevel(*level)) {
      // The level file keeps no card back: the resumed level shows the one it draws as it is read.
      p.questLevel = levelFromFile(*level);
      return true;
    }
  }
  reportProblem("profile " + path + ": its quest level file cannot be read");
  // A level the disk cannot read is not a damaged one: nothing of the player's is written over
  // it in this run, and a later start reads it again.
  for (const std::string& level :
       {questlevelfile::levelPath(path), questlevelfile::levelPath(path) + ".new"})
    if (const std::string why = readFails(level); !why.empty()) {
      p.holdSavesBack(level);
      if (readError) *readError = why;
      break;
    }
  return false;
}

void _loadProfileWildCards(const TVCMFile& file, TProfile& p) {
  p.specCards.clear();
  // Cards restored without a quest level take the first back.
  int back = p.questLevel ? std::clamp(p.questLevel->reversN, 0, 2) : 0;
  for (int n : listedItems(file, "profile::wildCards::i", "profile::wildCards::c", true)) {
    const std::string k = "profile::wildCards::c" + std::to_string(n);
    int id = readInt(file, k + "::id");
    auto cd = getCardDataByID(id);
    if (!cd) {
      reportProblem("profile " + p.url + ": no card " + std::to_string(id) + " for wild card " +
                    std::to_string(n));
      continue;
    }
    auto card = std::make_shared<TCard>();
    card->cd = cd;
    card->level = p.questLevel;
    card->numer = n;
    card->revers = TCard::reversImg[back];
    card->spec = 1;
    card->dim = createSimpleDim(readInt(file, k + "::pos", 0), readInt(file, k + "::pos", 1));
    card->scK = file.getFloat(k + "::scK");
    card->rot = file.getFloat(k + "::rot");
    card->ca = 1;
    card->sx = 1;
    card->sy = 1;
    card->side = 1;
    p.specCards.push_back(card);
  }
}

namespace {
// The level of its match the campaign stands at. A knockout match that ended level goes to a
// shoot-out after the tournament step has moved one past the match's last level: a game left
// during the shoot-out is saved there, and goes on from the match's end.
int standingLevel(const TProfile& p) {
  const int last = static_cast<int>(p.mecz->levels.size());
  return p.levelId == last + 1 ? last : p.levelId;
}

// A campaign that can be resumed needs its current match, with the level being played.
bool campaignResolves(const TProfile& p) {
  if (!p.team) return false;
  if (!p.questLevel) return true;  // an ended campaign keeps its tables without a current match
  if (!p.mecz || !p.mecz->getLevel(standingLevel(p))) return false;
  return p.worldCup->faza != 0 || p.meczLM != nullptr;
}
}  // namespace

namespace {
// The level the profile was playing, built again from the match's own level file as at the
// level's start; the held wild cards take their backs from it. False when the stored match does
// not name that level.
bool restartLostLevel(TProfile& p) {
  if (!p.team || !p.mecz || !p.mecz->getLevel(p.levelId)) return false;
  p.questLevel = p.levelAtStart();
  const int back = std::clamp(p.questLevel->reversN, 0, 2);
  for (auto& card : p.specCards) {
    card->level = p.questLevel;
    card->revers = TCard::reversImg[back];
  }
  return true;
}
}  // namespace

namespace {
// Copies the player's saved files aside as they are, before the next save writes over them, and
// says where they are, for the player's message. A file that can be neither copied nor moved aside
// holds back every save of the player: it is never written over.
std::string keepAsDamaged(TProfile& p) {
  // Saves held back already (a level the disk could not read, or a run that writes nothing):
  // nothing is written over the files, and nothing needs keeping aside. A later start reads them
  // again.
  if (p.savingHeldBack)
    return "Its files are left as they are: nothing of " + p.name +
           "'s game is saved in this run. ";
  const auto kept = keepaside::copyAside(p.url, "damaged");
  std::string text;
  if (!kept.copies.empty())
    text += "Its files are kept as they were, as " + keepaside::describe(kept) +
            " in the player's folder. ";
  if (!kept.ok) {
    p.holdSavesBack(plat::extractDir(p.url) + "/" + kept.stuck.front());
    text += keepaside::describeStuck(kept) + ": this game cannot be saved " +
            keepaside::untilDealtWith(kept) + ". ";
  }
  return text;
}

// The next save writes the profile without its campaign.
void keepUnresolvedCampaign(TProfile& p) {
  tellPlayer("The saved tournament of \"" + p.name + "\" could not be read back. " +
             keepAsDamaged(p) + p.name + " plays on without a tournament.");
}

// The next save writes the level again from its match's file. A level file that is not there,
// or is no file, holds nothing to keep. `readError`: why the level's file could not be read at
// all (the disk, or a file the game may not read).
void keepLostLevel(TProfile& p, const std::string& readError) {
  if (p.savingHeldBack) {
    tellPlayer("The saved level of \"" + p.name + "\" could not be read" +
               (readError.empty() ? std::string(".") : " (" + readError + ").") +
               " The level starts again from its beginning for now, and nothing of " + p.name +
               "'s saved game is written over in this run; the next start reads it again.");
    return;
  }
  const bool there = plat::fileType(questlevelfile::levelPath(p.url)) == plat::FileType::File;
  tellPlayer("The saved level of \"" + p.name + "\" could not be read. " +
             (there ? keepAsDamaged(p) : std::string()) +
             "The level starts again from its beginning; the tournament goes on.");
}
}  // namespace

namespace {
bool numberIs(const TVCMFile& file, const std::string& key, int value) {
  const auto entry = profileEntry(file, key);
  return entry && entry->_type == _VCM_number && readInt(file, "Profile::" + key) == value;
}

// The game writes a tournament's groups only under the flag 1, and the level flag with every
// campaign, 0 without a level's checksum: a file that holds a tournament its flags do not name (a
// flag lost, or not a number) is a damaged campaign, not a profile without one.
bool flagsDisownTheTournament(const TVCMFile& file) {
  if (!file.getGroup({"profile", "worldCup", ""})) return false;
  if (!numberIs(file, "worldCup", 1)) return true;
  if (numberIs(file, "questLevel", 1)) return false;
  return !numberIs(file, "questLevel", 0) || profileEntry(file, "questLevelSum") != nullptr;
}

void dropCampaign(TProfile& p) {
  reportProblem("profile " + p.url + ": its tournament does not resolve and is dropped");
  keepUnresolvedCampaign(p);
  p.worldCup = nullptr;
  p.mecz = nullptr;
  p.meczLM = nullptr;
  p.team = nullptr;
  p.meczID = 0;
  p.levelId = 0;
  p.punktyMeczu = 0;
  p.questLevel = nullptr;
}
}  // namespace

namespace {
// The match savePlayersMatch names, when it is the player's match of `meczID`; null when the file
// names none (a file written before the place was kept) or another match of the player's (a file
// that names the deepest match holding the player, as the refills of the jump across the bracket
// leave it, while the player plays on from `meczID`'s): the match is then found by its id.
std::shared_ptr<TMecz> storedPlayersMatch(const TVCMFile& file, const TProfile& p) {
  const auto group = file.getGroup({"profile", "worldCup", "cup", "playersMatch"});
  if (!group || !group->getEntry("playersMatch") || p.worldCup->faza != 1) return nullptr;
  const int L = readInt(file, kPlayersMatch, 0);
  const int k = readInt(file, kPlayersMatch, 1);
  const auto& levels = p.worldCup->poziomy;
  std::shared_ptr<TMecz> m;
  if (L >= 1 && L <= static_cast<int>(levels.size()) && levels[L - 1] && k >= 1 &&
      k <= static_cast<int>(levels[L - 1]->mecze.size()))
    m = levels[L - 1]->mecze[k - 1];
  if (m && m->fake == 0 && p.team && (m->sideA == p.team || m->sideB == p.team))
    return m->id == p.meczID ? m : nullptr;
  reportProblem("profile " + p.url + ": the player's match " + std::to_string(L) + "/" +
                std::to_string(k) + " is none of the player's; it is found by its id");
  return nullptr;
}
}  // namespace

void _loadProfileWorldCup(const TVCMFile& file, TProfile& p, bool levelLost,
                          const std::string& levelReadError) {
  if (flagsDisownTheTournament(file)) {
    dropCampaign(p);
    return;
  }
  if (readInt(file, "Profile::worldCup") == 0) return;
  p.worldCup = std::make_shared<TWorldCup>();
  int problems = p.worldCup->loadWC(file, p);
  int teamId = readInt(file, "profile::team");
  p.team = getTeamById(teamId);
  p.meczID = readInt(file, "Profile::meczID");
  p.meczLM = levelManager.getMecz(p.meczID);
  p.mecz = p.worldCup->getPlayerMecz2(p.meczID, p);
  if (auto stored = problems == 0 ? storedPlayersMatch(file, p) : nullptr) p.mecz = stored;
  if (p.mecz) p.mecz->punkty = p.punktyMeczu;
  if (!p.team) reportProblem("profile " + p.url + ": no team " + std::to_string(teamId));
  // A lost level is a lost level, not a campaign that has ended.
  if (problems == 0 && levelLost && !restartLostLevel(p)) problems = 1;
  if (problems == 0 && campaignResolves(p)) {
    if (levelLost) keepLostLevel(p, levelReadError);
    return;
  }
  dropCampaign(p);
}

void _loadProfileTutorial(const TVCMFile& file, TProfile& p) {
  p.lekcjeTutoriala.clear();
  for (int n : listedItems(file, "Profile::tutorial::i", "Profile::tutorial::tip", false)) {
    std::string id = file.getString("Profile::tutorial::tip" + std::to_string(n));
    if (!id.empty()) p.lekcjeTutoriala.push_back(id);
  }
  // Only this player's shown tips are taken out; tips another profile took out earlier in the run
  // stay out until a new tournament. Every stored id stays in the profile, found or not.
  p.applyShownTips();
}

namespace {
// The kicks already taken of the shoot-out the campaign stands in: only a knockout match one past
// its last level is in its shoot-out, and kicks read anywhere else would start the next one. A
// count past the values written takes the values there are.
void loadShootOutKicks(const TVCMFile& file, TProfile& p) {
  p.shootOutKicks.clear();
  if (!p.worldCup || p.worldCup->faza != 1 || !p.mecz || !p.questLevel) return;
  if (p.levelId != static_cast<int>(p.mecz->levels.size()) + 1) return;
  const int count = readListCount(file, "Profile::shootOut::i", kListLimit);
  for (int n = 0; n < count; ++n) {
    if (file.getString("Profile::shootOut::kicks", n).empty()) break;
    p.shootOutKicks.push_back(readInt(file, "Profile::shootOut::kicks", n) != 0 ? 1 : 0);
  }
}
}  // namespace

TProfilePtr loadProfile(const TProfileData& entry, std::string* readError,
                        const std::string& heldBackBy) {
  if (readError) readError->clear();
  const std::string path = entry.url;
  if (path.empty() || plat::fileType(path) != plat::FileType::File) return nullptr;
  auto file = loadUserFile(path);
  if (readError) *readError = file->readError();
  // Nothing is read, and so nothing beside the file is touched, unless the file holds this
  // entry's player.
  if (!holdsAProfile(*file) ||
      getProfileIdByName(file->getString("Profile::name")) != entry.getMyID())
    return nullptr;
  auto p = std::make_shared<TProfile>();
  if (!heldBackBy.empty()) p->holdSavesBack(heldBackBy);
  _loadProfileStandard(*file, *p, path);
  std::string levelReadError;
  const bool levelRead = _loadProfileLevel(*file, *p, path, &levelReadError);
  _loadProfileWildCards(*file, *p);
  _loadProfileWorldCup(*file, *p, !levelRead, levelReadError);
  loadShootOutKicks(*file, *p);
  _loadProfileTutorial(*file, *p);
  return p;
}
