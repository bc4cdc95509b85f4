#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gui/declaration.h"
#include "gui/guiobject.h"
#include "platform/image.h"

// One named animation of an ANIM widget.
struct TVGMAnim {
  std::string id;
  std::array<int, 100> frame{};
  int maxFrames = 0;
  int interwal = 0;
  int loop = 0;
};

using TVGMAnimPtr = std::shared_ptr<TVGMAnim>;

// A frame animation from an image strip, made from an ANIM declaration.
//
// Stand-in: the ANIM declaration is read (position, flags); the script, the
// strip and the playing are still to be filled in.
class TVGMAnimation : public TGuiObject {
 public:
  void draw(float ox, float oy) override;
  void updateMe(float ox, float oy) override;
  virtual void loadGFX(const std::string& path);
  virtual void interpretujSchemat(const std::string& schema);
  virtual void playAnim(const std::string& name);

  static std::shared_ptr<TVGMAnimation> createFromList(const std::string& id,
                                                       const TEntryList& entries);

  plat::ImagePtr gfx;
  int allFrames = 0;
  std::vector<TVGMAnimPtr> animsList;
  TVGMAnimPtr aktAnim;
  int _frame = 0;
  int _maxFrames = 0;
  int _animTime = 0;
  int _wykonano = 0;
};

std::shared_ptr<TVGMAnimation> createAnimation(const std::string& id, const std::string& gfx,
                                               float x, float y, const std::string& schema,
                                               int visible, int active);
