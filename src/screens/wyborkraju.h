#pragma once

#include <vector>

#include "levels/team.h"
#include "platform/image.h"
#include "platform/imagefont.h"
#include "shellbase/ekran.h"

// Team choice for a new tournament: the teams of `teamsList` as a grid of
// flags over the main menu, in two pages of 32. A click on a flag picks it;
// "exit" confirms once a team is picked; "next" turns the page with a
// cross-fade. Escape ends the program.
class TWyborKraju : public TEkran {
 public:
  static constexpr int kColumns = 6;
  static constexpr int kPerPage = 32;

  void setup() override;
  void draw() override;
  void update() override;
  void _drawBack();
  void _drawPanel();
  void _drawOldList();
  void _drawTeam();
  void _drawTeamInfo();
  void _updateTeams();
  void createTeamsList();
  void prepare();
  // The picked team, taken out of `teamsList`.
  TTeamPtr mainLoop();
  void nextSite();
  // Picks a flag (the seed says which), then confirms.
  void autoPlay(TAutoInput& input) override;

  // The centre of the k-th cell of a page.
  static int cellX(int k) { return 380 + 55 * (k % kColumns); }
  static int cellY(int k) { return 280 + 40 * (k / kColumns); }

  plat::ImagePtr back;
  plat::ImagePtr obwodka;
  TTeamPtr pickedTeam;
  TTeamPtr overT;
  float oldA = 0.0f;
  float newA = 0.0f;
  std::vector<TTeamPtr> listaDruzyn;
  std::vector<TTeamPtr> oldList;
  plat::ImageFontPtr font;
  std::string txtPick;
  int startI = 0;
};

extern TWyborKraju wyborKraju;
