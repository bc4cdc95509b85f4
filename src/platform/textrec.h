#pragma once

#include <string>
#include <vector>

// A record of the texts drawn on the screen, for checks that every text a
// player reads stays on the screen and inside the plate or widget it belongs
// to. Off unless a tool turns it on; drawing is unchanged either way.
namespace plat::textrec {

// A rectangle in the 1024x768 virtual space.
struct Box {
  float x = 0, y = 0, w = 0, h = 0;
  float right() const { return x + w; }
  float bottom() const { return y + h; }
};

struct DrawnText {
  std::string text;
  Box ink;                  // the bounds of the text's drawn pixels, after rotation and scale
  int r = 0, g = 0, b = 0;  // its colour
  std::string owner;        // who declared the box the text must stay in; empty when none
  Box within;               // that declared box
};

void enable(bool on);
bool enabled();
// The texts drawn on the screen since the frame before was presented, and
// those of the last presented frame (taken over at every flip).
const std::vector<DrawnText>& drawing();
const std::vector<DrawnText>& presented();
void clear();

// While one lives, texts drawn are checked against its box (the innermost one
// when they nest). A widget or panel declares the box its texts belong in.
class DeclaredBox {
 public:
  // Costs nothing while the recorder is off: the game draws these every frame.
  DeclaredBox(const char* owner, float x, float y, float w, float h);
  ~DeclaredBox();
  DeclaredBox(const DeclaredBox&) = delete;
  DeclaredBox& operator=(const DeclaredBox&) = delete;

 private:
  bool declared_ = false;
};

// For the graphics layer: one drawn text and the frame's end.
void record(const std::string& text, const Box& ink, int r, int g, int b);
void framePresented();

}  // namespace plat::textrec
