/*
 * Shows the tournament's tables and lets the player browse them. The cup comes from the current
 * profile through tournament, null without a profile, and its faza picks the view: 0 draws the
 * group tabs, standings and fixtures, 1 the knockout bracket. grupa is the group on show; prepare
 * sets it to the player's own and a click on a tab changes it. mainLoop handles the controls until
 * goExit sets fade and dFade to 1. The drawing helpers pass colour, opacity and font on through
 * the platform's shared draw state, so their order matters.
 */
#include "screens/tabele.h"

#include <cmath>

#include "datafile/txtfile.h"
#include "effects/bonusbow.h"
#include "effects/particle.h"
#include "gui/mouse.h"
#include "levels/grupa.h"
#include "levels/mecz.h"
#include "levels/poziom.h"
#include "levels/team.h"
#include "levels/worldcup.h"
#include "platform/drawstate.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/textrec.h"
#include "profiles/profilemanager.h"
#include "shellbase/autoinput.h"
#include "shellbase/states.h"
#include "shellbase/systemtick.h"
#include "sound/globalsnd.h"
#include "tutorial/tutorialobj.h"

TTabele tabele;

namespace {

// The group panel, as the box its standings, headers and fixtures stay inside.
plat::textrec::DeclaredBox groupPanel(const plat::ImagePtr& back) {
  return {"the group panel", 79, 92, static_cast<float>(plat::imageWidth(back)),
          static_cast<float>(plat::imageHeight(back))};
}

void text(const plat::ImageFontPtr& font, const std::string& s, int x, int y) {
  plat::setImageFont(font);
  plat::drawText(s, static_cast<float>(x), static_cast<float>(y));
}

void centred(const plat::ImageFontPtr& font, const std::string& s, int cx, int y) {
  plat::setImageFont(font);
  plat::drawText(s, static_cast<float>(cx - plat::textWidth(s) / 2), static_cast<float>(y));
}

void rightAligned(const plat::ImageFontPtr& font, const std::string& s, int right, int y) {
  plat::setImageFont(font);
  plat::drawText(s, static_cast<float>(right - plat::textWidth(s)), static_cast<float>(y));
}

void black() { plat::setColor(0, 0, 0); }
void grey() { plat::setColor(100, 100, 100); }
void red() { plat::setColor(200, 0, 0); }
void white() { plat::setColor(255, 255, 255); }

// Identity or an equal id will do, so two objects standing for one team still match; a missing
// team matches nothing.
bool sameTeam(const std::shared_ptr<TTeam>& a, const std::shared_ptr<TTeam>& b) {
  return a && b && (a == b || a->id == b->id);
}

}  // namespace

TTabele::TTabele() { id = states::TABELE; }

std::shared_ptr<TWorldCup> TTabele::tournament() {
  return profileManager.profile ? profileManager.profile->worldCup : nullptr;
}

void TTabele::setup() {
  const auto file = loadTxtFile("txt/tabele.txt");
  std::string* lines[] = {&txtData,       &txtGodzina,     &txtMiasto,        &txtDruzyna,
                          &txtWynik,      &txtGrupa,       &txtMecze,         &txtWin,
                          &txtRemis,      &txtLose,        &txtBramki,        &txtPunkty,
                          &txtMeczeGrupy, &txtFazaGrupowa, &txtFazaPucharowa, &txtGroupTitle};
  // The order of the pointers is the numbering of the text file: the first takes text 1, the last
  // text 16, so a new entry in the middle shifts those after it.
  for (int i = 0; i < 16; ++i) *lines[i] = readTxtData(file, i + 1);
  const int tabLines[] = {4, 7, 8, 9, 10, 11, 12};
  for (int i = 0; i < 7; ++i) txtGroupTab[i] = readTxtData(file, tabLines[i]);
  const int dataLines[] = {1, 3, 4, 5, 4};
  for (int i = 0; i < 5; ++i) txtGroupTabData[i] = readTxtData(file, dataLines[i]);
  // odx[0] is the left edge of the team names; odx[1] to odx[6] are the centres of the number
  // columns. The standings use these seven.
  odx = {200, 400, 500, 580, 670, 760, 850, 0, 0, 0};
  odx2 = {0, 100, 180, 300, 420, 0, 0, 0, 0, 0};
  gfx = plat::loadImage("gfx/gui/tabele/back.jpg");
  tab_picked = plat::loadImage("gfx/gui/tabele/tab_picked.png");
  tab_normal = plat::loadImage("gfx/gui/tabele/tab_normal.png");
  tab_back = plat::loadImage("gfx/gui/tabele/tab_back.png");
  tab_wc = plat::loadImage("gfx/gui/tabele/tab_wc.png");
  Gui = loadGui("gfx/gui/tabele/tabele.gui");
  font = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 24, true);
  font2 = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 20, true);
  opisFont = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 26, true);
  // One font file, named in lower case like the others, so it is found
  // where file names tell case apart.
  opisTabFont = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 30, true);
}

void TTabele::prepare() {
  _exit = 0;
  wynik = "PLAY";
  dFade = 0;
  fade = 0;
  const auto cup = tournament();
  grupa = cup ? cup->grupaGracza : nullptr;
  globalSnd.playMyMusic("tabs");
  // Sorting here settles the order of the rows for the visit: _drawGroup takes the teams as they
  // stand.
  if (cup) cup->sortujGrupy();
}

std::string TTabele::mainLoop() {
  runLoop([this] { prepare(); },
          [this] {
            _controlGUI();
            _controlKEYBOARD();
            if (fade == 1 && dFade == 1) _exit = 1;
            return !_exit;
          });
  return wynik;
}

// fade only jumps on this screen, from 0 in prepare to 1 in goExit, so there is no _updateFade
// step.
void TTabele::update() {
  _updateSystem();
  _updateGui();
  _updatePhase();
  _updateEmitters(nullptr);
  _updateParticles(nullptr);
  _updateTutorial(this);
}

void TTabele::_updatePhase() {
  const auto cup = tournament();
  if (cup && cup->faza == 0) _updateGrupowa();
}

std::array<TTabele::Rect, 8> TTabele::tabHitRects() const {
  std::array<Rect, 8> rects{};
  const auto cup = tournament();
  // x grows by each picture's own width plus 6: with tabs 100 wide the boxes start at 79, 185 and
  // 291. A missing group keeps its slot, so index i stays the index into cup->grupa.
  int x = 79;
  for (size_t i = 0; i < rects.size(); ++i) {
    const bool shown = cup && cup->grupa[i] && cup->grupa[i] == grupa;
    const auto& image = shown ? tab_picked : tab_normal;
    const int w = plat::imageWidth(image);
    const int h = plat::imageHeight(image);
    rects[i] = Rect{x, shown ? 47 : 60, w, h};
    x += w + 6;
  }
  return rects;
}

void TTabele::_updateGrupowa() {
  // Cleared each frame, so leaving the tabs drops the hover. A slot without a group gives null, so
  // a click there changes nothing.
  overGrupa = nullptr;
  const auto cup = tournament();
  if (!cup) return;
  const auto rects = tabHitRects();
  for (size_t i = 0; i < rects.size(); ++i)
    if (mouse.inRect(rects[i].x, rects[i].y, rects[i].w, rects[i].h)) overGrupa = cup->grupa[i];
  if (overGrupa && mouse.leftPressed) grupa = overGrupa;
}

void TTabele::draw() {
  _drawBack();
  _drawPhase();
  _drawGui();
  _drawParticles(nullptr);
  _drawTutorial(this);
  _drawFade();
  _drawGlobalDebugInfo();
}

void TTabele::_drawBack() {
  white();
  plat::setAlpha(1);
  plat::setScale(1, 1);
  plat::setRotation(0);
  plat::setBlend(plat::Blend::Alpha);
  if (gfx) plat::drawImage(gfx, 0, 0);
}

void TTabele::_drawPhase() {
  const auto cup = tournament();
  if (!cup) return;
  if (cup->faza == 0) _drawGrupowa();
  if (cup->faza == 1) _drawPucharowa();
}

void TTabele::_drawTitle(const std::string& title) {
  // Shadow, outline, then face: half-strength black 3 pixels right and down, solid black one pixel
  // to either side along the diagonal, white on top. The outline copies are painted twice, which
  // strengthens any soft letter edges.
  black();
  plat::setAlpha(0.5f);
  centred(opisTabFont, title, 515, 13);
  plat::setAlpha(1);
  for (int i = 0; i < 2; ++i) centred(opisTabFont, title, 511, 9);
  for (int i = 0; i < 2; ++i) centred(opisTabFont, title, 513, 11);
  white();
  centred(opisTabFont, title, 512, 10);
  plat::setAlpha(0.8f);
}

void TTabele::_drawGrupowa() {
  plat::setScale(1, 1);
  plat::setAlpha(0.8f);
  _drawTitle(txtFazaGrupowa);
  plat::setAlpha(0.8f);
  _draw_GRUPOWA_Tabs();
  _draw_GRUPOWA_Back();
  _draw_GRUPOWA_Opis();
}

void TTabele::_draw_GRUPOWA_Tabs() {
  const auto cup = tournament();
  int x = 83;
  for (const auto& group : cup->grupa) {
    if (!group) continue;
    const bool shown = group == grupa;
    const auto& image = shown ? tab_picked : tab_normal;
    white();
    plat::setAlpha(0.8f);
    if (image) plat::drawImage(image, static_cast<float>(x), 56);
    const std::string label = txtGroupTitle + group->nazwa;
    const plat::textrec::DeclaredBox tab("a group's tab", static_cast<float>(x), 56,
                                         static_cast<float>(plat::imageWidth(image)),
                                         static_cast<float>(plat::imageHeight(image)));
    plat::setImageFont(font);
    // The label is centred on the tab: at x 83, with a tab 100 wide and a label 40 wide, it starts
    // at 113. The font is set above because the width is measured in it.
    const int tx = x + plat::imageWidth(image) / 2 - plat::textWidth(label) / 2;
    black();
    plat::setAlpha(0.3f);
    text(font, label, tx + 1, 72);
    plat::setAlpha(1);
    if (group == cup->grupaGracza)
      red();
    else if (shown)
      black();
    else
      grey();
    text(font, label, tx, 71);
    x += plat::imageWidth(image) + 5;
  }
  white();
}

void TTabele::_draw_GRUPOWA_Back() {
  plat::setAlpha(0.8f);
  if (tab_back) plat::drawImage(tab_back, 79, 92);
  // A named local lives to the end of the function, so the box is still there while _drawGroup
  // writes its text. The 0.8 opacity also carries over to the standings rows.
  const auto panel = groupPanel(tab_back);
  if (grupa) _drawGroup(grupa);
}

// The cells must keep the order of the headers in _draw_GRUPOWA_Opis, since both are placed
// through odx by index. Points are rounded to the nearest whole number: 4.6 reads as 5.
std::array<std::string, 7> TTabele::standingsCells(const TTeam& team) {
  return {team.name,
          std::to_string(team.mecze),
          std::to_string(team.remisy),
          std::to_string(team.zwyciestwa),
          std::to_string(team.porazki),
          std::to_string(team.bramki1) + ":" + std::to_string(team.bramki2),
          std::to_string(std::lround(team.punkty))};
}

std::string TTabele::fixtureScore(const TMecz& match) {
  // The numbers appear only once the match is settled; until then it shows dashes, whatever wynik1
  // and wynik2 hold.
  if (!match.roztrzygniety) return "-:-";
  return std::to_string(match.wynik1) + ":" + std::to_string(match.wynik2);
}

void TTabele::_drawGroup(const std::shared_ptr<TGrupa>& group) {
  const auto player = profileManager.profile ? profileManager.profile->team : nullptr;
  for (int i = 0; i < static_cast<int>(group->team.size()); ++i) {
    const auto& team = group->team[i];
    // i still counts a missing team, so its row stays blank and the others keep their places.
    if (!team) continue;
    const auto cells = standingsCells(*team);
    if (sameTeam(team, player))
      red();
    else
      black();
    const int y = grY + 35 + 33 * i;
    text(font2, cells[0], odx[0], y);
    for (int c = 1; c < 7; ++c) centred(font2, cells[c], odx[c], y);
    white();
    if (team->flag)
      plat::drawImage(team->flag, static_cast<float>(grX - 30),
                      static_cast<float>(grY + 43 + 33 * i));
  }
  _drawGroupMetches(group);
}

void TTabele::_draw_GRUPOWA_Opis() {
  // Draws stand before wins, in the headers as in the rows.
  const std::string* headers[] = {&txtDruzyna, &txtMecze,  &txtRemis, &txtWin,
                                  &txtLose,    &txtBramki, &txtPunkty};
  const auto panel = groupPanel(tab_back);
  black();
  plat::setAlpha(0.3f);
  for (int c = 0; c < 7; ++c) centred(opisTabFont, *headers[c], odx[c] + 1, 126);
  plat::setAlpha(1);
  for (int c = 0; c < 7; ++c) centred(opisTabFont, *headers[c], odx[c], 125);
}

void TTabele::_drawGroupMetches(const std::shared_ptr<TGrupa>& group) {
  black();
  plat::setAlpha(0.3f);
  centred(opisTabFont, txtMeczeGrupy, 513, 321);
  plat::setAlpha(1);
  centred(opisTabFont, txtMeczeGrupy, 512, 320);
  const auto current = profileManager.profile ? profileManager.profile->mecz : nullptr;
  int k = 0;
  for (const auto& m : group->mecze) {
    // k moves on before the test for a missing match, so the rows stay at 360, 394, 428 and so on.
    const int y = 360 + 34 * k++;
    if (!m) continue;
    if (m == current)
      red();
    else
      grey();
    // The names grow away from the score: the first ends at 480 and the second starts at 540,
    // whatever their lengths.
    if (m->sideA) rightAligned(font2, m->sideA->name, 480, y);
    centred(font2, fixtureScore(*m), 512, y);
    if (m->sideB) text(font2, m->sideB->name, 540, y);
  }
}

void TTabele::_drawFlag(const std::shared_ptr<TTeam>& team, int x, int y) {
  // In its own colours; the name's colour stays for the next name.
  const plat::DrawState plain;
  if (team && team->flag)
    plat::drawImage(team->flag, static_cast<float>(x - 25), static_cast<float>(y + 10));
}

void TTabele::drawBracketLevel(int level, const BracketRound& round) {
  const auto cup = tournament();
  const auto poziom = cup ? cup->getPoziom(level) : nullptr;
  if (!poziom) return;
  // Red is the tournament's own note of the player's match, set as a knockout
  // level is filled and by the jump to the knockout. The profile file does not keep it: a
  // tournament read back shows no red until it fills its next level, which it does before the
  // bracket is shown again (a resumed game goes back to the card table).
  const auto playersMatch = [&](const std::shared_ptr<TMecz>& m) {
    return cup->meczGracza && m == cup->meczGracza;
  };
  // The plates of the bracket picture are wide enough for every team's name
  // in `font`: the layout check finds one that is not.
  const int left = round.x - bracketlayout::kPlateLeft;
  // When the two names sit closer than kSharedBelow, they lie on one plate: the box then starts at
  // the first name and reaches offsetB further down. Otherwise each name has a box of its own.
  const bool shared = round.offsetB < bracketlayout::kSharedBelow;
  int k = 0;
  for (const auto& m : poziom->mecze) {
    const int y = round.firstY + round.step * k++;
    if (!m) continue;
    const auto side = [&](const std::shared_ptr<TTeam>& team, int ty, bool shadow) {
      if (!team) return;
      const int top = shared ? y - 1 : ty - 1;
      const int h = shared ? round.offsetB + bracketlayout::kPlateH : bracketlayout::kPlateH;
      const plat::textrec::DeclaredBox plate(
          "the bracket's plate", static_cast<float>(left), static_cast<float>(top),
          static_cast<float>(round.plateWidth), static_cast<float>(h));
      const int dx = shadow ? 1 : 0;
      text(font, team->name, round.x + dx, ty + dx);
    };
    // Both shadows go down before either name, so no shadow of this match falls on top of its
    // names.
    black();
    plat::setAlpha(0.5f);
    side(m->sideA, y, true);
    side(m->sideB, y + round.offsetB, true);
    plat::setAlpha(1);
    if (playersMatch(m))
      red();
    else
      grey();
    side(m->sideA, y, false);
    _drawFlag(m->sideA, round.x, y);
    side(m->sideB, y + round.offsetB, false);
    _drawFlag(m->sideB, round.x, y + round.offsetB);
  }
  white();
}

void TTabele::_drawPucharowa() {
  plat::setScale(1, 1);
  white();
  plat::setRotation(0);
  _drawTitle(txtFazaPucharowa);
  plat::setAlpha(1);
  plat::setBlend(plat::Blend::Alpha);
  if (tab_wc) plat::drawImage(tab_wc, bracketlayout::kX, bracketlayout::kY);
  const int shown = tournament()->poziom;
  // The level is both the number of rounds to draw and, less one, the index into kBracketRounds: 3
  // draws entries 0, 1 and 2. Outside 1 to 4 just the title and the bracket picture show.
  if (shown < 1 || shown > 4) return;
  for (int level = 1; level <= shown; ++level)
    drawBracketLevel(level, kBracketRounds[static_cast<size_t>(level - 1)]);
}

void TTabele::_controlGUI() {
  if (Gui && Gui->clickedItem("PLAY")) goExit();
}

void TTabele::_controlKEYBOARD() {
  if (plat::keyHit(plat::key::Escape) > 0) goExit();
  // The jump to the final needs no marker file: it works in either phase, at
  // every press.
  if (plat::keyHit(plat::key::A + ('N' - 'A')) > 0) goPucharowa();
}

void TTabele::goPucharowa() {
  if (const auto& profile = profileManager.profile) profile->goToPucharowa();
}

void TTabele::goExit() {
  // The tip that is showing goes with the screen.
  tutorialObj.hideAll();
  // The controls run before the loop's end test, so setting both values ends the screen in the
  // same step, and the answer below replaces the PLAY put in by prepare.
  fade = 1;
  dFade = 1;
  wynik = states::MAIN_GAME;
}

void TTabele::autoPlay(TAutoInput& input) {
  // Both ways lead to goExit, so Escape still leaves the screen when the button can't be clicked.
  if (!input.clickWidget(*this, "PLAY")) input.key(plat::key::Escape);
}
