// Computer matches: every match the player does not play is decided at random.
#include <string>

#include "levels/grupa.h"
#include "levels/mecz.h"
#include "levels/poziom.h"
#include "levels/queststate.h"
#include "levels/team.h"
#include "levels/worldcup.h"
#include "platform/system.h"

namespace {
// Two sides whose sums can never differ (equal goal scores and every draw fixed at the same
// bound) would redraw a duel for ever; after this many redraws the duel ends without a goal.
constexpr int kMaxDuelRedraws = 1000;
}  // namespace

int roztrzygnijMecz(TMecz& mecz) {
  const TTeam& a = *mecz.sideA;
  const TTeam& b = *mecz.sideB;
  const int maxG = TTeam::maxGoalScore;
  int duels = plat::rand(0, 4);
  for (int d = 0; d < duels; ++d) {
    for (int tries = 0; tries <= kMaxDuelRedraws; ++tries) {
      // Integer division on purpose: only a team of strength 100 gets the
      // raised floor; every weaker one draws from 0. The simulated results
      // and the saved tournaments depend on it, so it stays.
      int lowA = (a.procent / 100) * TTeam::minGoalScore;
      int lowB = (b.procent / 100) * TTeam::minGoalScore;
      int rA = plat::rand(lowA, maxG);
      int rB = plat::rand(lowB, maxG);
      int sumA = a.goalScore + plat::rand(rA, maxG);
      int sumB = b.goalScore + plat::rand(rB, maxG);
      if (sumA == sumB) continue;
      if (sumA > sumB)
        mecz.wynik1++;
      else
        mecz.wynik2++;
      break;
    }
  }
  mecz.roztrzygniety = 1;
  return 0;
}

int TWorldCup::updateMeczData(TMecz& mecz) {
  if (!mecz.sideA || !mecz.sideB) return 0;
  TTeam& a = *mecz.sideA;
  TTeam& b = *mecz.sideB;
  const int w1 = mecz.wynik1;
  const int w2 = mecz.wynik2;
  a.bramki1 += w1;
  a.bramki2 += w2;
  b.bramki1 += w2;
  b.bramki2 += w1;
  a.mecze++;
  b.mecze++;
  if (w1 > w2) {
    a.zwyciestwa++;
    b.porazki++;
    a.punkty += 3.0f;
  } else if (w1 < w2) {
    b.zwyciestwa++;
    a.porazki++;
    b.punkty += 3.0f;
  } else {
    a.remisy++;
    b.remisy++;
    a.punkty += 1.0f;
    b.punkty += 1.0f;
  }
  return 0;
}

namespace {
bool open(const TMecz& m) { return m.roztrzygniety == 0 && m.fake == 1 && m.sideA && m.sideB; }
}  // namespace

int TWorldCup::updatemeczeFikcyjne(const TQuestState& profile) {
  if (!grupaGracza) return 1;
  int p = 1;
  for (auto& m : grupaGracza->mecze) {
    if (m == profile.mecz) return p;
    if (open(*m)) {
      roztrzygnijMecz(*m);
      updateMeczData(*m);
    }
    ++p;
  }
  return p;
}

int TWorldCup::updatemeczeFikcyjneInnychGrup(int n) {
  for (auto& group : grupa) {
    if (!group || group == grupaGracza) continue;
    int p = 1;
    for (auto& m : group->mecze) {
      if (p >= n) break;
      if (open(*m)) {
        roztrzygnijMecz(*m);
        updateMeczData(*m);
      }
      ++p;
    }
  }
  return 0;
}

int TWorldCup::rozstrzygnijPozostaleMecze() {
  for (auto& group : grupa)
    if (group)
      for (auto& m : group->mecze)
        if (open(*m)) {
          roztrzygnijMecz(*m);
          updateMeczData(*m);
        }
  return 0;
}

int TWorldCup::wylosujMecze() {
  auto level = getPoziom(poziom);
  if (!level) return 0;
  for (auto& m : level->mecze) {
    if (m->fake != 1 || !m->sideA || !m->sideB) continue;
    m->wynik1 = plat::rand(1, 4);
    m->wynik2 = plat::rand(1, 4);
    if (m->wynik1 > m->wynik2)
      m->sideA->punkty += 3.0f;
    else if (m->wynik2 > m->wynik1)
      m->sideB->punkty += 3.0f;
    else {
      m->sideA->punkty += 1.0f;
      m->sideB->punkty += 1.0f;
    }
  }
  return 0;
}
