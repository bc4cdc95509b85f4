// The tournament step: what follows every finished level of the player's campaign.
#include <string>

#include "datafile/filecount.h"
#include "levels/grupa.h"
#include "levels/levelmanager.h"
#include "levels/mecz.h"
#include "levels/poziom.h"
#include "levels/queststate.h"
#include "levels/team.h"
#include "levels/worldcup.h"
#include "platform/system.h"
#include "shellbase/states.h"

std::string TWorldCup::nextMecz(TQuestState& profile) {
  std::string next;
  if (pozaDrabinka(profile.team))
    // Left out of the bracket by the jump across it: the level played after the jump was the
    // player's last, and the tournament ends as one lost in the groups.
    next = odpadlWGrupie();
  else if (faza == 0)
    next = nextMeczFazaGrupowa(profile);
  else if (faza == 1)
    next = nextMeczFazaPucharowa(profile);
  if (states::endsTheQuest(next) || (!next.empty() && profile.mecz)) return next;
  // A tournament played by the rules always holds the player's next match. One that does not (a
  // damaged bracket, a phase that names none) cannot go on: it is said once and no state is
  // answered, and the caller ends the tournament.
  reportProblem("the tournament holds no match " + std::to_string(profile.meczID) +
                " of the player's (phase " + std::to_string(faza) + ")");
  return "";
}

std::string TWorldCup::nextMeczFazaGrupowa(TQuestState& profile) {
  profile.meczLM = levelManager.getMecz(profile.meczID);
  profile.mecz = getMecz(profile.meczID);
  profile.levelId++;
  int levels = profile.meczLM ? static_cast<int>(profile.meczLM->levels.size()) : 0;
  if (profile.levelId <= levels) return states::MAIN_GAME;

  if (profile.mecz) {
    updateMeczData(*profile.mecz);
    profile.mecz->roztrzygniety = 1;
  }
  profile.meczID++;
  if (profile.meczID > liczbaMeczyGrupowych()) {
    // Every group plays all six fixtures before the qualifiers are taken.
    rozstrzygnijPozostaleMecze();
    return startFazaPucharowa(profile);
  }
  profile.meczLM = levelManager.getMecz(profile.meczID);
  profile.mecz = getMecz(profile.meczID);
  profile.levelId = 1;
  int n = updatemeczeFikcyjne(profile);
  updatemeczeFikcyjneInnychGrup(n);
  return states::TABELE;
}

std::string TWorldCup::startFazaPucharowa(TQuestState& profile) {
  faza = 1;
  if (!pozaDrabinka(profile.team)) return createFazaPucharowa(profile);
  return odpadlWGrupie();
}

std::string TWorldCup::odpadlWGrupie() {
  plat::notify("NIE WYSZEDLES Z GRUPY");
  return states::LOSE_THE_WHOLE_GAME;
}

std::string TWorldCup::createFazaPucharowa(TQuestState& profile) {
  poziom = 1;
  profile.levelId = 0;
  profile.meczID = 4;
  stworzPoziomy();
  updateMeczeFazyPucharowej();
  profile.mecz = getPlayerMecz(4);
  profile.levelId = 1;
  printPoziom(1);
  return states::FAZA_PUCHAROWA_START;
}

std::string TWorldCup::nextMeczFazaPucharowa(TQuestState& profile) {
  // The bracket level being played is the player's match's. The jump across the bracket shows
  // every level (4) while the player is still on the first level's match, and a game saved after
  // the jump may count past it (5 to 7): the step goes on from the player's own level, so the
  // next level is filled from this one's winners, the player among them.
  if (profile.meczID >= 4 && profile.meczID <= 7) poziom = profile.meczID - 3;
  profile.mecz = getPlayerMecz(profile.meczID);
  if (!profile.mecz) return "";
  profile.levelId++;
  if (profile.levelId <= static_cast<int>(profile.mecz->levels.size())) return states::MAIN_GAME;

  int gracz = profile.mecz->wynikGracza();
  int wrog = profile.mecz->wynikWroga();
  if (gracz > wrog) {
    if (profile.meczID + 1 > 7) return pucharCalyWygrany(profile);
    return pucharMeczWygrany(profile);
  }
  if (profile.mecz->wynik1 == profile.mecz->wynik2) return pucharRemis(profile);
  return pucharLose(profile);
}

std::string TWorldCup::pucharRemis(TQuestState& profile) {
  const bool won = runShootOut() == shootout::WIN;
  profile.shootOutKicks.clear();  // decided: the next shoot-out starts at 0:0
  if (!won) return pucharLose(profile);
  auto& m = *profile.mecz;
  if (m.sideA == profile.team)
    m.wynik1++;
  else
    m.wynik2++;
  if (profile.meczID + 1 > 7) return pucharCalyWygrany(profile);
  return pucharMeczWygrany(profile);
}

std::string TWorldCup::pucharMeczWygrany(TQuestState& profile) {
  wylosujMecze();
  profile.meczID++;
  poziom++;
  updateMeczeFazyPucharowej();
  profile.mecz = getPlayerMecz(profile.meczID);
  profile.levelId = 1;
  return states::TABELE;
}

std::string TWorldCup::pucharCalyWygrany(TQuestState&) { return states::WIN_ALL; }

std::string TWorldCup::pucharLose(TQuestState&) { return states::FAZA_PUCHAROWA_LOSE; }

int TWorldCup::goToPucharowa() {
  for (auto& group : grupa)
    if (group)
      for (auto& m : group->mecze) {
        m->wynik1 = 4;
        m->wynik2 = 2;
        m->roztrzygniety = 1;
      }
  faza = 1;
  auto quest = currentQuest();
  // Where the player stands before the jump: a player it leaves out of the bracket stays there,
  // on the group match whose level is dealt.
  const int levelId = quest ? quest->levelId : 0;
  const int meczID = quest ? quest->meczID : 0;
  const auto meczLM = quest ? quest->meczLM : nullptr;
  if (quest) createFazaPucharowa(*quest);
  for (int L = 1; L <= 4; ++L) {
    if (auto level = getPoziom(L))
      for (auto& m : level->mecze) {
        m->wynik1 = 4;
        m->wynik2 = 2;
        m->roztrzygniety = 1;
      }
    switch (L) {
      case 1:
        updatePoziom1();
        break;
      case 2:
        updatePoziom2();
        break;
      case 3:
        updatePoziom3();
        break;
      default:
        updatePoziom4();
        break;
    }
  }
  poziom = 4;
  if (!quest) return 0;
  if (pozaDrabinka(quest->team)) {
    // No knockout match: the level dealt plays for the group match it was dealt for, the last
    // the player plays, and no match of the bracket is the player's.
    quest->levelId = levelId;
    quest->meczID = meczID;
    quest->meczLM = meczLM;
    meczGracza = nullptr;
  }
  // The bracket is shown whole, and the player plays on from its first knockout match: the
  // levels' refills leave the profile, and the tables' red, on the deepest match that holds the
  // player, which the jump has decided.
  quest->mecz = getPlayerMecz(quest->meczID);
  if (quest->mecz && !pozaDrabinka(quest->team)) meczGracza = quest->mecz;
  return 0;
}
