#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pixmap.h"

namespace plat {

// Image flags.
constexpr int MASKEDIMAGE = 1;     // in an image without alpha, pure black becomes transparent
constexpr int FILTEREDIMAGE = 2;   // smooth (bilinear) sampling when scaled or rotated
constexpr int MIPMAPPEDIMAGE = 4;  // accepted, has no effect
constexpr int DEFAULT_IMAGE_FLAGS = MASKEDIMAGE | FILTEREDIMAGE;

// A drawable image of one or more equally sized cells (frames) with a handle:
// the point of the image that is placed at the drawing position.
class Image {
 public:
  // `frames` cleared cells of width x height.
  Image(int width, int height, int frames, int flags);
  // Cells made already (each at least width x height), taken as they are.
  Image(int width, int height, std::vector<PixmapPtr> cells, int flags);
  // One cell of width x height kept as the encoded file: decoded when its
  // pixels are first needed. The bytes must have passed pixmapSizeFromMemory
  // with that size; if they fail to decode after all, the cell is blank.
  Image(int width, int height, std::shared_ptr<const std::vector<uint8_t>> encoded, int flags);
  // `count` cells of width x height of the encoded strip, `perRow` to a row,
  // the first at cell `first`: decoded when the first of them is needed.
  // The strip's size must hold them (checked with pixmapSizeFromMemory).
  Image(int width, int height, std::shared_ptr<const std::vector<uint8_t>> encoded, int perRow,
        int first, int count, int flags);

  int width() const { return width_; }
  int height() const { return height_; }
  int frames() const { return static_cast<int>(frames_.size()); }
  int flags() const { return flags_; }

  float handleX() const { return handleX_; }
  float handleY() const { return handleY_; }
  void setHandle(float x, float y) {
    handleX_ = x;
    handleY_ = y;
  }

  // The pixels of a cell; after changing them call `changed` (unlockImage does).
  PixmapPtr frame(int index) const;
  void setFrame(int index, PixmapPtr pixmap);
  void changed(int index);

  // Renderer-private data derived from the pixels (premultiplied copies and
  // the like), rebuilt lazily after `changed`.
  struct Cache;
  Cache* cache(int index) const;
  // The same, shared: it stays valid after the image changes or goes.
  std::shared_ptr<const Cache> sharedCache(int index) const;

  ~Image();

  // Gives back the decoded pixels of a picture read from a file when it has
  // not been used (drawn, or its texels read) since `moment` of
  // pictureClock() and nobody holds its pixels; the next use decodes them
  // again, to the same pixels. True when anything was given back.
  bool releaseIfUnusedSince(uint64_t moment);

 private:
  int width_;
  int height_;
  int flags_;
  float handleX_ = 0;
  float handleY_ = 0;
  // Null for a cell of an encoded image not decoded yet (or dropped again).
  mutable std::vector<PixmapPtr> frames_;
  mutable std::vector<std::shared_ptr<Cache>> caches_;
  std::shared_ptr<const std::vector<uint8_t>> encoded_;
  // Where the cells lie in the encoded picture: cell i is the strip's cell
  // first_ + i, perRow_ to a row (a single picture is one cell at 0).
  int perRow_ = 1;
  int first_ = 0;
  bool strip_ = false;
  // Once anybody got the pixels they may hold and change them: from then on
  // the decoded cell is kept for good.
  mutable bool handedOut_ = false;
  // pictureClock() when the picture was last used.
  mutable uint64_t lastUse_ = 0;
  mutable bool registered_ = false;  // listed among the pictures holding decoded pixels

  void used() const;

  const PixmapPtr& pixels(int index) const;
  void decodeStrip(int index) const;
};

using ImagePtr = std::shared_ptr<Image>;

// Loading works before any display exists. A negative flags value means the
// default flags. Missing or unreadable files give null; nothing is reported here
// (the game reports what it wants to).
ImagePtr loadImage(const std::string& path, int flags = -1);
ImagePtr loadImage(const PixmapPtr& pixmap, int flags = -1);
// A strip of cells, read left to right then top to bottom; `first` skips cells.
ImagePtr loadAnimImage(const std::string& path, int cellWidth, int cellHeight, int first, int count,
                       int flags = -1);
ImagePtr loadAnimImage(const PixmapPtr& pixmap, int cellWidth, int cellHeight, int first, int count,
                       int flags = -1);
ImagePtr createImage(int width, int height, int frames = 1, int flags = -1);

// The moment of the pictures' use: advanced by every presented frame.
uint64_t pictureClock();
void advancePictureClock();
// Every picture read from a file and not used since `moment` gives back its
// decoded pixels (see Image::releaseIfUnusedSince): what a screen that has
// ended drew and the next one does not. Returns how many gave any back.
size_t releasePicturesUnusedSince(uint64_t moment);

// Null-safe queries: a missing image measures 0 x 0 and has no frames.
int imageWidth(const ImagePtr& image);
int imageHeight(const ImagePtr& image);
int imageFrames(const ImagePtr& image);
void setImageHandle(const ImagePtr& image, float x, float y);
void midHandleImage(const ImagePtr& image);

// Lock returns the cell's pixels for reading and writing (null for a missing
// image or frame); unlock tells the renderer they changed.
PixmapPtr lockImage(const ImagePtr& image, int frame = 0);
void unlockImage(const ImagePtr& image, int frame = 0);

}  // namespace plat
