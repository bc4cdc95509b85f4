#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/image.h"

class TCaption;
using TCaptionPtr = std::shared_ptr<TCaption>;
using TCaptionList = std::vector<TCaptionPtr>;

// A caption over the table: an image that shows for a while, or a score
// ("+" and the digits of a value) that rises and fades. It leaves its list
// when it has ended. This form draws the image or the value plainly; the
// swings, shrinks and label images come later.
class TCaption {
 public:
  virtual ~TCaption() = default;

  virtual int update();
  virtual int draw();

  TCaptionList* list = nullptr;
  plat::ImagePtr image;  // null for a score caption
  int label = 0;         // a score caption's label slot
  int value = 0;
  float x = 0, y = 0;
  int born = 0;  // clock at creation
  int ends = 0;  // clock after which it leaves
  float alpha = 0;
};

// The caption images by index (see loadCaptionImages); null where an image
// failed to load, and then no caption of it is made.
class TImgCaption {
 public:
  static std::array<plat::ImagePtr, 16> image;
};
// Loads the 16 caption images from gfx/effects/ and gfx/captions/txt/.
int loadCaptionImages();

extern TCaptionList captionsList;

TCaptionPtr createImageCaption(const plat::ImagePtr& image, float x, float y, int ms,
                               TCaptionList* list);
TCaptionPtr createSpecImageCaption(const plat::ImagePtr& image, float x, float y, int ms,
                                   TCaptionList* list);
TCaptionPtr createTextCaption(int label, int value, float x, float y, int ms, TCaptionList* list);

int _updateCaptions(TCaptionList* list);
int _drawCaptions(TCaptionList* list);

int setupCaptions();
