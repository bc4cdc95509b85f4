#include "platform/draw_memo.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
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

// A row number from a coordinate, kept within a row past either end of a
// screen `height` rows high (huge or broken coordinates included).
int rowOf(double y, int height) {
  if (!(y > -1)) return -1;
  if (!(y < height + 1)) return height + 1;
  return static_cast<int>(y);
}

// The rows [y0, y1) a drawing of the box [u0, u1) x [v0, v1) placed by `m`
// can touch, a row to spare on each side, cut to the clip and the screen.
std::pair<int, int> boxRows(const Affine& m, double u0, double v0, double u1, double v1,
                            const Clip& clip, int height) {
  double x = 0, ys[4];
  m.apply(u0, v0, x, ys[0]);
  m.apply(u1, v0, x, ys[1]);
  m.apply(u0, v1, x, ys[2]);
  m.apply(u1, v1, x, ys[3]);
  int y0 = clip.y0, y1 = clip.y1;
  const double lo = std::min({ys[0], ys[1], ys[2], ys[3]});
  const double hi = std::max({ys[0], ys[1], ys[2], ys[3]});
  if (std::isfinite(lo) && std::isfinite(hi)) {
    y0 = std::max(y0, rowOf(std::floor(lo), height) - 1);
    y1 = std::min(y1, rowOf(std::ceil(hi), height) + 2);
  }
  return {std::max(y0, 0), std::min(y1, height)};
}

std::pair<int, int> shapeRows(const DrawMemo::Shape& s, int height) {
  using Kind = DrawMemo::Shape::Kind;
  const Clip& c = s.clip;
  int y0 = c.y0, y1 = c.y1;
  switch (s.kind) {
    case Kind::Quad:
    case Kind::Oval:
      return boxRows(s.toScreen, 0, 0, s.x1, s.y1, c, height);
    case Kind::Line:
      if (std::isfinite(s.y0) && std::isfinite(s.y1)) {
        y0 = std::max(y0, rowOf(std::floor(std::min(s.y0, s.y1)), height) - 1);
        y1 = std::min(y1, rowOf(std::floor(std::max(s.y0, s.y1)), height) + 2);
      }
      break;
    case Kind::Plot:
      y0 = std::max(y0, rowOf(s.y0, height));
      y1 = std::min(y1, rowOf(s.y0, height) + 1);
      break;
    case Kind::Fill:
      break;
  }
  return {std::max(y0, 0), std::min(y1, height)};
}

// Rows this many apart or closer are drawn again as one band: each band
// draws every call of the frame once more.
constexpr int kJoinRows = 8;

}  // namespace

std::pair<int, int> DrawMemo::rowsOf(const Call& call, int height) {
  switch (call.kind) {
    case Kind::Clear:
      break;
    case Kind::Shape:
      return shapeRows(call.shape, height);
    case Kind::Texture: {
      const TextureCall& d = call.draw;
      return boxRows(d.toScreen, d.u0, d.v0, d.u1, d.v1, d.clip, height);
    }
  }
  return {0, height};
}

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

void DrawMemo::run(Pixmap& target, const Call& call, Band rows) {
  ++generation_;
  held_ = kNone;
  // A call drawn late draws as it would have when it was made.
  const bool wide = wideKernelsAllowed();
  allowWideKernels(call.wide);
  auto cut = [&rows](Clip clip) {
    clip.y0 = std::max(clip.y0, rows.y0);
    clip.y1 = std::min(clip.y1, rows.y1);
    return clip;
  };
  switch (call.kind) {
    case Kind::Clear:
      clear(target, cut(Clip{0, 0, target.width(), target.height()}), call.argb);
      break;
    case Kind::Shape: {
      Shape shape = call.shape;
      shape.clip = cut(shape.clip);
      drawShape(target, shape);
      break;
    }
    case Kind::Texture: {
      const TextureCall& d = call.draw;
      if (d.tex)
        drawTexture(target, cut(d.clip), *d.tex, d.u0, d.v0, d.u1, d.v1, d.toScreen, d.paint,
                    d.filtered);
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

bool DrawMemo::holdsPrevious() const { return held_ != kNone && held_ == previous_.size(); }

void DrawMemo::step(Pixmap& target, Call call) {
  const size_t i = current_.size();
  if (mode_ == Mode::Skipping) {
    if (i < skippable() && i < previous_.size() && call == previous_[i]) {
      current_.push_back(std::move(call));  // keeps its texels: it may be drawn later
      return;
    }
    if (holdsPrevious()) {
      // Where the frames part is known now, how far the change reaches only
      // at the end: the calls wait until the screen is needed.
      mode_ = Mode::Deferring;
      parting_ = i;
    } else {
      materialize(target);
      mode_ = Mode::Matching;
    }
  }
  if (mode_ == Mode::Deferring) {
    current_.push_back(std::move(call));
    return;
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

void DrawMemo::materialize(Pixmap& target) { drawUpTo(target, current_.size()); }

void DrawMemo::drawUpTo(Pixmap& target, size_t n) {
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
  if (mode_ == Mode::Skipping && holdsPrevious() && current_.size() < previous_.size()) {
    // Read before the previous frame's last calls: the rows those touched
    // are drawn again without them.
    mode_ = Mode::Deferring;
    parting_ = current_.size();
  }
  if (mode_ == Mode::Deferring) {
    resolve(target);
    return;
  }
  if (mode_ != Mode::Skipping) return;
  materialize(target);
  mode_ = Mode::Matching;
}

void DrawMemo::resolve(Pixmap& target) {
  const size_t parting = parting_;
  std::vector<Band> bands;
  if (changedRows(target.height(), parting, bands)) {
    redrawRows(target, bands, parting);
    // previous_ becomes this frame: a saved screen past the parting is not
    // this frame's.
    dropSavedScreensPast(parting);
  } else {
    // Too much changed: as when the frames part with nothing kept back, the
    // screen as the shared calls leave it is what the next frame can start
    // from.
    drawUpTo(target, parting);
    if (parting != snapLength_) snapshot(target, parting);
    for (size_t i = parting; i < current_.size(); ++i) run(target, current_[i]);
  }
  for (Call& call : current_) call.draw.tex.reset();  // drawn: only stamps are compared
  held_ = kNone;
  mode_ = Mode::Recording;
  diverged_ = true;
}

bool DrawMemo::changedRows(int height, size_t parting, std::vector<Band>& bands) {
  // The two frames are lined up by the calls they start with (up to the
  // parting) and those they end with; every other call of either frame
  // marks the rows it can touch. A row no such call touches meets the same
  // calls in the same order in both frames, so it keeps its pixels.
  const size_t n = current_.size(), m = previous_.size();
  size_t shared = 0;
  while (shared < n - parting && shared < m - parting &&
         current_[n - 1 - shared] == previous_[m - 1 - shared])
    ++shared;
  rowMarks_.assign(static_cast<size_t>(std::max(height, 0)), 0);
  auto mark = [this, height](const Call& call) {
    const auto [y0, y1] = rowsOf(call, height);
    if (y0 < y1) std::memset(rowMarks_.data() + y0, 1, static_cast<size_t>(y1 - y0));
  };
  for (size_t i = parting; i < n - shared; ++i) mark(current_[i]);
  for (size_t i = parting; i < m - shared; ++i) mark(previous_[i]);
  int total = 0;
  for (int y = 0; y < height;) {
    if (!rowMarks_[static_cast<size_t>(y)]) {
      ++y;
      continue;
    }
    int end = y;
    while (end < height && rowMarks_[static_cast<size_t>(end)]) ++end;
    if (!bands.empty() && y - bands.back().y1 <= kJoinRows) {
      total += end - bands.back().y1;
      bands.back().y1 = end;
    } else {
      total += end - y;
      bands.push_back(Band{y, end});
    }
    y = end;
  }
  // Past half the screen, drawing every call in the rows costs more than
  // drawing the changed calls from a saved screen.
  return total * 2 <= height;
}

void DrawMemo::redrawRows(Pixmap& target, const std::vector<Band>& bands, size_t parting) {
  const int width = target.width();
  const size_t pixels = static_cast<size_t>(width) * target.height();
  // The rows start from the latest saved screen before the parting, or
  // from the frame's clear.
  const std::vector<uint32_t>* base = nullptr;
  size_t from = 0;
  if (snapLength_ > 0 && snapLength_ <= parting && snap_.size() == pixels) {
    base = &snap_;
    from = snapLength_;
  } else if (earlyLength_ > 0 && earlyLength_ <= parting && early_.size() == pixels) {
    base = &early_;
    from = earlyLength_;
  }
  callRows_.clear();
  for (size_t i = from; i < current_.size(); ++i) {
    const auto [y0, y1] = rowsOf(current_[i], target.height());
    callRows_.push_back(Band{y0, y1});
  }
  for (const Band& band : bands) {
    if (base)
      std::copy(base->begin() + static_cast<ptrdiff_t>(band.y0) * width,
                base->begin() + static_cast<ptrdiff_t>(band.y1) * width,
                target.argb() + static_cast<size_t>(band.y0) * width);
    for (size_t i = from; i < current_.size(); ++i) {
      const Band& rows = callRows_[i - from];
      if (rows.y0 < band.y1 && band.y0 < rows.y1) run(target, current_[i], band);
    }
  }
  if (!bands.empty()) ++generation_;
}

void DrawMemo::dropSavedScreensPast(size_t length) {
  if (earlyLength_ > length) earlyLength_ = 0;
  if (snapLength_ <= length) return;
  snapLength_ = 0;
  if (earlyLength_ > 0) {
    std::swap(snap_, early_);
    snapLength_ = earlyLength_;
    earlyLength_ = 0;
  }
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
