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

// A coordinate's whole pixel, kept within a pixel past either end of a
// side `size` pixels long (huge or broken coordinates included).
int pixelOf(double v, int size) {
  if (!(v > -1)) return -1;
  if (!(v < size + 1)) return size + 1;
  return static_cast<int>(std::floor(v));
}

using Area = DrawMemo::Area;

Area cutArea(Area a, const Clip& clip, int width, int height) {
  a.x0 = std::max({a.x0, clip.x0, 0});
  a.y0 = std::max({a.y0, clip.y0, 0});
  a.x1 = std::min({a.x1, clip.x1, width});
  a.y1 = std::min({a.y1, clip.y1, height});
  return a;
}

// The pixels a drawing between two corners can touch, one to spare on each
// side, cut to the clip and the screen.
Area spanArea(double minX, double minY, double maxX, double maxY, const Clip& clip, int width,
              int height) {
  Area a{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  if (std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) && std::isfinite(maxY)) {
    a.x0 = pixelOf(minX, width) - 1;
    a.x1 = pixelOf(maxX, width) + 2;
    a.y0 = pixelOf(minY, height) - 1;
    a.y1 = pixelOf(maxY, height) + 2;
  }
  return cutArea(a, clip, width, height);
}

// The same for the box [u0, u1) x [v0, v1) placed by `m`.
Area boxArea(const Affine& m, double u0, double v0, double u1, double v1, const Clip& clip,
             int width, int height) {
  double xs[4], ys[4];
  m.apply(u0, v0, xs[0], ys[0]);
  m.apply(u1, v0, xs[1], ys[1]);
  m.apply(u0, v1, xs[2], ys[2]);
  m.apply(u1, v1, xs[3], ys[3]);
  return spanArea(std::min({xs[0], xs[1], xs[2], xs[3]}), std::min({ys[0], ys[1], ys[2], ys[3]}),
                  std::max({xs[0], xs[1], xs[2], xs[3]}), std::max({ys[0], ys[1], ys[2], ys[3]}),
                  clip, width, height);
}

Area shapeArea(const DrawMemo::Shape& s, int width, int height) {
  using Kind = DrawMemo::Shape::Kind;
  switch (s.kind) {
    case Kind::Quad:
    case Kind::Oval:
      return boxArea(s.toScreen, 0, 0, s.x1, s.y1, s.clip, width, height);
    case Kind::Line:
      return spanArea(std::min(s.x0, s.x1), std::min(s.y0, s.y1), std::max(s.x0, s.x1),
                      std::max(s.y0, s.y1), s.clip, width, height);
    case Kind::Plot:
      return cutArea(Area{pixelOf(s.x0, width), pixelOf(s.y0, height), pixelOf(s.x0, width) + 1,
                          pixelOf(s.y0, height) + 1},
                     s.clip, width, height);
    case Kind::Fill:
      break;
  }
  return cutArea(Area{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, s.clip, width, height);
}

bool empty(const Area& a) { return a.x0 >= a.x1 || a.y0 >= a.y1; }

bool meet(const Area& a, const Area& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Areas this many pixels apart or closer are drawn again as one: each area
// draws every call of the frame over it once more.
constexpr int kJoin = 8;

bool near(const Area& a, const Area& b) {
  return a.x0 <= b.x1 + kJoin && b.x0 <= a.x1 + kJoin && a.y0 <= b.y1 + kJoin &&
         b.y0 <= a.y1 + kJoin;
}

void unite(Area& a, const Area& b) {
  a = Area{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Merges the areas that are near one another until none are; true when
// any were merged. The pairs are taken in order, each merge into the earlier
// area of the two, the later one dropped; the order is kept. After a merge
// only the pairs with the grown area can have become near: first the areas
// before it (the earliest near one takes it in, and grows in turn), then its
// own row again. A frame with many changes has hundreds of areas, often
// merging into one: the areas still standing are kept in a list linked both
// ways, so that a row looked at again passes over the merged ones at once.
bool join(std::vector<Area>& areas) {
  const size_t n = areas.size();
  if (n < 2) return false;
  // The first area is never dropped: merges go into the earlier area.
  std::vector<size_t> next(n), prev(n);
  for (size_t i = 0; i < n; ++i) {
    next[i] = i + 1;
    prev[i] = i - 1;
  }
  auto drop = [&](size_t i) {
    next[prev[i]] = next[i];
    if (next[i] < n) prev[next[i]] = prev[i];
  };
  bool any = false;
  for (size_t i = 0; i < n; i = next[i])
    for (size_t j = next[i]; j < n; j = next[j]) {
      if (!near(areas[i], areas[j])) continue;
      unite(areas[i], areas[j]);
      drop(j);
      any = true;
      for (size_t k = 0; k != i;) {
        if (!near(areas[k], areas[i])) {
          k = next[k];
          continue;
        }
        unite(areas[k], areas[i]);
        drop(i);
        i = k;
        k = 0;
      }
      j = i;
    }
  if (any) {
    size_t kept = 0;
    for (size_t i = 0; i < n; i = next[i]) areas[kept++] = areas[i];
    areas.resize(kept);
  }
  return any;
}

}  // namespace

DrawMemo::Area DrawMemo::areaOf(const Call& call, int width, int height) {
  switch (call.kind) {
    case Kind::Clear:
      break;
    case Kind::Shape:
      return shapeArea(call.shape, width, height);
    case Kind::Texture: {
      const TextureCall& d = call.draw;
      return boxArea(d.toScreen, d.u0, d.v0, d.u1, d.v1, d.clip, width, height);
    }
  }
  return Area{0, 0, width, height};
}

bool DrawMemo::sameWhenCut(const Call& call) {
  // A row of a drawing has the same pixels whatever the clip above and below
  // it. Across a row, the pixels of a drawing placed on whole pixels (and of
  // clears, points and lines) do not depend on where the row starts or ends
  // either; a scaled or turned one steps its texels from the row's start and
  // blocks of eight, so cutting it at the sides may move a texel's share.
  using ShapeKind = Shape::Kind;
  switch (call.kind) {
    case Kind::Clear:
      return true;
    case Kind::Shape:
      return call.shape.kind == ShapeKind::Fill || call.shape.kind == ShapeKind::Plot ||
             call.shape.kind == ShapeKind::Line || call.shape.toScreen.pixelAligned();
    case Kind::Texture:
      return call.draw.toScreen.pixelAligned();
  }
  return false;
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

void DrawMemo::run(Pixmap& target, const Call& call, const Area* within) {
  ++generation_;
  held_ = kNone;
  // A call drawn late draws as it would have when it was made.
  const bool wide = wideKernelsAllowed();
  allowWideKernels(call.wide);
  auto cut = [within](Clip clip) {
    if (!within) return clip;
    clip.x0 = std::max(clip.x0, within->x0);
    clip.y0 = std::max(clip.y0, within->y0);
    clip.x1 = std::min(clip.x1, within->x1);
    clip.y1 = std::min(clip.y1, within->y1);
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

void DrawMemo::step(Pixmap& target, Call&& call) {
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
  std::vector<Area> areas;
  if (changedAreas(target, parting, areas)) {
    const uint64_t before = generation_;
    redrawAreas(target, areas, parting);
    changedFrom_ = before;
    changedTo_ = generation_;
    changed_ = std::move(areas);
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

const std::vector<uint32_t>* DrawMemo::savedScreenBefore(size_t parting, size_t pixels,
                                                         size_t& length) const {
  if (snapLength_ > 0 && snapLength_ <= parting && snap_.size() == pixels) {
    length = snapLength_;
    return &snap_;
  }
  if (earlyLength_ > 0 && earlyLength_ <= parting && early_.size() == pixels) {
    length = earlyLength_;
    return &early_;
  }
  length = 0;  // from the frame's clear
  return nullptr;
}

bool DrawMemo::changedAreas(const Pixmap& target, size_t parting, std::vector<Area>& areas) {
  // The two frames are lined up by the calls they start with (up to the
  // parting) and those they end with; every other call of either frame
  // marks the pixels it can touch. A pixel no such call touches meets the
  // same calls in the same order in both frames, so it keeps its value.
  const int width = target.width(), height = target.height();
  const size_t n = current_.size(), m = previous_.size();
  size_t shared = 0;
  while (shared < n - parting && shared < m - parting &&
         current_[n - 1 - shared] == previous_[m - 1 - shared])
    ++shared;
  auto mark = [&](const Call& call) {
    const Area a = areaOf(call, width, height);
    if (!empty(a)) areas.push_back(a);
  };
  if (n == m) {
    // As many calls between: those equal at the same place are lined up too
    // (the cards between a menu's flashes and its lights).
    for (size_t i = parting; i < n - shared; ++i)
      if (!(current_[i] == previous_[i])) {
        mark(current_[i]);
        mark(previous_[i]);
      }
  } else {
    for (size_t i = parting; i < n - shared; ++i) mark(current_[i]);
    for (size_t i = parting; i < m - shared; ++i) mark(previous_[i]);
  }
  join(areas);
  // Every call over an area is drawn again there, cut to it; a call whose
  // pixels depend on where its rows start or end widens the area to take in
  // its rows whole.
  size_t from = 0;
  savedScreenBefore(parting, static_cast<size_t>(width) * height, from);
  callAreas_.clear();
  for (size_t i = from; i < n; ++i) {
    const Call& call = current_[i];
    const bool exact = sameWhenCut(call);
    callAreas_.push_back(CallArea{areaOf(call, width, height), exact});
  }
  for (bool grown = true; grown;) {
    grown = false;
    for (Area& area : areas)
      for (bool again = true; again;) {
        again = false;
        for (const CallArea& c : callAreas_) {
          if (c.exact || empty(c.area) || !meet(area, c.area)) continue;
          if (c.area.x0 < area.x0 || c.area.x1 > area.x1) {
            area.x0 = std::min(area.x0, c.area.x0);
            area.x1 = std::max(area.x1, c.area.x1);
            again = true;
          }
        }
      }
    grown = join(areas);
  }
  // Over most of the screen, drawing every call again in the areas gains
  // little over drawing the changed calls from a saved screen, which also
  // keeps that screen for the frames to come.
  int64_t total = 0;
  for (const Area& a : areas) total += int64_t{a.x1 - a.x0} * (a.y1 - a.y0);
  return total * 8 <= int64_t{width} * height * 7;
}

void DrawMemo::redrawAreas(Pixmap& target, const std::vector<Area>& areas, size_t parting) {
  const int width = target.width();
  const size_t pixels = static_cast<size_t>(width) * target.height();
  // An area starts from the latest saved screen before the parting, or from
  // the frame's clear.
  size_t from = 0;
  const std::vector<uint32_t>* base = savedScreenBefore(parting, pixels, from);
  for (const Area& area : areas) {
    if (base)
      for (int y = area.y0; y < area.y1; ++y) {
        const size_t row = static_cast<size_t>(y) * width;
        std::copy(base->begin() + static_cast<ptrdiff_t>(row + area.x0),
                  base->begin() + static_cast<ptrdiff_t>(row + area.x1),
                  target.argb() + row + area.x0);
      }
    for (size_t i = from; i < current_.size(); ++i)
      if (meet(callAreas_[i - from].area, area)) run(target, current_[i], &area);
  }
  if (!areas.empty()) ++generation_;
}

bool DrawMemo::changedSince(uint64_t since, std::vector<Area>& areas) const {
  // Every change to the target moves its generation on, so the two ends
  // name the pictures exactly.
  if (changedTo_ != generation_ || changedFrom_ != since || changedFrom_ == changedTo_)
    return false;
  areas = changed_;
  return true;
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
