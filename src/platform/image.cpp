#include "platform/image.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "platform/files.h"
#include "platform/renderer.h"

namespace plat {

namespace {

int resolveFlags(int flags) { return flags < 0 ? DEFAULT_IMAGE_FLAGS : flags; }

// In a picture without alpha, pure black becomes transparent.
void applyMask(Pixmap& cell, bool sourceHasAlpha, int flags) {
  if (!(flags & MASKEDIMAGE) || sourceHasAlpha) return;
  uint32_t* px = cell.argb();
  for (size_t i = 0, n = static_cast<size_t>(cell.width()) * cell.height(); i < n; ++i)
    if ((px[i] & 0x00FFFFFFu) == 0) px[i] = 0;
  cell.setHasAlpha(true);
}

// The pixels an image keeps for one cell: always its own RGBA copy, with the
// black mask already turned into alpha, so locking shows what is drawn and
// the caller's pixmap is never changed behind its back.
PixmapPtr prepareCell(const Pixmap& source, int x, int y, int w, int h, int flags) {
  PixmapPtr cell;
  if (source.format() == Pixmap::Format::RGBA8888) {
    cell = source.window(x, y, w, h);
  } else {
    cell = std::make_shared<Pixmap>(w, h);
    for (int cy = 0; cy < h; ++cy)
      for (int cx = 0; cx < w; ++cx) cell->writePixel(cx, cy, source.readPixel(x + cx, y + cy));
    cell->setHasAlpha(true);
  }
  applyMask(*cell, source.hasAlpha(), flags);
  return cell;
}

}  // namespace

namespace {

// One straight-alpha pixel premultiplied by its alpha.
inline uint32_t premultiplied(uint32_t p) {
  const uint32_t a = p >> 24;
  if (a == 255) return p;
  const uint32_t r = ((p >> 16) & 0xFF) * a / 255;
  const uint32_t g = ((p >> 8) & 0xFF) * a / 255;
  const uint32_t b = (p & 0xFF) * a / 255;
  return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace

namespace {

uint64_t& clock() {
  static uint64_t now = 0;
  return now;
}

// The pictures read from files that hold decoded pixels, to give them back
// when no screen draws them any more. Never destroyed: pictures held by
// static objects may go after any other static.
std::unordered_set<const Image*>& decodedPictures() {
  static auto* pictures = new std::unordered_set<const Image*>();
  return *pictures;
}

}  // namespace

uint64_t pictureClock() { return clock(); }
void advancePictureClock() { ++clock(); }

size_t releasePicturesUnusedSince(uint64_t moment) {
  // Released pictures leave the list: collect them first.
  std::vector<Image*> pictures;
  for (const Image* image : decodedPictures()) pictures.push_back(const_cast<Image*>(image));
  size_t released = 0;
  for (Image* image : pictures)
    if (image->releaseIfUnusedSince(moment)) ++released;
  return released;
}

void Image::used() const {
  lastUse_ = clock();
  if (encoded_ && !registered_) {
    decodedPictures().insert(this);
    registered_ = true;
  }
}

bool Image::releaseIfUnusedSince(uint64_t moment) {
  if (!encoded_ || handedOut_ || lastUse_ >= moment) return false;
  bool any = false;
  for (auto& cell : frames_) {
    any = any || cell;
    cell.reset();
  }
  for (auto& cache : caches_) {
    any = any || cache;
    cache.reset();  // a frame being drawn keeps its own share
  }
  decodedPictures().erase(this);
  registered_ = false;
  return any;
}

uint64_t Image::Cache::newStamp() {
  static uint64_t last = 0;
  return ++last;
}

Image::Cache Image::Cache::fromPixmap(const Pixmap& pixmap, int x, int y, int w, int h) {
  Cache c;
  c.width = std::max(0, w);
  c.height = std::max(0, h);
  c.texels.resize(static_cast<size_t>(c.width) * c.height);
  // Text draws build one of these per glyph and frame: rows inside the
  // pixmap are read straight from its memory, only the rest pixel by pixel.
  const bool rowsInside = x >= 0 && x + c.width <= pixmap.width();
  uint32_t all = 0xFF000000u;
  for (int cy = 0; cy < c.height; ++cy) {
    uint32_t* out = c.texels.data() + static_cast<size_t>(cy) * c.width;
    const int py = y + cy;
    if (rowsInside && py >= 0 && py < pixmap.height()) {
      const size_t at = static_cast<size_t>(py) * pixmap.width() + x;
      if (pixmap.format() == Pixmap::Format::A8) {
        // White with the pixmap's alpha: premultiplied, every channel is the alpha.
        const uint8_t* src = pixmap.alpha() + at;
        for (int cx = 0; cx < c.width; ++cx) {
          out[cx] = src[cx] * 0x01010101u;
          all &= out[cx];
        }
      } else {
        const uint32_t* src = pixmap.argb() + at;
        for (int cx = 0; cx < c.width; ++cx) {
          out[cx] = premultiplied(src[cx]);
          all &= out[cx];
        }
      }
    } else {
      for (int cx = 0; cx < c.width; ++cx) {
        out[cx] = premultiplied(pixmap.readPixel(x + cx, py));
        all &= out[cx];
      }
    }
  }
  c.opaque = (all >> 24) == 255;
  return c;
}

Image::Image(int width, int height, int frames, int flags)
    : width_(std::max(0, width)), height_(std::max(0, height)), flags_(resolveFlags(flags)) {
  frames = std::max(0, frames);
  frames_.reserve(frames);
  for (int i = 0; i < frames; ++i) frames_.push_back(std::make_shared<Pixmap>(width_, height_));
  caches_.resize(frames);
}

Image::Image(int width, int height, std::vector<PixmapPtr> cells, int flags)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      flags_(resolveFlags(flags)),
      frames_(std::move(cells)) {
  caches_.resize(frames_.size());
}

Image::Image(int width, int height, std::shared_ptr<const std::vector<uint8_t>> encoded, int flags)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      flags_(resolveFlags(flags)),
      frames_(1),
      caches_(1),
      encoded_(std::move(encoded)) {}

Image::Image(int width, int height, std::shared_ptr<const std::vector<uint8_t>> encoded, int perRow,
             int first, int count, int flags)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      flags_(resolveFlags(flags)),
      frames_(static_cast<size_t>(std::max(0, count))),
      caches_(frames_.size()),
      encoded_(std::move(encoded)),
      perRow_(std::max(1, perRow)),
      first_(std::max(0, first)),
      strip_(true) {}

Image::~Image() {
  if (registered_) decodedPictures().erase(this);
}

void Image::decodeStrip(int index) const {
  // One decode cuts every cell still wanted: the one asked for and those
  // not drawn yet (a drawn cell keeps its premultiplied copy instead).
  PixmapPtr whole = loadPixmapFromMemory(*encoded_);
  for (int i = 0; i < frames(); ++i) {
    if (frames_[i] || (i != index && caches_[i])) continue;
    const int cell = first_ + i;
    const int x = (cell % perRow_) * width_, y = (cell / perRow_) * height_;
    if (whole && x + width_ <= whole->width() && y + height_ <= whole->height()) {
      frames_[i] = prepareCell(*whole, x, y, width_, height_, flags_);
    } else {
      // The header promised a strip the data does not hold: blank cells of
      // the promised size keep every caller's arithmetic valid.
      frames_[i] = std::make_shared<Pixmap>(width_, height_);
      frames_[i]->setHasAlpha(true);
    }
  }
}

const PixmapPtr& Image::pixels(int index) const {
  PixmapPtr& cell = frames_[index];
  used();
  if (cell || !encoded_) return cell;
  if (strip_) {
    decodeStrip(index);
    return cell;
  }
  PixmapPtr decoded = loadPixmapFromMemory(*encoded_);
  if (decoded && decoded->width() == width_ && decoded->height() == height_) {
    // A decoded file belongs to nobody else: it becomes the cell without a copy.
    if (decoded->format() != Pixmap::Format::RGBA8888)
      decoded = prepareCell(*decoded, 0, 0, width_, height_, flags_);
    else
      applyMask(*decoded, decoded->hasAlpha(), flags_);
    cell = std::move(decoded);
  } else {
    // The header promised a picture the data does not hold: a blank one of
    // the promised size keeps every caller's arithmetic valid.
    cell = std::make_shared<Pixmap>(width_, height_);
    cell->setHasAlpha(true);
  }
  return cell;
}

PixmapPtr Image::frame(int index) const {
  if (index < 0 || index >= frames()) return nullptr;
  handedOut_ = true;
  return pixels(index);
}

void Image::setFrame(int index, PixmapPtr pixmap) {
  if (index < 0 || index >= frames() || !pixmap) return;
  // Without the encoded picture every other cell must hold its pixels.
  if (encoded_) {
    for (int i = 0; i < frames(); ++i)
      if (i != index) pixels(i);
    encoded_.reset();
  }
  frames_[index] = std::move(pixmap);
  changed(index);
}

void Image::changed(int index) {
  if (index < 0 || index >= frames()) return;
  caches_[index].reset();
}

Image::Cache* Image::cache(int index) const {
  if (index < 0 || index >= frames()) return nullptr;
  used();
  if (caches_[index]) return caches_[index].get();
  return sharedCache(index) ? caches_[index].get() : nullptr;
}

std::shared_ptr<const Image::Cache> Image::sharedCache(int index) const {
  if (index < 0 || index >= frames()) return nullptr;
  used();
  if (!caches_[index]) {
    const Pixmap& px = *pixels(index);
    caches_[index] = std::make_shared<Cache>(
        Cache::fromPixmap(px, 0, 0, std::min(width_, px.width()), std::min(height_, px.height())));
    caches_[index]->stamp = Cache::newStamp();
    // Drawing needs only the premultiplied copy; straight pixels nobody
    // holds are decoded again if they are ever asked for.
    if (encoded_ && !handedOut_) frames_[index].reset();
  }
  return caches_[index];
}

ImagePtr loadImage(const std::string& path, int flags) {
  // Only the header is read now: most pictures are decoded long after the
  // start, many never, and decoding them all made the start slow.
  auto bytes = loadBytes(path);
  int w = 0, h = 0;
  if (!bytes || !pixmapSizeFromMemory(*bytes, w, h) || w <= 0 || h <= 0) return nullptr;
  return std::make_shared<Image>(
      w, h, std::make_shared<const std::vector<uint8_t>>(std::move(*bytes)), flags);
}

ImagePtr loadImage(const PixmapPtr& pixmap, int flags) {
  if (!pixmap || pixmap->width() <= 0 || pixmap->height() <= 0) return nullptr;
  flags = resolveFlags(flags);
  return std::make_shared<Image>(
      pixmap->width(), pixmap->height(),
      std::vector<PixmapPtr>{prepareCell(*pixmap, 0, 0, pixmap->width(), pixmap->height(), flags)},
      flags);
}

ImagePtr loadAnimImage(const std::string& path, int cellWidth, int cellHeight, int first, int count,
                       int flags) {
  // Like a single picture, the strip is only measured now and decoded when
  // one of its cells is first drawn: a screen's strips are many, and most
  // of their cells wait long for their turn or never come.
  if (cellWidth <= 0 || cellHeight <= 0 || first < 0 || count <= 0) return nullptr;
  auto bytes = loadBytes(path);
  int w = 0, h = 0;
  if (!bytes || !pixmapSizeFromMemory(*bytes, w, h) || w <= 0 || h <= 0) return nullptr;
  const int perRow = w / cellWidth;
  const int rows = h / cellHeight;
  if (perRow <= 0 || rows <= 0 || first > perRow * rows - count) return nullptr;
  return std::make_shared<Image>(cellWidth, cellHeight,
                                 std::make_shared<const std::vector<uint8_t>>(std::move(*bytes)),
                                 perRow, first, count, flags);
}

ImagePtr loadAnimImage(const PixmapPtr& pixmap, int cellWidth, int cellHeight, int first, int count,
                       int flags) {
  if (!pixmap || cellWidth <= 0 || cellHeight <= 0 || first < 0 || count <= 0) return nullptr;
  const int perRow = pixmap->width() / cellWidth;
  const int rows = pixmap->height() / cellHeight;
  // Asking for cells the strip does not have is a broken request, not a
  // reason to read outside the picture.
  if (perRow <= 0 || rows <= 0 || first + count > perRow * rows) return nullptr;
  flags = resolveFlags(flags);
  std::vector<PixmapPtr> cells;
  cells.reserve(count);
  for (int i = 0; i < count; ++i) {
    const int cell = first + i;
    cells.push_back(prepareCell(*pixmap, (cell % perRow) * cellWidth, (cell / perRow) * cellHeight,
                                cellWidth, cellHeight, flags));
  }
  return std::make_shared<Image>(cellWidth, cellHeight, std::move(cells), flags);
}

ImagePtr createImage(int width, int height, int frames, int flags) {
  if (width <= 0 || height <= 0 || frames <= 0) return nullptr;
  return std::make_shared<Image>(width, height, frames, flags);
}

int imageWidth(const ImagePtr& image) { return image ? image->width() : 0; }
int imageHeight(const ImagePtr& image) { return image ? image->height() : 0; }
int imageFrames(const ImagePtr& image) { return image ? image->frames() : 0; }

void setImageHandle(const ImagePtr& image, float x, float y) {
  if (image) image->setHandle(x, y);
}

void midHandleImage(const ImagePtr& image) {
  if (image) image->setHandle(image->width() * 0.5f, image->height() * 0.5f);
}

PixmapPtr lockImage(const ImagePtr& image, int frame) {
  return image ? image->frame(frame) : nullptr;
}

void unlockImage(const ImagePtr& image, int frame) {
  if (image) image->changed(frame);
}

}  // namespace plat
