// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "png_file.h"

#include <png.h>

#include <cstdio>

namespace tools {

// Packs the pixels row by row into one reused RGB buffer for libpng; success and libpng errors
// meet at the same cleanup. `pixels` must hold at least width * height entries, as no size is
// checked.
bool writePng(const std::string& path, int width, int height,
              const std::vector<std::uint32_t>& pixels) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);  // before libpng may jump
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // A libpng error jumps back here with a nonzero value, so `ok` becomes false and the writing is
  // skipped.
  const bool ok = info != nullptr && setjmp(png_jmpbuf(png)) == 0;
  if (ok) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * width + x];
        // The casts keep the low byte: 0x00123456 gives 0x12, 0x34, 0x56.
        row[3 * x] = static_cast<png_byte>(pixel >> 16);
        row[3 * x + 1] = static_cast<png_byte>(pixel >> 8);
        row[3 * x + 2] = static_cast<png_byte>(pixel);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  // fclose comes first so that the file is closed even after a failure, and a failed final flush
  // counts too.
  return std::fclose(file) == 0 && ok;
}

}  // namespace tools
