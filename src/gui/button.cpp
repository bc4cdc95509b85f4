/*
 * Animates, draws and measures a button according to its type code. updateMe turns the mouse flags
 * into cells, scales and alphas, easing where a type grows or fades, and draw reads those values
 * without changing the button's state. countDims and countDims2 compute the rectangle at rest, so
 * they must run again after the point, caption or image changes, while drawnRect reports the box
 * at the present scale. Alpha, scale, colour and font are set through shared platform calls, so
 * the drawing code sets what it needs before it draws.
 */
#include "gui/button.h"

#include <algorithm>
#include <optional>

#include "datafile/delta.h"
#include "datafile/utf8.h"
#include "platform/graphics.h"
#include "platform/imagefont.h"
#include "platform/textrec.h"

namespace {

std::vector<std::string> lettersOf(const std::string& text) {
  std::vector<std::string> letters;
  for (size_t pos = 0; pos < text.size();) {
    // Steps by whole UTF-8 characters, so a two-byte Polish letter stays one entry; cutting by
    // bytes would split it.
    const size_t n = utf8::charBytes(text, pos);
    letters.push_back(text.substr(pos, n));
    pos += n;
  }
  return letters;
}

void drawCell(const plat::ImagePtr& image, float x, float y, int cell) {
  if (!image || cell < 0 || cell >= image->frames()) return;
  plat::drawImage(image, x, y, cell);
}

}  // namespace

// The animation data is made with the button, which lets draw read _animData without a null check.
TButton::TButton() : _animData(std::make_shared<TAnimData>()) {
  _alpha = _dAlpha = 1.0f;
  _scale = _dScale = 1.0f;
}

void TButton::fitTextScales(size_t letters) {
  // The lists grow but never shrink: after a shorter caption the spare entries stay and are not
  // read.
  if (_textScale.size() < letters) _textScale.resize(letters, 1.0f);
  if (_dTextScale.size() < letters) _dTextScale.resize(letters, 0.0f);
}

void TButton::updateScaleAndAlpha() {
  easeToward(_buttonScale, _dButtonScale, 0.05f);
  easeToward(_buttonAlpha, _dButtonAlpha, 0.05f);
}

void TButton::updateMe(float, float) {
  switch (_typ) {
    case SIMPLE_BUTTON:
      _dButtonScale = _over ? 1.1f : 1.0f;
      // The easing at the end of updateMe still runs after this reset, so growth toward 1.1 starts
      // again in the same update.
      if (_clicked) _buttonScale = 1.0f;  // a click restarts the growth
      break;
    case TEXT_BUTTON:
      _dButtonScale = _over ? 1.1f : 1.0f;
      if (_clicked || _holded) _buttonScale = 1.0f;  // a held caption keeps its plain size
      break;
    case BLEND_BUTTON:
      _dButtonAlpha = _over ? 1.0f : 0.0f;
      // This type fades faster than the shared easing alone would make it, because
      // updateScaleAndAlpha moves the same alpha a second time.
      easeToward(_buttonAlpha, _dButtonAlpha, wzr);
      break;
    case FSTEP_BUTTON:
      break;
    case FSTEP_BLEND_BUTTON: {
      // The cell number is chosen by priority: pressed 2, hovered 1, idle 0, inactive 3. An
      // inactive button shows cell 3 only while _over is unset.
      const float state = (_over && (_clicked || _holded)) ? 2.0f : _over ? 1.0f : _a ? 0.0f : 3.0f;
      if (state != _new4StepB) {
        // Going from idle to hovered stores 0 as the old cell and restarts the fade of cell 1 from
        // zero. At a delta of 1 the fade takes about 20 updates. A change in mid-fade makes the
        // unfinished cell the old one.
        _old4StepB = _new4StepB;
        _newAlpha = 0;
      }
      _new4StepB = state;
      if (_newAlpha < 1.0f) {
        _newAlpha += 0.05f * delta;
        if (_newAlpha > 1.0f) _newAlpha = 1.0f;
      }
      break;
    }
    case ANIM_BUTTON:
      sprawdzAnimacje();
      animUpdate();
      break;
    case TEXT_SPEC_BUTTON1: {
      const auto letters = lettersOf(_txt);
      fitTextScales(letters.size());
      if (!_over) {
        _chrN = 0;
        std::fill(_textScale.begin(), _textScale.end(), 1.0f);
        break;
      }
      // The whole part of _chrN is the letter's index and the fraction is how far its turn has
      // gone; at a delta of 1 a turn lasts 12.5 updates.
      _chrN += 0.08f * delta;
      if (_chrN >= static_cast<float>(letters.size())) _chrN = 0;
      // One blank is skipped per update, keeping the fraction.
      const size_t at = static_cast<size_t>(_chrN);
      if (at < letters.size() && letters[at] == " ") _chrN += 1.0f;
      std::fill(_textScale.begin(), _textScale.end(), 1.0f);
      // The index is taken again because the blank may have moved _chrN on, and past the end if
      // the caption ends in a blank; the next update then wraps to 0.
      const size_t i = static_cast<size_t>(_chrN);
      if (i < letters.size()) {
        // The waving letter grows over the first half of its turn and shrinks
        // back to its plain size over the second.
        const float d = _chrN - static_cast<float>(i);
        // With _bigText at 2, d = 0.25 gives 1.5, d = 0.5 the peak of 2, and d = 0.75 gives 1.5
        // again.
        _textScale[i] = d < 0.5f ? 1.0f + d * _bigText : 1.0f + (1.0f - d) * _bigText;
      }
      break;
    }
    default:
      break;
  }
  updateScaleAndAlpha();
}

void TButton::draw(float ox, float oy) {
  const float px = dim.x + ox;
  const float py = dim.y + oy;
  plat::setAlpha(_alpha * _buttonAlpha);
  // This scale is the default for the cases below; those that must not grow under the mouse set
  // the plain _scale again.
  plat::setScale(_scale * _buttonScale, _scale * _buttonScale);
  plat::setColor(rgb.r, rgb.g, rgb.b);

  switch (_typ) {
    case SIMPLE_BUTTON:
      plat::setAlpha(_alpha);
      drawCell(_image, px, py, 0);
      break;
    case ANIM_BUTTON: {
      plat::setAlpha(_alpha);
      plat::setScale(_scale, _scale);
      // Frame numbers count cells from 1; drawCell skips one the strip lacks.
      if (aktAnim >= 0 && aktAnim < TAnimData::kAnims) {
        // The list is in play order and aktFrame is a position in it, not a cell: an entry of 3
        // draws cell 2.
        const auto& list = _animData->frameN[aktAnim];
        if (aktFrame >= 0 && aktFrame < static_cast<int>(list.size()))
          drawCell(_image, px, py, list[aktFrame] - 1);
      }
      break;
    }
    case BLEND_BUTTON:
      plat::setScale(_scale, _scale);
      // The normal cell stays at full alpha and the hover cell is laid over it, so the button does
      // not turn see-through halfway.
      plat::setAlpha(_alpha);
      drawCell(_image, px, py, 0);
      plat::setAlpha(_alpha * _buttonAlpha);
      drawCell(_image, px, py, 1);
      break;
    case FSTEP_BUTTON: {
      plat::setAlpha(_alpha);
      plat::setScale(_scale, _scale);
      const int cell = (_over && (_clicked || _holded)) ? 2 : _over ? 1 : _a ? 0 : 3;
      drawCell(_image, px, py, cell);
      break;
    }
    case FSTEP_BLEND_BUTTON:
      plat::setScale(_scale, _scale);
      plat::setAlpha(_alpha * _oldAlpha);
      drawCell(_image, px, py, static_cast<int>(_old4StepB));
      plat::setAlpha(_alpha * _newAlpha);
      drawCell(_image, px, py, static_cast<int>(_new4StepB));
      break;
    case TEXT_BUTTON:
    case TEXT_SPEC_BUTTON1: {
      // The caption's own box, with room for its outline and the letters'
      // overhang: the layout check finds a caption that runs into another
      // widget's.
      std::optional<plat::textrec::DeclaredBox> box;
      if (plat::textrec::enabled()) {
        const TDim r = drawnRect();
        box.emplace(widgetBoxOwner(_id).c_str(), r.x + ox - 4, r.y + oy - 4, r.w + 8, r.h + 8);
      }
      plat::setAlpha(_alpha);
      plat::setImageFont(_font);
      const float s = _buttonScale * _scale;
      const int w = plat::textWidth(_txt);
      const int h = plat::textHeight(_txt);
      // The point is the caption's centre. The width is halved as an integer: at scale 1 a width
      // of 101 on x = 300 starts at 250.
      const int tx = static_cast<int>(dim.x - static_cast<float>(w / 2) * s + ox);
      const int ty = static_cast<int>(dim.y - static_cast<float>(h / 2) * s + oy);
      const auto pass = [&](int x, int y) {
        if (_typ == TEXT_SPEC_BUTTON1)
          drawMyTextSpec(_txt, static_cast<float>(x), static_cast<float>(y));
        else
          plat::drawText(_txt, static_cast<float>(x), static_cast<float>(y));
      };
      if (outLine) {
        // The outline is the caption drawn four times, one pixel off along the diagonals; the true
        // colour must come last to lie on top.
        plat::setColor(outLine->r, outLine->g, outLine->b);
        pass(tx - 1, ty - 1);
        pass(tx + 1, ty - 1);
        pass(tx - 1, ty + 1);
        pass(tx + 1, ty + 1);
      }
      plat::setColor(rgb.r, rgb.g, rgb.b);
      pass(tx, ty);
      break;
    }
    default:
      break;
  }
}

void TButton::drawMyTextSpec(const std::string& text, float x, float y) {
  const auto letters = lettersOf(text);
  fitTextScales(letters.size());
  for (size_t i = 0; i < letters.size(); ++i) {
    const float s = _textScale[i];
    const float w = static_cast<float>(plat::textWidth(letters[i]));
    plat::setScale(s, s);
    // The letter grows around its pen point, but the pen moves by the unscaled width. A letter 20
    // wide at scale 2 is drawn from x - 20 and the next pen is x + 23, so its neighbours stay
    // still.
    plat::drawText(letters[i], x - w * s / 2, y - _textHeight * s / 2);
    x += w + 3;
  }
}

void TButton::countDims() {
  if (_typ == TEXT_BUTTON) {
    plat::setImageFont(_font);
    // Measured at scale 1, so the hit rectangle does not change while the caption grows under the
    // mouse.
    plat::setScale(1, 1);
    dim.w = static_cast<float>(plat::textWidth(_txt));
    dim.h = static_cast<float>(plat::textHeight(_txt));
    dim.x1 = dim.x - dim.w / 2;
    dim.y1 = dim.y - dim.h / 2;
    dim.x2 = dim.x + dim.w / 2;
    dim.y2 = dim.y + dim.h / 2;
    return;
  }
  if (_typ == TEXT_SPEC_BUTTON1) {
    // It has no image to measure: its caption gives the rectangle.
    countDims2();
    return;
  }
  // A button without an image keeps an empty rectangle on its point.
  dim.x1 = dim.x - (_image ? _image->handleX() : 0.0f);
  // For image buttons only the corners are set here; the creators fill in dim.w and dim.h.
  dim.y1 = dim.y - (_image ? _image->handleY() : 0.0f);
  dim.x2 = dim.x1 + static_cast<float>(plat::imageWidth(_image));
  dim.y2 = dim.y1 + static_cast<float>(plat::imageHeight(_image));
}

void TButton::countDims2() {
  plat::setImageFont(_font);
  plat::setScale(1, 1);
  dim.h = static_cast<float>(static_cast<int>(_textHeight));
  float w = 0;
  // Every letter adds a gap of 3, the last one too: three letters of 10 make 39. _textHeight must
  // already be set, as it gives the height.
  for (const auto& letter : lettersOf(_txt)) w += static_cast<float>(plat::textWidth(letter) + 3);
  dim.w = w;
  dim.x1 = dim.x - w / 2;
  dim.y1 = dim.y - dim.h;
  dim.x2 = dim.x + w / 2;
  dim.y2 = dim.y;
}

TDim TButton::drawnRect() const {
  TDim r;
  if (_typ == TEXT_BUTTON || _typ == TEXT_SPEC_BUTTON1) {
    // Measuring needs the button's own font, so the current one is put back afterwards and a
    // caller in the middle of drawing is not disturbed.
    const auto previous = plat::getImageFont();
    plat::setImageFont(_font);
    // The caption's box, with the halving and the scale of `draw`.
    const float s = _buttonScale * _scale;
    const int w = plat::textWidth(_txt);
    const int h = plat::textHeight(_txt);
    const float tx = dim.x - static_cast<float>(w / 2) * s;
    const float ty = dim.y - static_cast<float>(h / 2) * s;
    r.x = tx;
    r.y = ty;
    r.w = static_cast<float>(w) * s;
    r.h = static_cast<float>(h) * s;
    if (_typ == TEXT_SPEC_BUTTON1) {
      // Each letter is centred on its pen point, and the pen steps by the
      // letter's width and 3 more (the letters at rest, unwaved).
      const auto letters = lettersOf(_txt);
      float pen = 0, left = 0, right = 0;
      for (size_t i = 0; i < letters.size(); ++i) {
        const float lw = static_cast<float>(plat::textWidth(letters[i]));
        // Widths of 10 and 20 give left = -5, a second pen at 13 and right = 23, so 28 in all. An
        // empty caption leaves a width of 0.
        if (i == 0) left = pen - lw / 2;
        right = pen + lw / 2;
        pen += lw + 3;
      }
      r.x = tx + left;
      r.y = ty - _textHeight / 2;
      r.w = right - left;
      r.h = static_cast<float>(h);
    }
    plat::setImageFont(previous);
  } else {
    // Images are drawn around their handle; only the plain button grows
    // under the mouse.
    const float s = _typ == SIMPLE_BUTTON ? _scale * _buttonScale : _scale;
    r.x = dim.x - (_image ? _image->handleX() : 0.0f) * s;
    r.y = dim.y - (_image ? _image->handleY() : 0.0f) * s;
    r.w = static_cast<float>(plat::imageWidth(_image)) * s;
    r.h = static_cast<float>(plat::imageHeight(_image)) * s;
  }
  r.update();
  return r;
}
