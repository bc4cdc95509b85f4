#pragma once

#include <memory>
#include <string>
#include <vector>

#include "datafile/txtfile.h"
#include "fonts/bmfont.h"
#include "minigames/carddrawstates.h"
#include "platform/image.h"
#include "platform/imagefont.h"
#include "shellbase/ekran.h"

// One card of an event table.
class TEventCard {
 public:
  int id = 0;
  std::string name;
  std::string opis;
  plat::ImagePtr img;  // mid-handled
};
using TEventCardPtr = std::shared_ptr<TEventCard>;

// The modal card draw over a screen, shared by the event panel and the
// opponent's-attack panel: a pitch board drops in with a damped bounce, the
// shuffled cards of its table show one after another until "stop" picks one,
// the picked card grows, slides left beside its title and description, and
// "ok" sends the board up and away.
class TCardDrawPanel : public TEkran {
 public:
  // `table` and `texts` name the event table and its text lines.
  TCardDrawPanel(std::string table, std::string texts, int step);

  void setup() override;
  void draw() override;
  void update() override;
  void autoPlay(TAutoInput& input) override;

  virtual void _drawBack();
  void _drawPanel();
  void _drawPickedScale();
  // Draws `text` with `font` in lines no wider than `width`, from (x, y) down,
  // and returns the height drawn; a word wider than that stands on a line of
  // its own (after an empty one when it comes first). The panels draw their
  // texts with their TrueType fonts; this and the two bitmap fonts loaded for
  // it are kept ready, though no screen draws with them.
  float _drawWrappedText(const std::string& text, float x, float y, float width, TBMFont& font);
  void _drawPickedMove();
  void _drawPicked();
  void _drawCards();
  virtual void _updateBack();
  void _updateJump();
  void _updateRandom();
  void _updatePicked();
  void _updateState();
  void _updateGUI();
  void cutJump();
  void _prepareStart();
  void _prepareCards();
  virtual void _preparePick();
  void _prepareGui();
  virtual void prepare();
  virtual void stopEvent();
  void useEvent();
  void goExit();

  // Whether a card of the pool takes part in this draw.
  virtual bool _eligible(const TEventCard&) const { return true; }
  // The panel's own sounds ("window-show", "card-random", "window-hide").
  virtual void _sound(const std::string&) {}
  // Whether the black veil is drawn over the screen behind.
  virtual bool _darkens() const { return true; }

  std::vector<TEventCardPtr> listaEventow;
  std::vector<TEventCardPtr> events;
  plat::ImageFontPtr fontTitle;
  plat::ImageFontPtr fontOpis;
  std::shared_ptr<TBMFont> titleFont;  // centred
  std::shared_ptr<TBMFont> opisFont;
  plat::ImagePtr img;
  float jump = 0;
  float jumpH = 0;
  float jSpeed = 0;
  DrawState state = DrawState::None;
  int showCard = 0;
  float ps = 0;
  float dps = 0;
  TEventCardPtr pickedEvent;
  int ind = 0;
  float gAlpha = 0;
  int time = 0;
  int stepTime = 0;
  float jumpPer = 0;
  float dJumpPer = 0;

 protected:
  std::string tablePath_;
  std::string textPath_;
  int step_;
};
