#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gui/gui.h"
#include "platform/image.h"
#include "shellbase/ekran.h"

// One place of the carousel: a game's picture and web address with the
// place's rest scale, alpha and x. An empty place has no picture.
class TGameCom {
 public:
  ~TGameCom() = default;
  int update() { return 0; }

  int id = 0;
  plat::ImagePtr img;
  float x = 0;
  float w = 0;
  float s = 0;
  float a = 0;
  std::string url;
};

using TGameComPtr = std::shared_ptr<TGameCom>;

// The more-games carousel: the pictures of the games listed in
// "data/MORE_GAMES.dat" in a row that scrolls one game at a time. The game in
// the centre place is shown full size on the left; the following ones trail
// off to the right, each smaller; a click on the centre picture opens its web
// address. The row holds n + 2 empty places on the left and 2 on the right,
// so the scroll stops at the first and the last game. `p` is the scroll under
// way (-1 to 1), `dP` its target. Escape or "exit" fades out; the loop always
// answers the main menu.
class TMoreGames : public TEkran {
 public:
  TMoreGames();

  void setup() override;
  void createTabs();
  void _drawBack();
  // The scroll offsets added to place i's rest scale, alpha and x.
  float getS(int i) const;
  float getA(int i) const;
  float getAX(int i) const;
  void _drawGames();
  void _drawGui() override;
  void _drawFade() override;
  void draw() override;
  void moveAllLeft();
  void moveAllRight();
  void check();
  void _updateGames();
  void _updateGui() override;
  void _updateFade() override;
  void update() override;
  void prepare();
  std::string mainLoop();
  // One frame of the loop; false once the player has left.
  bool frame();
  // The carousel's keys and buttons after each frame, with its end test;
  // false once the player has left.
  bool _controls();
  void _prev();
  void _next();
  // The automatic player leaves at once.
  void autoPlay(TAutoInput& input) override;

  plat::ImagePtr back;
  std::vector<TGameComPtr> games;
  int ind = 0;
  float dP = 0;
  TGameComPtr over;
  int _yy = 340;
  std::array<plat::ImagePtr, 2> readImg;

  // At most this many games are read from the file.
  static constexpr int kMaxGames = 64;

 private:
  bool hasPicture(int i) const;
  float easing() const;
};

extern TMoreGames moreGames;
