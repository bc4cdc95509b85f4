#include "platform/draw_memo.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace plat::render {

namespace {

// Bit for bit: the same numbers give the same pixels.
bool same(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }
bool same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

bool same(const Affine& a, const Affine& b) {
  return same(a.a, b.a) && same(a.b, b.b) && same(a.c, b.c) && same(a.d, b.d) && same(a.tx, b.tx) &&
         same(a.ty, b.ty);
}

bool same(const Paint& a, const Paint& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && same(a.alpha, b.alpha) && a.blend == b.blend;
}

bool same(const Clip& a, const Clip& b) {
  return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

bool same(const DrawMemo::Shape& a, const DrawMemo::Shape& b) {
  return a.kind == b.kind && same(a.x0, b.x0) && same(a.y0, b.y0) && same(a.x1, b.x1) &&
         same(a.y1, b.y1) && a.lastPixel == b.lastPixel && a.argb == b.argb &&
         same(a.toScreen, b.toScreen) && same(a.paint, b.paint) && same(a.clip, b.clip);
}

void drawShape(Pixmap& target, const DrawMemo::Shape& s) {
  using Kind = DrawMemo::Shape::Kind;
  switch (s.kind) {
    case Kind::Quad:
      fillQuad(target, s.clip, s.x1, s.y1, s.toScreen, s.paint);
      break;
    case Kind::Oval:
      fillOval(target, s.clip, s.x1, s.y1, s.toScreen, s.paint);
      break;
    case Kind::Line:
      drawLine(target, s.clip, s.x0, s.y0, s.x1, s.y1, s.lastPixel, s.paint);
      break;
    case Kind::Plot:
      plot(target, s.clip, static_cast<int>(s.x0), static_cast<int>(s.y0), s.paint);
      break;
    case Kind::Fill:
      clear(target, s.clip, s.argb);
      break;
  }
}

}  // namespace

bool DrawMemo::Call::operator==(const Call& o) const {
  if (kind != o.kind) return false;
  if (kind == Kind::Clear) return argb == o.argb;
  if (wide != o.wide) return false;
  switch (kind) {
    case Kind::Clear:
    case Kind::Shape:
      return same(shape, o.shape);
    case Kind::Texture:
      break;
  }
  const TextureCall& a = draw;
  const TextureCall& b = o.draw;
  return stamp == o.stamp && same(a.u0, b.u0) && same(a.v0, b.v0) && same(a.u1, b.u1) &&
         same(a.v1, b.v1) && same(a.toScreen, b.toScreen) && same(a.paint, b.paint) &&
         same(a.clip, b.clip) && a.filtered == b.filtered;
}

void DrawMemo::run(Pixmap& target, const Call& call) {
  ++generation_;
  held_ = kNone;
  // A call drawn late draws as it would have when it was made.
  const bool wide = wideKernelsAllowed();
  allowWideKernels(call.wide);
  switch (call.kind) {
    case Kind::Clear:
      clear(target, Clip{0, 0, target.width(), target.height()}, call.argb);
      break;
    case Kind::Shape:
      drawShape(target, call.shape);
      break;
    case Kind::Texture: {
      const TextureCall& d = call.draw;
      drawTexture(target, d.clip, *d.tex, d.u0, d.v0, d.u1, d.v1, d.toScreen, d.paint, d.filtered);
      break;
    }
  }
  allowWideKernels(wide);
}

void DrawMemo::clearAll(Pixmap& target, uint32_t argb) {
  endFrame(target);
  mode_ = Mode::Skipping;
  Call call;
  call.kind = Kind::Clear;
  call.argb = argb;
  call.wide = wideKernelsAllowed();
  step(target, std::move(call));
}

void DrawMemo::texture(Pixmap& target, TextureCall draw) {
  if (!draw.tex) return;
  Call call;
  call.kind = Kind::Texture;
  call.stamp = draw.tex->stamp;
  call.wide = wideKernelsAllowed();
  call.draw = std::move(draw);
  if (mode_ == Mode::Off || mode_ == Mode::Stopped || call.stamp == 0) {
    // Outside a frame, after something the memo cannot follow, or texels
    // made for this one draw: drawn at once.
    barrier(target);
    run(target, call);
    return;
  }
  step(target, std::move(call));
}

void DrawMemo::shape(Pixmap& target, const Shape& shape) {
  Call call;
  call.kind = Kind::Shape;
  call.wide = wideKernelsAllowed();
  call.shape = shape;
  if (!following()) {
    barrier(target);
    run(target, call);
    return;
  }
  step(target, std::move(call));
}

size_t DrawMemo::skippable() const {
  // Up to the saved screen, or to the end of the last frame while the
  // target still holds it.
  return held_ != kNone ? std::max(held_, snapLength_) : snapLength_;
}

void DrawMemo::step(Pixmap& target, Call call) {
  const size_t i = current_.size();
  if (mode_ == Mode::Skipping) {
    if (i < skippable() && i < previous_.size() && call == previous_[i]) {
      current_.push_back(std::move(call));  // keeps its texels: it may be drawn later
      return;
    }
    materialize(target);
    mode_ = Mode::Matching;
  }
  if (mode_ == Mode::Matching && !(i < previous_.size() && call == previous_[i])) {
    // The frames part here: the screen as the shared calls leave it is what
    // the next frame can start from.
    if (i != snapLength_) snapshot(target, i);
    mode_ = Mode::Recording;
    diverged_ = true;
  }
  run(target, call);
  call.draw.tex.reset();  // drawn: only its stamp is compared from now on
  current_.push_back(std::move(call));
}

void DrawMemo::materialize(Pixmap& target) {
  const size_t n = current_.size();
  if (held_ != kNone && n == held_) {
    held_ = kNone;  // what follows draws over it
    return;
  }
  // Draw what was skipped, from the latest saved screen that lies before
  // the parting.
  const size_t pixels = static_cast<size_t>(target.width()) * target.height();
  size_t from = 0;
  if (snapLength_ > 0 && snapLength_ <= n && snap_.size() == pixels) {
    std::copy(snap_.begin(), snap_.end(), target.argb());
    from = snapLength_;
  } else if (earlyLength_ > 0 && earlyLength_ <= n && early_.size() == pixels) {
    std::copy(early_.begin(), early_.end(), target.argb());
    from = earlyLength_;
  }
  ++generation_;
  held_ = kNone;
  for (size_t i = from; i < n; ++i) run(target, current_[i]);
}

void DrawMemo::snapshot(const Pixmap& target, size_t length) {
  // The calls so far are the start of previous_, so a saved screen of a
  // shorter start stays true.
  if (length > snapLength_ && snapLength_ > 0) {
    std::swap(early_, snap_);
    earlyLength_ = snapLength_;
  } else if (length < snapLength_) {
    if (earlyLength_ == length && length > 0) {
      std::swap(snap_, early_);
      snapLength_ = length;
      earlyLength_ = 0;
      return;
    }
    if (earlyLength_ > length) earlyLength_ = 0;
  }
  snapLength_ = length;
  if (length == 0) return;
  snap_.assign(target.argb(),
               target.argb() + static_cast<size_t>(target.width()) * target.height());
}

void DrawMemo::flush(Pixmap& target) {
  if (mode_ != Mode::Skipping) return;
  materialize(target);
  mode_ = Mode::Matching;
}

void DrawMemo::barrier(Pixmap& target) {
  // Something is drawn past the memo: the target changes behind its back.
  ++generation_;
  if (mode_ != Mode::Off && mode_ != Mode::Stopped) {
    flush(target);
    settle(target, false);
    mode_ = Mode::Stopped;
  }
  held_ = kNone;
}

void DrawMemo::settle(const Pixmap& target, bool drawnOut) {
  if (mode_ != Mode::Matching) return;
  // Every call so far was the previous frame's. Where that frame drew more,
  // this one parts from it here: the next frames are likely to stop at the
  // same place, and would otherwise draw their whole start again each time.
  // A frame drawn out that repeats the last one to its end needs no saved
  // screen: the target holds it.
  const size_t n = current_.size();
  if (n < previous_.size()) diverged_ = true;
  if (n != snapLength_ && !(drawnOut && n == previous_.size())) snapshot(target, n);
}

void DrawMemo::endFrame(const Pixmap& target) {
  if (mode_ == Mode::Off) return;
  // Drawn out, the target holds exactly what the frame's calls draw; a frame
  // that skipped to its end without being shown left it as it was.
  const bool drawnOut = mode_ == Mode::Matching || mode_ == Mode::Recording;
  settle(target, drawnOut);
  if (diverged_) std::swap(previous_, current_);
  if (drawnOut) held_ = previous_.size();
  current_.clear();
  diverged_ = false;
  mode_ = Mode::Off;
}

void DrawMemo::reset() {
  ++generation_;
  mode_ = Mode::Off;
  previous_.clear();
  current_.clear();
  snap_.clear();
  snap_.shrink_to_fit();
  snapLength_ = 0;
  early_.clear();
  early_.shrink_to_fit();
  earlyLength_ = 0;
  held_ = kNone;
  diverged_ = false;
}

}  // namespace plat::render
