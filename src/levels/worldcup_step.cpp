// The tournament step: what follows every finished level of the player's campaign.
#include <string>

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
  if (faza == 0) return nextMeczFazaGrupowa(profile);
  if (faza == 1) return nextMeczFazaPucharowa(profile);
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
  if (graczWyszedlZgrupy()) return createFazaPucharowa(profile);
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
  profile.mecz = getPlayerMecz(profile.meczID);
  if (!profile.mecz) return "";  // only a damaged tournament has no match to go on with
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
  if (auto quest = currentQuest()) createFazaPucharowa(*quest);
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
  return 0;
}
