#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/renderer.h"

namespace plat::render {

// Most of a frame is drawn as it was the frame before: the table's
// background, its darkening, the cards lying still and the texts come first
// or stay put, the few things that move come among them. The memo compares
// each frame's calls, from the clear of the whole screen on, with the
// previous frame's; the calls the two frames share from the start are not
// drawn again: a copy of the screen as they left it takes their place, and a
// frame that repeats the last one to its end costs nothing but the
// comparison. Every pixel is what drawing the calls would give.
//
// A call is skipped only while the screen is not looked at: anything the
// memo does not know and every read of the screen (`flush`) first bring the
// screen up to date. While the screen still holds the whole previous frame,
// the calls after the first that differs are kept until then as well: the
// two frames are lined up by the calls they share at the start and at the
// end, and when the calls between those touch only a small part of the
// screen (sparkles and pulsing lights under a menu, one card lifted), every
// call of the frame is drawn again there alone. The renderer gives a row the
// same pixels whatever the clip above and below it, and a drawing placed on
// whole pixels the same whatever the clip at its sides; an area is widened
// to take in the whole rows of every other drawing over it. So the area
// comes out as a full drawing gives it, and the rest is the previous
// frame's.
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

  // One of the renderer's plain shapes with everything its pixels depend on.
  struct Shape {
    enum class Kind : uint8_t { Quad, Oval, Line, Plot, Fill };
    Kind kind = Kind::Quad;
    // Quad, Oval: the size (x1, y1) placed by toScreen; Line: its ends in
    // framebuffer pixels; Plot: the pixel (x0, y0); Fill: unused.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool lastPixel = false;  // Line
    uint32_t argb = 0;       // Fill: the colour the clip is cleared to
    Affine toScreen;
    Paint paint;
    Clip clip;
  };

  // Clears the whole of `target`, which starts a new frame.
  void clearAll(Pixmap& target, uint32_t argb);
  // drawTexture, or nothing when the previous frame drew the same here.
  void texture(Pixmap& target, TextureCall call);
  // The shape, or nothing when the previous frame drew the same here.
  void shape(Pixmap& target, const Shape& shape);
  // The screen up to date, for reading it.
  void flush(Pixmap& target);
  // The screen up to date, for drawing something the memo does not follow;
  // the rest of the frame is drawn as it comes.
  void barrier(Pixmap& target);
  // A rectangle of the target, [x0, x1) x [y0, y1).
  struct Area {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };

  // Forgets everything (the display opened, closed or changed size).
  void reset();
  // False while every call is drawn at once (outside a frame, or after
  // something the memo cannot follow): callers may then draw directly.
  bool following() const { return mode_ != Mode::Off && mode_ != Mode::Stopped; }
  // Counts the changes to the target the memo made or allowed (a barrier
  // counts as one): while it stands still, the target holds the same pixels.
  uint64_t generation() const { return generation_; }
  // True when the target at generation `since` and now differ only inside
  // `areas` (a frame drawn again in its changed areas alone, right after
  // that generation): a window then compares and sends those alone.
  bool changedSince(uint64_t since, std::vector<Area>& areas) const;

 private:
  enum class Kind : uint8_t { Clear, Texture, Shape };
  struct Call {
    Kind kind = Kind::Clear;
    uint32_t argb = 0;  // Clear: the colour
    uint64_t stamp = 0;
    bool wide = false;
    TextureCall draw;
    Shape shape;
    bool operator==(const Call& o) const;
  };
  // Skipping: the calls so far are the previous frame's, none drawn yet;
  // Deferring: they part from it, kept undrawn (the target still holds the
  // whole previous frame); Matching: drawn, still the previous frame's;
  // Recording: drawn as they come.
  enum class Mode { Off, Skipping, Deferring, Matching, Recording, Stopped };
  struct CallArea {
    Area area;
    bool exact = false;  // drawn the same when cut at the sides
  };
  static constexpr size_t kNone = static_cast<size_t>(-1);

  void step(Pixmap& target, Call&& call);
  size_t skippable() const;
  void materialize(Pixmap& target);
  void drawUpTo(Pixmap& target, size_t end);
  void resolve(Pixmap& target);
  bool changedAreas(const Pixmap& target, size_t parting, std::vector<Area>& areas);
  void redrawAreas(Pixmap& target, const std::vector<Area>& areas, size_t parting);
  const std::vector<uint32_t>* savedScreenBefore(size_t parting, size_t pixels,
                                                 size_t& length) const;
  void dropSavedScreensPast(size_t length);
  void snapshot(const Pixmap& target, size_t length);
  void settle(const Pixmap& target, bool drawnOut);
  void endFrame(const Pixmap& target);
  // The call, drawn only `within` the area when one is given.
  void run(Pixmap& target, const Call& call, const Area* within = nullptr);
  bool holdsPrevious() const;
  static Area areaOf(const Call& call, int width, int height);
  static bool sameWhenCut(const Call& call);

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
  // The target itself holds the screen after the first held_ calls of
  // previous_ (all of them), kNone when it holds anything else: a frame that
  // repeats the last one needs no copy at all.
  size_t held_ = kNone;
  bool diverged_ = false;            // current_ is no longer the start of previous_
  size_t parting_ = 0;               // Deferring: the first call of current_ that differs
  std::vector<CallArea> callAreas_;  // what each call drawn again can touch
  // The target went from generation changedFrom_ to changedTo_ by drawing
  // in changed_ alone.
  std::vector<Area> changed_;
  uint64_t changedFrom_ = 0;
  uint64_t changedTo_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace plat::render
