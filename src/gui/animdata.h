#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

// The named frame animations of an animated button: up to ten names, each
// with its list of frame numbers in play order and its frame time, and one
// deadline for the animation that plays. The frame lists grow with the
// schema, so a long animation never runs past its storage.
class TAnimData {
 public:
  static constexpr int kAnims = 10;

  ~TAnimData() = default;

  // The slot of `name` (upper-cased); 0 after a report when it is not there.
  int getAnimByName(const std::string& name);
  // The slot that holds `name`, or the first free one, which takes it; 0
  // after a report when all ten hold other names.
  int dodajNazwe(const std::string& name);
  // The largest frame number stored; also kept in animFrames.
  int liczbaKlatek();
  // Appends frame number `number` to slot `index`; both counts rise by one.
  void dodajKlatke(int index, int number);

  std::array<std::vector<int>, kAnims> frameN;
  std::array<int, kAnims> frames{};
  std::array<int, kAnims> maxFrames{};
  int anims = 0;
  std::array<std::string, kAnims> animName;
  int animFrames = 0;
  int animTime = 0;
  std::array<int, kAnims> frameDelta{};
};

using TAnimDataPtr = std::shared_ptr<TAnimData>;

// The clock time `ms` milliseconds after `now`, truncated: the deadline of
// an animation frame or a caret blink. A time past the clock's range waits
// at the end of the range.
int animDeadline(float now, int ms);
