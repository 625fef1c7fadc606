// Writes the game's icon as PNG files at the sizes desktops ask for, at build time.
// Usage: icongen OUTDIR   writes OUTDIR/SIZE.png for each size
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "icon/icon.h"

namespace {

bool writePng(const std::string& path, int size, const std::vector<std::uint32_t>& argb) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  std::vector<png_byte> row(static_cast<std::size_t>(size) * 3);  // before libpng may jump
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  const bool ok = info != nullptr && setjmp(png_jmpbuf(png)) == 0;
  if (ok) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const std::uint32_t pixel = argb[static_cast<std::size_t>(y) * size + x];
        row[3 * x] = static_cast<png_byte>(pixel >> 16);
        row[3 * x + 1] = static_cast<png_byte>(pixel >> 8);
        row[3 * x + 2] = static_cast<png_byte>(pixel);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icongen OUTDIR\n");
    return 2;
  }
  for (const int size : {16, 32, 48, 64, 128, 192, 256, 512}) {
    const std::string path = std::string(argv[1]) + "/" + std::to_string(size) + ".png";
    if (!writePng(path, size, icon::render(size))) {
      std::fprintf(stderr, "icongen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
