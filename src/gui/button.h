#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/animdata.h"
#include "gui/declaration.h"
#include "gui/guiobject.h"
#include "platform/image.h"
#include "platform/imagefont.h"

class TGui;

// Button type codes (the values do not follow the order of the keywords).
constexpr int SIMPLE_BUTTON = 0;       // one image that grows under the mouse
constexpr int ANIM_BUTTON = 1;         // a strip played as named animations
constexpr int BLEND_BUTTON = 2;        // normal and hovered cells cross-faded
constexpr int FSTEP_BUTTON = 3;        // idle, hovered, pressed, inactive cells
constexpr int TEXT_BUTTON = 4;         // a caption in an image font
constexpr int TEXT_SPEC_BUTTON1 = 5;   // a caption with a letter wave
constexpr int FSTEP_BLEND_BUTTON = 6;  // the four cells cross-faded

// The clickable widget of the kit. It reacts to the mouse flags its base
// computes each frame and draws itself; screens learn of clicks through the
// GUI, never from the button, and the button plays no sound.
class TButton : public TGuiObject {
 public:
  TButton();

  void draw(float ox, float oy) override;
  // Recomputes the hit rectangle from the point; screens call it after moving
  // a button or changing its caption.
  void countDims() override;
  void CountDims() { countDims(); }
  // The rectangle of a letter-wave caption.
  void countDims2() override;
  TDim drawnRect() const override;
  void updateMe(float ox, float oy) override;

  // Nothing in the game calls it; it stays as one of the class's named operations.
  void setDeltaTime(int ms, int index);
  void interpretujSchemat(const std::string& schema, int dir);
  void updateScaleAndAlpha();
  void sprawdzAnimacje();
  void animUpdate();
  void playAnim(const std::string& name);
  void drawMyTextSpec(const std::string& text, float x, float y);

  // A BUTTON declaration; null (after a report) for an unknown TYP.
  static std::shared_ptr<TButton> CreateFromList(const std::string& name, const TEntryList& entries,
                                                 TGui* gui);

  plat::ImagePtr _image;
  plat::ImageFontPtr _font;
  int _typ = 0;
  int _dir = 0;
  std::optional<TRGB> outLine;
  TAnimDataPtr _animData;
  int frames = 0;
  int aktAnim = 0;
  int aktFrame = 0;
  int _activeFlag = 0;
  int _overFlag = 0;
  int _unactiveFlag = 0;
  int _animNormal = 0;
  int _animActive = 0;
  int _animOver = 0;
  int _animUnActive = 0;
  float _buttonAlpha = 1.0f;
  float _dButtonAlpha = 1.0f;
  float _buttonScale = 1.0f;
  float _dButtonScale = 1.0f;
  std::string _txt;
  // Per-letter scales of the letter wave, one per letter of the caption; they
  // grow with the caption, whatever its length.
  std::vector<float> _textScale;
  float _chrN = 0;
  std::vector<float> _dTextScale;
  int _wykonano = 0;
  float _textWidth = 0;
  float _textHeight = 0;
  float _bigText = 2.0f;
  float _old4StepB = 0;
  float _new4StepB = 0;
  float _oldAlpha = 0;
  float _newAlpha = 0;

 private:
  void fitTextScales(size_t letters);
};

using TButtonPtr = std::shared_ptr<TButton>;

// The creators, one per type. Each sets id, point, flags and class code, and
// computes the hit rectangle.
TButtonPtr button(const std::string& id, const std::string& path, int x, int y, int visible,
                  int active);
TButtonPtr button(const std::string& id, const plat::ImagePtr& image, int x, int y, int visible,
                  int active);
TButtonPtr animButton(const std::string& id, const std::string& path, int x, int y,
                      const std::string& schema, int dir, int visible, int active);
TButtonPtr blendButton(const std::string& id, const std::string& path, int x, int y, int dir,
                       int visible, int active);
TButtonPtr fStepButton(const std::string& id, const std::string& path, int x, int y, int dir,
                       int visible, int active);
TButtonPtr fStepBlendButton(const std::string& id, const std::string& path, int x, int y, int dir,
                            int visible, int active);
TButtonPtr textButton(const std::string& id, const std::string& caption,
                      const plat::ImageFontPtr& font, int x, int y, std::optional<TRGB> rgb,
                      std::optional<TRGB> outline, int visible, int active);
TButtonPtr specTextButton1(const std::string& id, const std::string& caption,
                           const plat::ImageFontPtr& font, int x, int y, std::optional<TRGB> rgb,
                           std::optional<TRGB> outline, int visible, int active);
