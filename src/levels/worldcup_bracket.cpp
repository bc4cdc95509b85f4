// The knockout bracket: who leaves a group and how each knockout level is filled.
#include <string>

#include "levels/grupa.h"
#include "levels/levelmanager.h"
#include "levels/mecz.h"
#include "levels/poziom.h"
#include "levels/queststate.h"
#include "levels/team.h"
#include "levels/worldcup.h"

TeamList TWorldCup::getDruzynyWyszlyZGrupy2(const TGrupa& group) const {
  // Points alone decide; on equal points the team earlier in the group's order goes through.
  TeamList candidates;
  for (const auto& t : group.team)
    if (t) candidates.push_back(t);
  TeamList result;
  for (int round = 0; round < 2 && !candidates.empty(); ++round) {
    int best = -1;
    auto pick = candidates.end();
    for (auto it = candidates.begin(); it != candidates.end(); ++it) {
      if ((*it)->punkty > static_cast<float>(best)) {
        pick = it;
        best = static_cast<int>((*it)->punkty);
      }
    }
    if (pick == candidates.end()) break;
    result.push_back(*pick);
    candidates.erase(pick);
  }
  return result;
}

TeamList TWorldCup::getDruzynyWyszlyZGrupy(const TGrupa& group) const {
  return getDruzynyWyszlyZGrupy2(group);
}

std::shared_ptr<TTeam> TWorldCup::getZwyciezca1Grupy(int i) const {
  if (i < 0 || i >= 8 || !grupa[i]) return nullptr;
  auto list = getDruzynyWyszlyZGrupy2(*grupa[i]);
  return list.size() > 0 ? list[0] : nullptr;
}

std::shared_ptr<TTeam> TWorldCup::getZwyciezca2Grupy(int i) const {
  if (i < 0 || i >= 8 || !grupa[i]) return nullptr;
  auto list = getDruzynyWyszlyZGrupy2(*grupa[i]);
  return list.size() > 1 ? list[1] : nullptr;
}

int TWorldCup::graczWyszedlZgrupy() const { return wyszedlZgrupy(currentPlayerTeam()) ? 1 : 0; }

bool TWorldCup::wyszedlZgrupy(const std::shared_ptr<TTeam>& team) const {
  if (!grupaGracza || !team) return false;
  for (const auto& t : getDruzynyWyszlyZGrupy2(*grupaGracza))
    if (t == team) return true;
  return false;
}

bool TWorldCup::pozaDrabinka(const std::shared_ptr<TTeam>& team) const {
  // The bracket's first level is filled from the group tables by the same rule, and nothing
  // changes the tables once the knockout phase has begun: this holds as the bracket was filled,
  // also for a tournament read back.
  return faza == 1 && !wyszedlZgrupy(team);
}

std::shared_ptr<TTeam> TWorldCup::getZwyciezcaPoziomu(int level, int n) const {
  auto p = getPoziom(level);
  if (!p || n < 1 || n > static_cast<int>(p->mecze.size())) return nullptr;
  const auto& m = p->mecze[n - 1];
  return m->wynik1 > m->wynik2 ? m->sideA : m->sideB;
}

namespace {
// The player's match of a knockout level is the match template itself; a catalogue without that
// template leaves the level's own match in its place.
std::shared_ptr<TMecz> playerMatch(int templateId, const std::shared_ptr<TMecz>& own) {
  auto templ = levelManager.getMecz(templateId);
  return templ ? templ : own;
}
}  // namespace

int TWorldCup::updatePoziom1() {
  auto level = getPoziom(1);
  if (!level) return 0;
  auto player = currentPlayerTeam();
  MeczList list;
  int i = 1;
  for (auto m : level->mecze) {
    m->sideA = getZwyciezca1Grupy(i - 1);
    m->sideB = getZwyciezca2Grupy(i - 1);
    if (player && m->sideB == player) m->swapSides();
    if (player && (m->sideA == player || m->sideB == player)) {
      auto own = playerMatch(4, m);
      own->fake = 0;
      own->sideA = m->sideA;
      own->sideB = m->sideB;
      meczGracza = own;
      m = own;
    }
    list.push_back(m);
    ++i;
  }
  level->mecze = list;
  return 0;
}

int TWorldCup::fillLaterLevel(int L) {
  auto level = getPoziom(L);
  if (!level) return 0;
  if (L == 2) worldCupTrace("---------------------------------");
  auto player = currentPlayerTeam();
  MeczList list;
  int k = 1;
  for (auto m : level->mecze) {
    m->sideA = getZwyciezcaPoziomu(L - 1, 2 * k - 1);
    m->sideB = getZwyciezcaPoziomu(L - 1, 2 * k);
    if (player && m->sideB == player) m->swapSides();
    if (player && (m->sideA == player || m->sideB == player)) {
      auto own = playerMatch(L + 3, m);
      own->fake = 0;
      own->sideA = m->sideA;
      own->sideB = m->sideB;
      meczGracza = own;
      m = own;
    }
    if (L == 2)
      worldCupTrace("SIDE A :" + (m->sideA ? m->sideA->name : std::string()) +
                    "  SIDE B :" + (m->sideB ? m->sideB->name : std::string()));
    list.push_back(m);
    ++k;
  }
  level->mecze = list;
  if (auto quest = currentQuest()) quest->mecz = meczGracza;
  return 0;
}

int TWorldCup::updatePoziom2() { return fillLaterLevel(2); }
int TWorldCup::updatePoziom3() { return fillLaterLevel(3); }
int TWorldCup::updatePoziom4() { return fillLaterLevel(4); }

int TWorldCup::updateMeczeFazyPucharowej() {
  if (poziom < 1 || poziom > 4) return 0;
  // The same template objects serve every tournament of a run: each knockout match of the
  // player starts at 0:0.
  if (auto templ = levelManager.getMecz(poziom + 3)) {
    templ->wynik1 = 0;
    templ->wynik2 = 0;
    templ->roztrzygniety = 0;
    templ->punkty = 0;
    templ->allScore = 0;
  }
  switch (poziom) {
    case 1:
      return updatePoziom1();
    case 2:
      return updatePoziom2();
    case 3:
      return updatePoziom3();
    default:
      return updatePoziom4();
  }
}

int TWorldCup::printPoziom(int n) const {
  auto level = getPoziom(n);
  if (!level) return 0;
  for (const auto& m : level->mecze)
    worldCupTrace("MECZ : " + (m->sideA ? m->sideA->name : std::string()) + " vs " +
                  (m->sideB ? m->sideB->name : std::string()));
  return 0;
}
