#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/renderer.h"

namespace plat::render {

// Most of a frame is drawn as it was the frame before: the table's
// background, its darkening and the cards lying still come first, the few
// things that move come after them. The memo compares each frame's calls,
// from the clear of the whole screen on, with the previous frame's; the calls
// the two frames share from the start are not drawn again: a copy of the
// screen as they left it takes their place. Every pixel is what drawing them
// would give.
//
// A call is skipped only while the screen is not looked at: the first call
// that differs, anything the memo does not know (rectangles, text, lines) and
// every read of the screen (`flush`) first bring the screen up to date.
class DrawMemo {
 public:
  // One drawTexture call with everything its pixels depend on.
  struct TextureCall {
    std::shared_ptr<const Image::Cache> tex;  // kept while the call may be drawn later
    double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    Affine toScreen;
    Paint paint;
    Clip clip;
    bool filtered = false;
  };

  // Clears the whole of `target`, which starts a new frame.
  void clearAll(Pixmap& target, uint32_t argb);
  // drawTexture, or nothing when the previous frame drew the same here.
  void texture(Pixmap& target, TextureCall call);
  // The screen up to date, for reading it.
  void flush(Pixmap& target);
  // The screen up to date, for drawing something the memo does not follow;
  // the rest of the frame is drawn as it comes.
  void barrier(Pixmap& target);
  // Forgets everything (the display opened, closed or changed size).
  void reset();
  // False while every call is drawn at once (outside a frame, or after
  // something the memo cannot follow): callers may then draw directly.
  bool following() const { return mode_ != Mode::Off && mode_ != Mode::Stopped; }

 private:
  struct Call {
    bool clear = false;
    uint32_t argb = 0;  // clear: the colour
    uint64_t stamp = 0;
    bool wide = false;
    TextureCall draw;
    bool operator==(const Call& o) const;
  };
  enum class Mode { Off, Skipping, Matching, Recording, Stopped };

  void step(Pixmap& target, Call call);
  void materialize(Pixmap& target);
  void snapshot(const Pixmap& target, size_t length);
  void settle(const Pixmap& target);
  void endFrame(const Pixmap& target);
  static void run(Pixmap& target, const Call& call);

  Mode mode_ = Mode::Off;
  std::vector<Call> previous_;  // the last frame that went its own way
  std::vector<Call> current_;
  std::vector<uint32_t> snap_;  // the screen after the first snapLength_ calls of previous_
  size_t snapLength_ = 0;
  // An earlier saved screen, after the first earlyLength_ (< snapLength_)
  // calls of previous_, 0 when there is none: frames often part at two
  // places by turns (a card lifted, the deck turning), and the earlier one
  // then starts from here instead of drawing the whole start again.
  std::vector<uint32_t> early_;
  size_t earlyLength_ = 0;
  bool diverged_ = false;  // current_ is no longer the start of previous_
};

}  // namespace plat::render
