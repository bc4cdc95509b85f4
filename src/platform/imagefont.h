#pragma once

#include <memory>
#include <string>

namespace plat {

// A TrueType font rendered at one pixel size into anti-aliased glyph images.
class ImageFont;
using ImageFontPtr = std::shared_ptr<ImageFont>;

// The largest pixel size a font is made at. The game's fonts are well under
// 200 pixels, but the asset generator draws the logo's largest letters four
// times as large (296 pixels); a size of thousands would take minutes and
// gigabytes.
constexpr int kMaxFontSize = 320;

// Null when the file is missing or not a font, or the size is outside 1 to
// kMaxFontSize.
ImageFontPtr loadImageFont(const std::string& path, int size, bool smooth = true);
// Null selects the built-in default font.
void setImageFont(const ImageFontPtr& font);
ImageFontPtr getImageFont();  // the current font, never null (the default when none is set)

// Text is UTF-8; every code point is one character. Widths are whole pixels
// of the unscaled font.
int textWidth(const std::string& text);
int textHeight(const std::string& text);
int fontHeight(const ImageFontPtr& font);  // line height; 0 for null
int fontSize(const ImageFontPtr& font);
int fontTextWidth(const ImageFontPtr& font, const std::string& text);

}  // namespace plat
