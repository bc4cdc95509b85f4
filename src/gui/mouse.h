#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/dim.h"
#include "platform/image.h"

// A drawn mouse cursor: a single image or an animated strip whose hot spot
// (the image handle) lies on the pointer.
class TCursor {
 public:
  ~TCursor() = default;

  // Draws the current frame at (x, y) in white, scale 1, alpha 1; those stay set.
  void draw(int x, int y);
  // Advances the animation when its frame is due; 1 when the frame changed.
  int update();

  std::string _id;
  plat::ImagePtr _img;
  int _time = 0;       // clock value at which the next frame is due
  int _timeDelta = 0;  // milliseconds per frame; 0 = no animation
  int _frame = 0;
  int _maxFrames = 0;  // index of the last frame
  int _hx = 0;
  int _hy = 0;
};

using TCursorPtr = std::shared_ptr<TCursor>;

// The game's one view of the pointer. `update` runs exactly once per frame
// (it consumes the platform's press counts), before anything reads the fields.
class TMouse {
 public:
  TMouse();
  ~TMouse();
  TMouse(const TMouse&) = delete;
  TMouse& operator=(const TMouse&) = delete;

  // Milliseconds since the current left hold began.
  int getHoldedTime();
  int update();
  int draw();
  int show();
  int hide();
  // Both bounds inclusive; position first, then width and height.
  int inRect(int x, int y, int w, int h);
  // Nothing in the game calls it; it stays as one of the class's named operations.
  int inDim(const TDim& d);
  int loadCursor(const std::string& id, const std::string& path, int hx, int hy, int frames,
                 int ms);
  int loadCursor(const std::string& id, const plat::ImagePtr& image, int hx, int hy, int frames,
                 int ms);
  // The last loaded cursor with this id (ignoring case) becomes current.
  // Nothing in the game calls it; it stays as one of the class's named operations.
  int setCursor(const std::string& id);
  // Forgets every press and hold that began before now.
  int clear();

  std::vector<TCursorPtr> listaKursorow;
  int x = 0;
  int y = 0;
  int px = 0;
  int py = 0;
  int vx = 0;
  int vy = 0;
  int leftPressed = 0;
  int rightPressed = 0;
  int leftHolded = 0;
  int rightHolded = 0;
  int middleHit = 0;
  int middleHold = 0;
  int _v = 1;
  TCursorPtr cur;
  plat::ImagePtr point;
  int _leftHolded = 0;
  int _leftHoldedTime = 0;

  static TMouse* _m;  // the instance made last

 private:
  int addCursor(const TCursorPtr& c);
};

// The one mouse of the game.
extern TMouse mouse;

// The mouse the widgets read (the same object as `mouse`).
TMouse& _mysz();
