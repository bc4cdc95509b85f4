#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/dim.h"
#include "platform/image.h"
#include "platform/imagefont.h"
#include "tutorial/arrow.h"

class TEkran;

// One tip of the context tutorial: a panel with a title, a word-wrapped text and the prompt line,
// shown over its host screen. It carries a small program from the tip file: conditions that must
// all hold before it starts, a queue of actions that show it, hide it, wait and point arrows, and
// erase conditions that make it leave. Every line is a token array of blank-separated words,
// compared upper-cased.
class TTutorialTip {
 public:
  using Tokens = std::vector<std::string>;

  ~TTutorialTip() = default;

  // ---- the action queue
  void resetAction();
  void getNextAction();
  void createArrow(const Tokens& action);
  // ---- the erase rule
  int checkEraseCond_Mouse(const Tokens& line);
  int checkEraseCond(const Tokens& line);
  void _updateErase();
  void _updateActions();
  void _updateAlpha();
  void _updateArrows();
  // One frame of the active tip, on whichever host calls the hook.
  void update(TEkran& host);
  void _drawBack();
  void _drawTxt();
  void _drawArrows();
  void _drawClick();
  // Nothing while the tip is invisible, its arrows included.
  void draw();
  void compileConditions(const std::vector<std::string>& lines);
  void compileActions(const std::vector<std::string>& lines);
  void compileEraseConditions(const std::vector<std::string>& lines);
  int checkCondition(const Tokens& line, const TEkran& host);
  // 1 when every condition holds (a tip without conditions holds at once).
  int check(const TEkran& host);
  void reset();
  // Asks the tip to leave: it and its arrows fade out, and no "SHOW-ME" brings it back.
  void hide();
  // The layout of the title and text block around `dim`, once the background, the font, the text
  // and the position are known.
  void countDims();

  std::string id;
  TDim dim;
  std::vector<Tokens> conditions;
  std::vector<Tokens> actions;  // taken from the front, never put back
  std::vector<Tokens> eraseConds;
  std::vector<TArrowPtr> arrows;
  std::string screen;
  std::string title;
  std::string txt;
  plat::ImagePtr img;  // read from the file, never drawn
  plat::ImageFontPtr font;
  plat::ImagePtr back;
  float a = 0;
  float dA = 0;
  int time = 0;  // deadline of the running "WAIT", on the millisecond clock
  int erase = 0;
  int tx = 0, ty = 0, tw = 0;
  int titleX = 0, titleY = 0;
  Tokens actAction;  // empty when no action is current

  static plat::ImageFontPtr titleFont;
  static std::string txtClick;  // the prompt under every tip
};

using TTutorialTipPtr = std::shared_ptr<TTutorialTip>;

// A line as the tip's words: cut at every single blank (two blanks give an empty word, an empty
// line no words).
TTutorialTip::Tokens tutorialTokens(const std::string& line);
// A word as a number: the integer of its leading digits after an optional sign, 0 without digits.
int tutorialInt(const std::string& word);
