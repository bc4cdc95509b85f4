#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "effects/captionimg.h"
#include "gui/dim.h"
#include "platform/image.h"
#include "platform/imagefont.h"

class TCaption;
using TCaptionPtr = std::shared_ptr<TCaption>;
using TCaptionList = std::vector<TCaptionPtr>;

// A short animated overlay of the card table. Each value steps toward its
// target by its speed per 60 Hz frame (times the frame factor); a caption
// leaves its list when it is done. The plain caption shows a text in a font
// and ends when its alpha arrives at its target.
class TCaption {
 public:
  virtual ~TCaption() = default;

  virtual int draw();
  int _updateAlpha();  // 1 when the alpha arrived at its target in this step
  int _updateScale();
  int _updatePercent();  // 1 when the percent arrived at its target in this step
  int _updateRotation();
  int _updatePosition();
  virtual int update();
  int destroy();
  // One frame's scale, progress, turn and drift steps, in that order.
  void _updateMotion();
  // Sends the progress, the alpha and the scale toward 0: the caption goes.
  void _aimAtZero();
  // Moves a text caption back onto the screen, 15 px inside its edges.
  int checkPosition();

  plat::ImageFontPtr font;
  TCaptionList* list = nullptr;
  float x = 0, y = 0;
  float a = 1;
  float da = 0;
  float aSpeed = 0.05f;
  float sx = 1;
  float dsx = 0;
  float sxSpeed = 0.05f;
  float sy = 1;
  float dsy = 0;
  float sySpeed = 0.05f;
  std::string txt;
  float r = 0;
  float rSpeed = 0.05f;
  float p = 0;  // progress, 0 to 1
  float dp = 0;
  float pSpeed = 0.01f;
  float ax = 0, ay = 0;  // drift
  TRGB rgb;
};

// An image that zooms in, stays for `time` ms once fully shown, then shrinks
// away.
class TImgCaption : public TCaption {
 public:
  int draw() override;
  int update() override;
  int switchMe();

  plat::ImagePtr img;  // null when its file failed to load: nothing is drawn
  int time = 0;        // display time, then the deadline once fully shown

  // The caption pictures by index (captionimg::goal, the grades, the long
  // pass...); null where a file failed to load.
  static std::array<plat::ImagePtr, captionimg::count> image;
};

// An image that spins in and stands until its deadline (`time`, a clock
// value), then shrinks and fades away.
class TSpecImgCaption : public TImgCaption {
 public:
  int draw() override;
  int update() override;
  int startKilling();
};

// The score caption: a plus sign, the digit images of a value and a label
// image, rising slowly and fading out.
class TTextCaption : public TCaption {
 public:
  int draw() override;
  static int setup();
  int countValue();

  int time = 0;
  int v = 0;
  int imageNumber = 0;  // label slot; 8 and 9 hold no label
  std::vector<plat::ImagePtr> valueList;

  static std::array<plat::ImagePtr, 10> cyfry;
  static plat::ImagePtr plus;
  static std::array<plat::ImagePtr, 10> texty;
};

// The label slots of the score captions.
constexpr int kLabelColorMatch = 0;
constexpr int kLabelPerfectMatch = 1;
constexpr int kLabelPoints = 2;
constexpr int kLabelSequence = 3;

extern TCaptionList captionsList;

// Loads the caption pictures, then the score caption images.
int setupCaptions();

// Null lists mean captionsList; positions in virtual pixels, times in ms.
std::shared_ptr<TImgCaption> createImageCaption(const plat::ImagePtr& image, float x, float y,
                                                int time, TCaptionList* list);
std::shared_ptr<TSpecImgCaption> createSpecImageCaption(const plat::ImagePtr& image, float x,
                                                        float y, int time, TCaptionList* list);
std::shared_ptr<TTextCaption> createTextCaption(int labelIndex, int value, float x, float y,
                                                int time, TCaptionList* list);
TCaptionPtr createSequenceCaption(const std::string& text, float x, float y,
                                  const plat::ImageFontPtr& font, TCaptionList* list);
TCaptionPtr createScoreCaption(const std::string& text, float x, float y,
                               const plat::ImageFontPtr& font, TCaptionList* list);

int _updateCaptions(TCaptionList* list);
int _drawCaptions(TCaptionList* list);
