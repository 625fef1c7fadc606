// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Writes the game's icon as PNG files at the sizes desktops ask for, at build time.
// Usage: icongen OUTDIR   writes OUTDIR/SIZE.png for each size
#include <cstdio>
#include <string>

#include "icon/icon.h"
#include "png_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icongen OUTDIR\n");
    return 2;
  }
  for (const int size : {16, 32, 48, 64, 128, 192, 256, 512}) {
    const std::string path = std::string(argv[1]) + "/" + std::to_string(size) + ".png";
    if (!tools::writePng(path, size, size, icon::render(size))) {
      std::fprintf(stderr, "icongen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
