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

}  // namespace

bool DrawMemo::Call::operator==(const Call& o) const {
  if (clear || o.clear) return clear == o.clear && argb == o.argb;
  const TextureCall& a = draw;
  const TextureCall& b = o.draw;
  return stamp == o.stamp && wide == o.wide && same(a.u0, b.u0) && same(a.v0, b.v0) &&
         same(a.u1, b.u1) && same(a.v1, b.v1) && same(a.toScreen, b.toScreen) &&
         a.paint.r == b.paint.r && a.paint.g == b.paint.g && a.paint.b == b.paint.b &&
         same(a.paint.alpha, b.paint.alpha) && a.paint.blend == b.paint.blend &&
         a.clip.x0 == b.clip.x0 && a.clip.y0 == b.clip.y0 && a.clip.x1 == b.clip.x1 &&
         a.clip.y1 == b.clip.y1 && a.filtered == b.filtered;
}

void DrawMemo::run(Pixmap& target, const Call& call) {
  if (call.clear) {
    clear(target, Clip{0, 0, target.width(), target.height()}, call.argb);
    return;
  }
  const TextureCall& d = call.draw;
  // A call drawn late draws as it would have when it was made.
  const bool wide = wideKernelsAllowed();
  allowWideKernels(call.wide);
  drawTexture(target, d.clip, *d.tex, d.u0, d.v0, d.u1, d.v1, d.toScreen, d.paint, d.filtered);
  allowWideKernels(wide);
}

void DrawMemo::clearAll(Pixmap& target, uint32_t argb) {
  endFrame(target);
  mode_ = snapLength_ > 0 ? Mode::Skipping : Mode::Matching;
  Call call;
  call.clear = true;
  call.argb = argb;
  step(target, std::move(call));
}

void DrawMemo::texture(Pixmap& target, TextureCall draw) {
  if (!draw.tex) return;
  if (mode_ == Mode::Off || mode_ == Mode::Stopped || draw.tex->stamp == 0) {
    // Outside a frame, after something the memo cannot follow, or texels
    // made for this one draw: drawn at once.
    barrier(target);
    Call call;
    call.wide = wideKernelsAllowed();
    call.draw = std::move(draw);
    run(target, call);
    return;
  }
  Call call;
  call.stamp = draw.tex->stamp;
  call.wide = wideKernelsAllowed();
  call.draw = std::move(draw);
  step(target, std::move(call));
}

void DrawMemo::step(Pixmap& target, Call call) {
  const size_t i = current_.size();
  if (mode_ == Mode::Skipping) {
    if (i < snapLength_ && call == previous_[i]) {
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
  const size_t pixels = static_cast<size_t>(target.width()) * target.height();
  if (n == snapLength_ && snap_.size() == pixels) {
    std::copy(snap_.begin(), snap_.end(), target.argb());
    return;
  }
  // The frame parts from the last one before the saved screen: draw what it
  // skipped, from the earlier saved screen when that lies before the parting.
  size_t from = 0;
  if (earlyLength_ > 0 && earlyLength_ <= n && early_.size() == pixels) {
    std::copy(early_.begin(), early_.end(), target.argb());
    from = earlyLength_;
  }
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
  if (mode_ == Mode::Off || mode_ == Mode::Stopped) return;
  flush(target);
  settle(target);
  mode_ = Mode::Stopped;
}

void DrawMemo::settle(const Pixmap& target) {
  if (mode_ != Mode::Matching) return;
  // Every call so far was the previous frame's. Where that frame drew more,
  // this one parts from it here: the next frames are likely to stop at the
  // same place, and would otherwise draw their whole start again each time.
  const size_t n = current_.size();
  if (n < previous_.size()) diverged_ = true;
  if (n != snapLength_) snapshot(target, n);
}

void DrawMemo::endFrame(const Pixmap& target) {
  if (mode_ == Mode::Off) return;
  settle(target);
  if (diverged_) std::swap(previous_, current_);
  current_.clear();
  diverged_ = false;
  mode_ = Mode::Off;
}

void DrawMemo::reset() {
  mode_ = Mode::Off;
  previous_.clear();
  current_.clear();
  snap_.clear();
  snap_.shrink_to_fit();
  snapLength_ = 0;
  early_.clear();
  early_.shrink_to_fit();
  earlyLength_ = 0;
  diverged_ = false;
}

}  // namespace plat::render
