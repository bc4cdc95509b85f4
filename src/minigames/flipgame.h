#pragma once

#include <memory>
#include <string>
#include <vector>

#include "minigames/flipcard.h"
#include "platform/imagefont.h"
#include "shellbase/ekran.h"

// What the two card-picking mini-games share (find the ball, free kick): ten
// face-down flip cards in two rows of five over the event panel's picture, a
// number of picks, a pop-up with the outcome, a fade-out. Each game deals its
// own faces, says when it is won and reports its own result.
class TFlipCardGame : public TEkran {
 public:
  using TCardGrid = std::vector<std::vector<std::shared_ptr<TFlipCard>>>;

  void draw() override;
  void update() override;
  void autoPlay(TAutoInput& input) override;
  void _drawCards();
  void _drawBack();
  void _drawInfo();
  void _updateCards();
  // Opens the loss pop-up once the picks are spent and every card has settled.
  void _updateGame();
  // The score burst: red and yellow sparks all round (x, y); it changes no score.
  void givePoints(int x, int y);
  void clickCard(TFlipCard& card);
  virtual void _prepareSettings();
  void _preparePole();
  void _prepareBall();
  virtual void _prepareRandomPoints() = 0;
  void prepare();
  // Plays one game to its end: 1 when it was won, else 0.
  int mainLoop();
  virtual void win();
  virtual void lose();

  // The cards in row order.
  std::vector<TFlipCard*> cards() const;
  // Face image number `t`; none for a number the game has no face for.
  plat::ImagePtr face(int t) const;
  // What the game makes of a card that has just landed face up, by its face
  // `t`; the card lies face up for good afterwards.
  virtual void cardLanded(TFlipCard& card) = 0;

  TCardGrid pole;
  int rows = 0;
  int cols = 0;
  int posX = 0;
  int posY = 0;
  int fW = 0;
  int fH = 0;
  TFlipCard* over = nullptr;
  int liczba = 0;
  int foundBall = 0;
  plat::ImageFontPtr font;
  plat::ImageFontPtr font2;
  std::string txtWin;
  std::string txtLose;
  std::string txtLiczba;
  std::string txtInfo;
  // The faces the game deals (0 the fail card, 1 the ball, then its own),
  // loaded by its setup, and the back every card shows face down.
  std::vector<plat::ImagePtr> img;
  plat::ImagePtr rev;

 protected:
  // Reads the game's four lines (win, lose, picks label, instruction) and its fonts.
  void setupTexts(const std::string& path);
  // Loads the faces `files` of the folder `dir` into `img`, mid-handled.
  void setupFaces(const std::string& dir, const std::vector<std::string>& files);
  // The cards that do not hide the ball, in row order.
  std::vector<TFlipCard*> cardsBesideTheBall() const;
  // One card of `rest` drawn at random and taken out of it; `rest` is not empty.
  static TFlipCard* drawCard(std::vector<TFlipCard*>& rest);
  virtual int picks() const = 0;
  // Ball and players, whatever the game asks for, all turned.
  virtual bool succeeded() const = 0;
  // The cards the automatic player turns: the ones the game wants, or, when
  // told to lose, only the others.
  virtual bool wanted(const TFlipCard& card) const = 0;
};
