#include "platform/imagefont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/files.h"
#include "platform/imagefont_draw.h"
#include "platform/pixmap.h"
#include "platform/renderer.h"
#include "platform/utf8.h"

namespace plat {

// One face at one pixel size; glyph images are made the first time a
// character is measured or drawn and kept for the font's life.
class ImageFont {
 public:
  struct Glyph {
    PixmapPtr pixmap;  // A8; null for blank glyphs
    // The pixmap premultiplied, made when the glyph is first drawn: text is
    // drawn every frame, often several times over for its outline.
    mutable std::shared_ptr<const Image::Cache> texels;
    int left = 0;     // from the pen to the image's left edge
    int top = 0;      // from the baseline up to the image's top edge
    int advance = 0;  // whole pixels
  };

  ImageFont(int size, bool smooth) : size_(size), smooth_(smooth) {}
  ~ImageFont() {
    if (face_) FT_Done_Face(face_);
  }
  ImageFont(const ImageFont&) = delete;
  ImageFont& operator=(const ImageFont&) = delete;

  bool open(FT_Library library, std::shared_ptr<const std::vector<uint8_t>> bytes) {
    data_ = std::move(bytes);  // FreeType reads from it for the face's life
    if (FT_New_Memory_Face(library, data_->data(), static_cast<FT_Long>(data_->size()), 0,
                           &face_) != 0) {
      face_ = nullptr;
      return false;
    }
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size_)) != 0) return false;
    const FT_Size_Metrics& m = face_->size->metrics;
    ascender_ = static_cast<int>((m.ascender + 63) >> 6);
    descender_ = static_cast<int>(m.descender >> 6);  // negative, rounded away from the baseline
    return true;
  }

  int size() const { return size_; }
  int ascender() const { return ascender_; }
  int lineHeight() const { return ascender_ - descender_; }

  const Glyph& glyph(char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    return glyphs_.emplace(cp, render(cp)).first->second;
  }

  int width(const std::string& text) {
    int w = 0;
    for (size_t pos = 0; pos < text.size();) w += glyph(utf8::next(text, pos)).advance;
    return w;
  }

 private:
  Glyph render(char32_t cp) {
    Glyph g;
    // Control characters (a carriage return left at a line's end, a tab)
    // are neither shown nor measured.
    if (!face_ || cp < 32 || cp == 127) return g;
    const FT_Int32 flags = smooth_ ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
    if (FT_Load_Char(face_, cp, flags) != 0) return g;
    const FT_GlyphSlot slot = face_->glyph;
    // A glyph is measured before it is drawn: a broken font can hold one that
    // reaches far outside its em square, which would render to an image of
    // gigabytes. Such a glyph stays blank.
    const long limit = (4L * size_ + 64) * 64;
    if (slot->metrics.width > limit || slot->metrics.height > limit) return g;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(slot, smooth_ ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
      return g;
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    const FT_Bitmap& bm = slot->bitmap;
    const int w = static_cast<int>(bm.width);
    const int h = static_cast<int>(bm.rows);
    if (w <= 0 || h <= 0 || !bm.buffer) return g;
    auto pixmap = std::make_shared<Pixmap>(w, h, Pixmap::Format::A8);
    uint8_t* out = pixmap->alpha();
    for (int y = 0; y < h; ++y) {
      const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
      for (int x = 0; x < w; ++x) {
        uint8_t a = 0;
        if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
          a = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
          const int levels = bm.num_grays > 1 ? bm.num_grays - 1 : 255;
          a = static_cast<uint8_t>(row[x] * 255 / levels);
        }
        out[y * w + x] = a;
      }
    }
    g.pixmap = std::move(pixmap);
    return g;
  }

  int size_;
  bool smooth_;
  std::shared_ptr<const std::vector<uint8_t>> data_;
  FT_Face face_ = nullptr;
  int ascender_ = 0;
  int descender_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

namespace {

constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kDefaultFontSize = 14;

FT_Library library() {
  // Made once and kept to the end: faces may outlive any static teardown order.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

ImageFontPtr& currentFont() {
  static ImageFontPtr font;
  return font;
}

const ImageFontPtr& defaultFont() {
  // Without the system font the game still runs: text measures 0 and draws nothing.
  static const ImageFontPtr font = [] {
    ImageFontPtr f = loadImageFont(kDefaultFontPath, kDefaultFontSize, true);
    return f ? f : std::make_shared<ImageFont>(kDefaultFontSize, true);
  }();
  return font;
}

// The bytes of a font file, read once while any font made from it lives:
// the screens make dozens of fonts of their sizes from the same few files,
// and a copy of the file for each came to tens of megabytes. A file changed
// on disk (another size or time) is read again.
std::shared_ptr<const std::vector<uint8_t>> fontFile(const std::string& path) {
  static std::mutex lock;
  static std::unordered_map<std::string, std::weak_ptr<const std::vector<uint8_t>>> files;
  std::error_code ec;
  const std::filesystem::path onDisk(realPath(path));
  const auto size = std::filesystem::file_size(onDisk, ec);
  const auto time =
      ec ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(onDisk, ec);
  std::string key = onDisk.string();
  if (!ec)
    key += '\n' + std::to_string(size) + ' ' + std::to_string(time.time_since_epoch().count());
  const std::lock_guard<std::mutex> hold(lock);
  std::erase_if(files, [](const auto& entry) { return entry.second.expired(); });
  if (!ec)
    if (auto known = files[key].lock()) return known;
  auto bytes = loadBytes(path);
  if (!bytes || bytes->empty()) return nullptr;
  auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
  if (!ec) files[key] = shared;
  return shared;
}

}  // namespace

ImageFontPtr loadImageFont(const std::string& path, int size, bool smooth) {
  if (size < 1 || size > kMaxFontSize || !library()) return nullptr;
  auto bytes = fontFile(path);
  if (!bytes) return nullptr;
  auto font = std::make_shared<ImageFont>(size, smooth);
  if (!font->open(library(), std::move(bytes))) return nullptr;
  return font;
}

void setImageFont(const ImageFontPtr& font) { currentFont() = font; }

ImageFontPtr getImageFont() { return currentFont() ? currentFont() : defaultFont(); }

int textWidth(const std::string& text) { return getImageFont()->width(text); }

int textHeight(const std::string&) { return getImageFont()->lineHeight(); }

int fontHeight(const ImageFontPtr& font) { return font ? font->lineHeight() : 0; }

int fontSize(const ImageFontPtr& font) { return font ? font->size() : 0; }

int fontTextWidth(const ImageFontPtr& font, const std::string& text) {
  return font ? font->width(text) : 0;
}

void drawGlyphRun(const std::string& text, float x, float y) {
  const ImageFontPtr font = getImageFont();
  // Nothing changes the drawing state between the glyphs.
  const TexelRun run = texelRun(x, y);
  int pen = 0;
  for (size_t pos = 0; pos < text.size();) {
    const ImageFont::Glyph& g = font->glyph(utf8::next(text, pos));
    if (g.pixmap) {
      if (!g.texels) {
        auto texels = std::make_shared<Image::Cache>(
            Image::Cache::fromPixmap(*g.pixmap, 0, 0, g.pixmap->width(), g.pixmap->height()));
        texels->stamp = Image::Cache::newStamp();
        g.texels = std::move(texels);
      }
      drawTexels(run, g.texels, static_cast<float>(pen + g.left),
                 static_cast<float>(font->ascender() - g.top));
    }
    pen += g.advance;
  }
}

bool glyphRunInk(const std::string& text, int& left, int& top, int& right, int& bottom) {
  const ImageFontPtr font = getImageFont();
  bool any = false;
  int pen = 0;
  for (size_t pos = 0; pos < text.size();) {
    const ImageFont::Glyph& g = font->glyph(utf8::next(text, pos));
    if (g.pixmap && g.pixmap->width() > 0 && g.pixmap->height() > 0) {
      const int x0 = pen + g.left, y0 = font->ascender() - g.top;
      const int x1 = x0 + g.pixmap->width(), y1 = y0 + g.pixmap->height();
      left = any ? std::min(left, x0) : x0;
      top = any ? std::min(top, y0) : y0;
      right = any ? std::max(right, x1) : x1;
      bottom = any ? std::max(bottom, y1) : y1;
      any = true;
    }
    pen += g.advance;
  }
  return any;
}

}  // namespace plat
