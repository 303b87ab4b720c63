/*
 * Compresses a pixel array with libjpeg, one scanline at a time through a three-byte-per-pixel row
 * buffer.
 */
#include "tests/support/jpeg_file.h"

#include <cstddef>
#include <cstdio>
#include <vector>

// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>

bool SaveJpeg(const char* path, int32_t width, int32_t height, const uint32_t* pixels,
              int quality, bool progressive) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the colour space set above and overwrite quality and scan settings, so
  // those two calls must follow.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
  // jpeg_write_scanlines advances next_scanline, which ends the loop.
  while (info.next_scanline < info.image_height) {
    const uint32_t* p = pixels + static_cast<size_t>(info.next_scanline) * width;
    for (int32_t x = 0; x < width; ++x) {
      // Alpha is dropped: 0xFF123456 is stored as 0x12, 0x34, 0x56.
      row[3 * x] = static_cast<unsigned char>(p[x] >> 16);
      row[3 * x + 1] = static_cast<unsigned char>(p[x] >> 8);
      row[3 * x + 2] = static_cast<unsigned char>(p[x]);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Closing flushes the buffered bytes, so a failure at that point also returns false.
  return std::fclose(file) == 0;
}
