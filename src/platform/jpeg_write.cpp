/*
 * Turns a pixmap into a JPEG file by way of memory. savePixmapJPEG unpacks the pixels into tight
 * RGB rows, compress has libjpeg encode them into a buffer, and saveBytes writes the result. A
 * libjpeg error jumps back into compress, which then returns false, so no file is written.
 */
#include "platform/jpeg_write.h"

#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/files.h"

namespace plat {
namespace {

// base must stay the first member, because onError casts libjpeg's pointer to it back to the whole
// struct.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, and its default handler ends the process.
void onError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void quiet(j_common_ptr, int) {}

// Compresses rows of packed RGB into a buffer that libjpeg allocates. Only
// plain data lives in this frame, since an error leaves it by longjmp.
bool compress(const uint8_t* rgb, int width, int height, int quality, unsigned char** out,
              unsigned long* size) {
  jpeg_compress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = onError;
  errors.base.emit_message = quiet;
  // This comes before the first call that can fail, or onError would jump through an unfilled
  // buffer.
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, out, size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that has to be set first.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<size_t>(info.next_scanline) * width * 3);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

bool savePixmapJPEG(const Pixmap& pixmap, const std::string& path, int quality) {
  const int width = pixmap.width();
  const int height = pixmap.height();
  if (width <= 0 || height <= 0) return false;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // An A8 pixmap reads back as white here, so it saves as a plain white picture.
      const uint32_t argb = pixmap.readPixel(x, y);
      uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      p[0] = static_cast<uint8_t>(argb >> 16);
      p[1] = static_cast<uint8_t>(argb >> 8);
      p[2] = static_cast<uint8_t>(argb);
    }
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool ok = compress(rgb.data(), width, height, std::clamp(quality, 1, 100), &buffer, &size);
  std::vector<uint8_t> bytes;
  if (ok && buffer) bytes.assign(buffer, buffer + size);
  // libjpeg gets this memory from malloc, so it is released with free.
  std::free(buffer);
  return ok && saveBytes(bytes, path);
}

}  // namespace plat
