#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/declaration.h"
#include "gui/guiobject.h"
#include "platform/image.h"

// One named animation of an ANIM widget: cells of the strip (counted from 0)
// in play order, a frame time and whether it starts again after its last frame.
struct TVGMAnim {
  std::string id;
  std::vector<int> frame;
  int maxFrames = 0;
  int interwal = 0;
  int loop = 0;
};

using TVGMAnimPtr = std::shared_ptr<TVGMAnim>;

// A frame animation widget, made from an ANIM declaration: an image strip cut
// into equal cells and the named animations of its schema, for example
// "[NORMAL 120 LOOP] 0 1 2 3 [HIT 60] 4 5 4 5". It starts the animation
// marked NORMAL and steps at most one frame per update on the kit clock:
// nothing for one interval, then each frame for one interval, and a loop
// shows nothing again for one interval before it starts over. It draws in
// the colour and blending it finds. Its rectangle is a point, so it takes no
// mouse.
class TVGMAnimation : public TGuiObject {
 public:
  void draw(float ox, float oy) override;
  void updateMe(float ox, float oy) override;
  // The declarations of a schema: cut before every "[".
  static std::vector<std::string> _pobierzDeklaracje(const std::string& schema);
  // Cuts the strip into allFrames cells of equal width side by side.
  void loadGFX(const std::string& path);
  void interpretujSchemat(const std::string& schema);
  int _czyZawiera(const std::string& text, const std::vector<std::string>& list) const;
  // Starts an animation from the beginning; a name is matched ignoring case.
  void playAnim(const std::string& name);
  void playAnim(const TVGMAnimPtr& anim);

  static std::shared_ptr<TVGMAnimation> createFromList(const std::string& id,
                                                       const TEntryList& entries);

  plat::ImagePtr gfx;
  int allFrames = 0;  // cells of the strip: the distinct frame texts of the schema
  std::vector<TVGMAnimPtr> animsList;
  TVGMAnimPtr aktAnim;
  int _frame = 0;  // 0: nothing shown; 1.._maxFrames: that frame of aktAnim
  int _maxFrames = 0;
  int _animTime = 0;
  int _wykonano = 0;
};

using TVGMAnimationPtr = std::shared_ptr<TVGMAnimation>;

TVGMAnimationPtr createAnimation(const std::string& id, const std::string& gfx, float x, float y,
                                 const std::string& schema, int visible, int active);
