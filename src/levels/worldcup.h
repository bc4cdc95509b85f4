#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TTeam;
class TMecz;
class TGrupa;
class TPoziom;
class TVCMFile;
struct TQuestState;

using TeamList = std::vector<std::shared_ptr<TTeam>>;
using MeczList = std::vector<std::shared_ptr<TMecz>>;

// The campaign's tournament: eight groups of four, then four knockout levels. The player's
// campaign position lives in the profile (TQuestState); the step advances it.
class TWorldCup {
 public:
  int faza = 0;    // 0 group phase, 1 knockout phase
  MeczList mecze;  // working list of match templates at the draw
  TeamList teams;  // the pool of the draw
  std::array<std::shared_ptr<TGrupa>, 8> grupa;
  std::shared_ptr<TGrupa> grupaGracza;
  int poziom = 0;  // knockout level being played, 1..4; 0 before the knockout phase
  std::vector<std::shared_ptr<TPoziom>> poziomy;
  std::shared_ptr<TMecz> meczGracza;  // the player's match of the knockout level filled last

  // --- creation
  int getProfileGroupI() const;
  int sortujGrupy();
  int stworzGrupy();
  int stworzPoziom1();
  int stworzPoziom2();
  int stworzPoziom3();
  int stworzPoziom4();
  int stworzPoziomy();

  // --- lookups
  MeczList createMetchesList() const;
  int liczbaMeczyGrupowych() const;
  std::shared_ptr<TMecz> getMecz(int id) const;
  std::shared_ptr<TMecz> getPlayerMecz(int id) const;
  std::shared_ptr<TMecz> getPlayerMecz2(int id, const TQuestState& profile) const;
  std::shared_ptr<TPoziom> getPoziom(int n) const;
  // Nothing in the game calls it; it stays as one of the class's named operations.
  std::shared_ptr<TMecz> getMeczFromPoziom(int level, int n) const;

  // --- the step after every finished level; returns the next state
  std::string nextMecz(TQuestState& profile);
  std::string nextMeczFazaGrupowa(TQuestState& profile);
  std::string nextMeczFazaPucharowa(TQuestState& profile);
  std::string startFazaPucharowa(TQuestState& profile);
  std::string createFazaPucharowa(TQuestState& profile);
  std::string pucharMeczWygrany(TQuestState& profile);
  std::string pucharRemis(TQuestState& profile);
  std::string pucharCalyWygrany(TQuestState& profile);
  std::string pucharLose(TQuestState& profile);
  // The end of a tournament lost in the groups: the message, then "LOSE-THE-WHOLE-GAME".
  std::string odpadlWGrupie();
  // Developer jump: decides every group fixture and fills the whole bracket at once; the player
  // plays on from its first knockout match.
  int goToPucharowa();

  // --- computer matches
  int updateMeczData(TMecz& mecz);
  int updatemeczeFikcyjne(const TQuestState& profile);
  int updatemeczeFikcyjneInnychGrup(int n);
  // Decides every simulated fixture of every group that is still open.
  int rozstrzygnijPozostaleMecze();
  int wylosujMecze();

  // --- knockout bracket
  TeamList getDruzynyWyszlyZGrupy2(const TGrupa& group) const;
  // Nothing in the game calls it; it stays as one of the class's named operations.
  TeamList getDruzynyWyszlyZGrupy(const TGrupa& group) const;
  std::shared_ptr<TTeam> getZwyciezca1Grupy(int i) const;
  std::shared_ptr<TTeam> getZwyciezca2Grupy(int i) const;
  int graczWyszedlZgrupy() const;
  bool wyszedlZgrupy(const std::shared_ptr<TTeam>& team) const;
  // Who has no place in the knockout bracket: in the knockout phase, a player's team that is not
  // one of the two that left its group. Lost in the groups, or left out by the jump across the
  // bracket with the team third or fourth of its group: either way the tournament holds no
  // knockout match of the player's, the player's matches stay its group fixtures, and the step
  // ends the tournament as one lost in the groups. The step, the jump, the lookups of the
  // player's match and the profile reader all ask this.
  bool pozaDrabinka(const std::shared_ptr<TTeam>& team) const;
  std::shared_ptr<TTeam> getZwyciezcaPoziomu(int level, int n) const;
  int updatePoziom1();
  int updatePoziom2();
  int updatePoziom3();
  int updatePoziom4();
  int updateMeczeFazyPucharowej();
  int printPoziom(int n) const;

  // --- the profile file. loadWC returns 0 when the stored tournament resolves (every id names a
  // team or template, the phase, group and level numbers are in range); otherwise it has printed
  // what is wrong and returns 1, and the caller drops the tournament.
  int save(TVCMFile& file) const;
  int loadWC(const TVCMFile& file, TQuestState& profile);
  int _saveStandard(TVCMFile& file) const;
  int _saveGroups(TVCMFile& file) const;
  int _saveLevels(TVCMFile& file) const;
  int _loadStandard(const TVCMFile& file);
  int _loadGroups(const TVCMFile& file);
  int _loadPoziomy(const TVCMFile& file);
  int _loadProfileData(const TVCMFile&, TQuestState&) { return 0; }

 private:
  // The matches of the player's kind of a phase (0 or 1; createMetchesList's for the tournament's
  // own), and those a player's team plays: see pozaDrabinka.
  MeczList matchesOfPhase(int phase) const;
  MeczList matchesOfTeam(const std::shared_ptr<TTeam>& team) const;
  int fillLaterLevel(int L);
  std::shared_ptr<TPoziom> makeLevel(int id, int count, int templateId);
};

// A new tournament for the current quest's team: the draw of the eight groups and four knockout
// levels without teams. Null, after a "Napotkano problem : " line, when the teams catalogue cannot
// fill the groups.
std::shared_ptr<TWorldCup> createNewWorldCup();
std::shared_ptr<TGrupa> createWcGroup(int n, int playerGroup, TeamList& pool, MeczList& templates);
std::shared_ptr<TTeam> getRandomTeam(TeamList& list);
template <class T>
std::vector<std::shared_ptr<T>> skopiujListe(const std::vector<std::shared_ptr<T>>& list) {
  std::vector<std::shared_ptr<T>> out;
  for (const auto& item : list)
    if (item) out.push_back(item);
  return out;
}
TeamList skopiujListeCup(const TeamList& list);
// A simulated group fixture: 0..4 goal duels between the two sides.
int roztrzygnijMecz(TMecz& mecz);

// The penalty shoot-out after a knockout match that ended level: shootout::WIN or
// shootout::LOSE. The start-up connects the draw screen's; without one the match is
// reported and lost.
namespace shootout {
inline constexpr char WIN[] = "WIN";
inline constexpr char LOSE[] = "LOSE";
}  // namespace shootout
using ShootOut = std::function<std::string()>;
void setShootOut(ShootOut shootOut);
bool shootOutConnected();
std::string runShootOut();

// The tournament's debug traces go to standard output; a runner may silence them.
void setWorldCupTrace(bool on);
void worldCupTrace(const std::string& line);
