/*
 * Turns PNG and JPEG bytes into pixmaps of 32-bit colour words, reads just their sizes, and writes
 * pixmaps out as PNG. Each public call fills a small state struct and passes it to a run function,
 * which creates the library's objects, calls a decode function and destroys them again. The
 * libraries report errors by longjmp to a setjmp in that decode function, so success and failure
 * both come back as an ordinary bool. Probing and decoding share one path, and a headerOnly flag
 * ends it before pixels are allocated.
 */
#include "platform/image_codec.h"

#include <jpeglib.h>
#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace plat::codec {

// Rows are handed to the libraries as bytes B, G, R, A, which is exactly a
// 0xAARRGGBB word on a little-endian machine.
static_assert(std::endian::native == std::endian::little, "pixel words assume little-endian");

namespace {

// Guards against absurd sizes in a broken or hostile header: a few hundred
// bytes can declare an image of gigabytes. The game draws in 1024 x 768 and
// its largest pictures are that size; four times as many pixels is plenty.
constexpr uint32_t kMaxSide = 8192;
constexpr uint64_t kMaxPixels = uint64_t{4} * 1024 * 768;
// A progressive JPEG is a handful of scans; thousands of empty ones would
// keep the decoder busy for a minute.
constexpr int kMaxJpegScans = 100;

// Both limits apply: 8192 x 384 is exactly 3,145,728 pixels and passes, while 8192 x 385 fails
// although each side is within its own limit. Zero sides are refused too, so later code can count
// on at least one pixel.
bool sizeAcceptable(uint32_t w, uint32_t h) {
  return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && uint64_t{w} * h <= kMaxPixels;
}

// ---- PNG ----

// Everything the decoder touches after setjmp lives here, reached through a
// pointer, so nothing the longjmp skips over is left half-updated on the stack.
struct PngDecode {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t pos = 0;
  bool headerOnly = false;
  int width = 0;
  int height = 0;
  PixmapPtr pixmap;
  // One pointer per image row, straight into the pixmap's words, so libpng writes the pixels in
  // place.
  std::vector<png_bytep> rows;
};

// Feeds libpng from memory. pos never passes size, so the subtraction can't wrap; png_error
// doesn't return, so a short read copies nothing.
void pngRead(png_structp png, png_bytep out, png_size_t length) {
  auto* st = static_cast<PngDecode*>(png_get_io_ptr(png));
  if (st->size - st->pos < length) png_error(png, "truncated");
  std::memcpy(out, st->data + st->pos, length);
  st->pos += length;
}

// Replaces libpng's own handler, which would print the message; the text is dropped and the caller
// sees only false.
void pngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngWarning(png_structp, png_const_charp) {}

// The jump target is valid only while this function is on the stack, so the reading calls that can
// fail are all made from here. After a jump the pixmap may be partly filled, which is why callers
// must go by the returned bool.
bool pngDecodeInto(png_structp png, png_infop info, PngDecode* st) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  if (!sizeAcceptable(w, h)) return false;
  const int colorType = png_get_color_type(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  const bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  const bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || trns;

  // These conversions bring every colour type to four 8-bit channels. A 1-bit grey image without
  // transparency, for example, is widened to 8 bits, tripled to RGB and given a filler byte of
  // 0xFF as alpha. They must be requested before png_read_update_info, which works out the
  // resulting row size.
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (trns) png_set_tRNS_to_alpha(png);
  if (bitDepth == 16) png_set_scale_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  if (!alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // libpng writes whole rows into the pixmap, so any row size other than four bytes per pixel
  // would run over row ends or leave gaps.
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4) return false;
  st->width = static_cast<int>(w);
  st->height = static_cast<int>(h);
  if (st->headerOnly) return true;

  st->pixmap = std::make_shared<Pixmap>(static_cast<int>(w), static_cast<int>(h));
  st->pixmap->setHasAlpha(alpha);
  st->rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y)
    st->rows[y] = reinterpret_cast<png_bytep>(st->pixmap->argb() + static_cast<size_t>(y) * w);
  png_read_image(png, st->rows.data());
  // The end chunks are not read: a file cut short after its pixels is still
  // a usable picture.
  return true;
}

// ---- JPEG ----

struct JpegError {
  // Must stay the first member: libjpeg hands back a pointer to it, and jpegErrorExit casts that
  // to the enclosing JpegError to find the jump buffer.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void jpegErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}
void jpegMessage(j_common_ptr) {}

struct JpegDecode {
  const std::vector<uint8_t>* bytes = nullptr;
  bool headerOnly = false;
  int width = 0;
  int height = 0;
  PixmapPtr pixmap;
  std::vector<uint8_t> row;
};

// Called by libjpeg as it works through the data. Scan 101 raises an error through error_exit,
// which lands in the setjmp of jpegDecodeInto like any other failure.
void jpegProgress(j_common_ptr common) {
  auto* cinfo = reinterpret_cast<j_decompress_ptr>(common);
  if (cinfo->input_scan_number > kMaxJpegScans) common->err->error_exit(common);
}

bool jpegDecodeInto(jpeg_decompress_struct* cinfo, JpegError* err, JpegDecode* st,
                    jpeg_progress_mgr* progress) {
  if (setjmp(err->jump)) return false;
  jpeg_create_decompress(cinfo);
  // Set only after jpeg_create_decompress, which clears the struct apart from a few fields such as
  // err and would wipe an earlier progress pointer.
  progress->progress_monitor = jpegProgress;
  cinfo->progress = progress;
  jpeg_mem_src(cinfo, st->bytes->data(), static_cast<unsigned long>(st->bytes->size()));
  if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) return false;
  if (!sizeAcceptable(cinfo->image_width, cinfo->image_height)) return false;
  st->width = static_cast<int>(cinfo->image_width);
  st->height = static_cast<int>(cinfo->image_height);
  if (st->headerOnly) return true;
#ifdef JCS_EXTENSIONS
  cinfo->out_color_space = JCS_EXT_BGRA;
  const bool direct = true;
#else
  cinfo->out_color_space = JCS_RGB;
  const bool direct = false;
#endif
  jpeg_start_decompress(cinfo);
  const int w = static_cast<int>(cinfo->output_width);
  const int h = static_cast<int>(cinfo->output_height);
  st->pixmap = std::make_shared<Pixmap>(w, h);
  st->pixmap->setHasAlpha(false);
  st->row.resize(static_cast<size_t>(w) * cinfo->output_components);
  while (cinfo->output_scanline < cinfo->output_height) {
    // Worked out before the read, because jpeg_read_scanlines advances output_scanline.
    uint32_t* dst = st->pixmap->argb() + static_cast<size_t>(cinfo->output_scanline) * w;
    JSAMPROW row = direct ? reinterpret_cast<JSAMPROW>(dst) : st->row.data();
    if (jpeg_read_scanlines(cinfo, &row, 1) != 1) return false;
    if (!direct) {
      for (int x = 0; x < w; ++x) {
        const uint8_t* p = st->row.data() + x * 3;
        // Packs R, G, B bytes into an opaque word: 0x10, 0x20, 0x30 becomes 0xFF102030.
        dst[x] = 0xFF000000u | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
      }
    }
  }
  if (direct) {
    // The alpha byte of the extended colour space is 0xFF already; make sure.
    uint32_t* px = st->pixmap->argb();
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) px[i] |= 0xFF000000u;
  }
  jpeg_finish_decompress(cinfo);
  return true;
}

// ---- PNG writing ----

struct PngEncode {
  std::vector<uint8_t>* out = nullptr;
  // Filled only for A8 pixmaps; otherwise rows points into the caller's pixmap, which must outlive
  // the encoding.
  std::vector<uint32_t> pixels;
  std::vector<png_bytep> rows;
};

void pngWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* st = static_cast<PngEncode*>(png_get_io_ptr(png));
  st->out->insert(st->out->end(), data, data + length);
}
void pngFlush(png_structp) {}

bool pngEncodeInto(png_structp png, png_infop info, PngEncode* st, int w, int h) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, st, pngWrite, pngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // The words lie in memory as B, G, R, A while PNG stores R, G, B, A, so libpng swaps them as it
  // writes.
  png_set_bgr(png);
  png_write_image(png, st->rows.data());
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool isPng(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

bool isJpeg(const std::vector<uint8_t>& bytes) {
  // The start-of-image marker FF D8, followed by the FF that opens the next marker.
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

namespace {

// Once both structs exist, every outcome of pngDecodeInto returns here, so they are freed exactly
// once. st belongs to the caller and keeps its vectors and pixmap intact across a longjmp.
bool runPng(const std::vector<uint8_t>& bytes, PngDecode& st) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  st.data = bytes.data();
  st.size = bytes.size();
  png_set_read_fn(png, &st, pngRead);
  const bool ok = pngDecodeInto(png, info, &st);
  png_destroy_read_struct(&png, &info, nullptr);
  return ok;
}

bool runJpeg(const std::vector<uint8_t>& bytes, JpegDecode& st) {
  jpeg_decompress_struct cinfo;
  // Zeroed so that jpeg_destroy_decompress finds a null memory manager and does nothing if
  // creation itself failed.
  std::memset(&cinfo, 0, sizeof cinfo);
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegErrorExit;
  err.mgr.output_message = jpegMessage;
  st.bytes = &bytes;
  jpeg_progress_mgr progress;
  std::memset(&progress, 0, sizeof progress);
  const bool ok = jpegDecodeInto(&cinfo, &err, &st, &progress);
  jpeg_destroy_decompress(&cinfo);
  return ok;
}

uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The decoder fails on a file cut inside its pixel data, but reads no further
// than the last pixel chunk: a chunk cut short before or inside the pixel data
// is fatal, a missing or cut end after it is not.
bool pngChunksComplete(const std::vector<uint8_t>& bytes) {
  // Starts after the 8-byte signature. Each chunk is a 4-byte length, a 4-byte type, the data and
  // a 4-byte checksum, hence the step of length + 12: a 13-byte header chunk at 8 leads to the
  // next at 33.
  size_t pos = 8;
  bool seenPixels = false;
  while (pos < bytes.size()) {
    if (bytes.size() - pos < 8) return seenPixels;
    const uint32_t length = bigEndian32(bytes.data() + pos);
    const bool pixels = std::memcmp(bytes.data() + pos + 4, "IDAT", 4) == 0;
    if (std::memcmp(bytes.data() + pos + 4, "IEND", 4) == 0) return seenPixels;
    // The sum is 64-bit so that a length near the 32-bit maximum can't wrap and pass. A cut pixel
    // chunk fails even when earlier ones were whole; a cut chunk of another type passes only once
    // pixels were seen.
    if (bytes.size() - pos - 8 < uint64_t{length} + 4) return seenPixels && !pixels;
    seenPixels = seenPixels || pixels;
    pos += size_t{length} + 12;
  }
  return seenPixels;
}

}  // namespace

PixmapPtr decodePng(const std::vector<uint8_t>& bytes) {
  PngDecode st;
  return runPng(bytes, st) ? st.pixmap : nullptr;
}

PixmapPtr decodeJpeg(const std::vector<uint8_t>& bytes) {
  JpegDecode st;
  return runJpeg(bytes, st) ? st.pixmap : nullptr;
}

// The header pass alone would accept a file cut inside its pixels, so the chunk walk follows it.
// width and height are written only on success.
bool probePng(const std::vector<uint8_t>& bytes, int& width, int& height) {
  PngDecode st;
  st.headerOnly = true;
  if (!runPng(bytes, st) || !pngChunksComplete(bytes)) return false;
  width = st.width;
  height = st.height;
  return true;
}

bool probeJpeg(const std::vector<uint8_t>& bytes, int& width, int& height) {
  JpegDecode st;
  st.headerOnly = true;
  if (!runJpeg(bytes, st)) return false;
  width = st.width;
  height = st.height;
  return true;
}

// Returns false for an empty pixmap. out is replaced, not appended to, and after a failure while
// writing it may hold part of a file, so use it only when the result is true.
bool encodePng(const Pixmap& pixmap, std::vector<uint8_t>& out) {
  const int w = pixmap.width(), h = pixmap.height();
  if (w <= 0 || h <= 0) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  PngEncode st;
  st.out = &out;
  out.clear();
  const uint32_t* src = pixmap.argb();
  // A8 pixmaps have no colour words for libpng to read, so a 32-bit copy is built first and the
  // row pointers go to that.
  if (pixmap.format() == Pixmap::Format::A8) {
    st.pixels.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        st.pixels[static_cast<size_t>(y) * w + x] = pixmap.readPixel(x, y);
    src = st.pixels.data();
  }
  st.rows.resize(h);
  // The const_cast only satisfies libpng's signature: it converts a copy of each row and leaves
  // the source pixels unchanged.
  for (int y = 0; y < h; ++y)
    st.rows[y] =
        reinterpret_cast<png_bytep>(const_cast<uint32_t*>(src + static_cast<size_t>(y) * w));
  const bool ok = pngEncodeInto(png, info, &st, w, h);
  png_destroy_write_struct(&png, &info);
  return ok;
}

}  // namespace plat::codec
