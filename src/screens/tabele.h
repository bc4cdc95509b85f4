#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/image.h"
#include "platform/imagefont.h"
#include "screens/bracketlayout.h"
#include "shellbase/ekran.h"

class TGrupa;
class TMecz;
class TTeam;
class TWorldCup;

// Where the tournament stands before the player's next match: in the group
// phase one group at a time behind eight tabs (standings and fixtures), in
// the knockout phase the bracket up to the current level. "PLAY" or Escape
// lead to the card table ("MAIN-GAME").
class TTabele : public TEkran {
 public:
  TTabele();
  void setup() override;
  void draw() override;
  void update() override;
  void _drawBack();
  void _draw_GRUPOWA_Tabs();
  void _draw_GRUPOWA_Back();
  void _draw_GRUPOWA_Opis();
  void _drawTitle(const std::string& text);
  void _drawFlag(const std::shared_ptr<TTeam>& team, int x, int y);
  void _drawGrupowa();
  void _drawGroup(const std::shared_ptr<TGrupa>& group);
  void _drawGroupMetches(const std::shared_ptr<TGrupa>& group);
  void _drawPucharowa();
  void _drawPhase();
  void _updateGrupowa();
  void _updatePhase();
  void prepare();
  // Always "MAIN-GAME".
  std::string mainLoop();
  void _controlGUI();
  void _controlKEYBOARD();
  void goPucharowa();
  void goExit();
  // Plays on (the "PLAY" button, Escape without one).
  void autoPlay(TAutoInput& input) override;

  // A team's standings row: name, played, draws, wins, losses, goals,
  // points (a whole number).
  static std::array<std::string, 7> standingsCells(const TTeam& team);
  // "a:b" once the fixture is decided, else "-:-".
  static std::string fixtureScore(const TMecz& match);
  // The click rectangle of a group's tab: the shown tab stands higher. The
  // rectangles run from x 79, each the tab's width + 6 after the one before.
  struct Rect {
    int x, y, w, h;
  };
  std::array<Rect, 8> tabHitRects() const;
  // The tournament shown (the current profile's), or null.
  static std::shared_ptr<TWorldCup> tournament();

  plat::ImagePtr gfx, tab_picked, tab_normal, tab_back, tab_wc;
  plat::ImageFontPtr font, font2, opisFont, opisTabFont;
  std::shared_ptr<TGrupa> grupa;
  int grX = 200;
  int grY = 130;
  int grX2 = 170;
  int gry2 = 325;
  std::array<int, 10> odx{200, 400, 500, 580, 670, 760, 850, 0, 0, 0};
  std::array<int, 10> odx2{0, 100, 180, 300, 420, 0, 0, 0, 0, 0};
  std::shared_ptr<TGrupa> overGrupa;
  std::string txtData, txtGodzina, txtMiasto, txtDruzyna, txtWynik, txtGrupa, txtMecze, txtWin,
      txtRemis, txtLose, txtBramki, txtPunkty, txtMeczeGrupy, txtFazaGrupowa, txtFazaPucharowa,
      txtGroupTitle;
  std::array<std::string, 10> txtGroupTab;
  std::array<std::string, 10> txtGroupTabData;

  // One round of the bracket (screens/bracketlayout.h, shared with the
  // bracket picture).
  using BracketRound = bracketlayout::Round;
  static constexpr const auto& kBracketRounds = bracketlayout::kRounds;

 private:
  void drawBracketLevel(int level, const BracketRound& round);
};

extern TTabele tabele;
