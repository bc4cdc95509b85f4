#pragma once

#include <array>
#include <memory>
#include <string>

// The named frame animations of an animated button: up to ten names, up to a
// hundred frame numbers each, one frame time per animation, one deadline for
// the animation that plays.
class TAnimData {
 public:
  static constexpr int kAnims = 10;
  static constexpr int kFrames = 100;

  virtual ~TAnimData() = default;

  // The slot of `name` (upper-cased); 0 after a report when it is not there.
  virtual int getAnimByName(const std::string& name);
  // The slot that holds `name`, or the first free one, which takes it; 0
  // after a report when all ten hold other names.
  virtual int dodajNazwe(const std::string& name);
  // The largest frame number stored; also kept in animFrames.
  virtual int liczbaKlatek();

  std::array<std::array<int, kFrames>, kAnims> frameN{};
  std::array<int, kAnims> frames{};
  std::array<int, kAnims> maxFrames{};
  int anims = 0;
  std::array<std::string, kAnims> animName;
  int animFrames = 0;
  int animTime = 0;
  std::array<int, kAnims> frameDelta{};
};

using TAnimDataPtr = std::shared_ptr<TAnimData>;
