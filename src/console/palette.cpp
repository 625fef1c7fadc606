// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/palette.h"

#include <cstring>

namespace console {

PixelColours rgbaByteColours() {
  PixelColours colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const std::uint32_t rgb = kPaletteRgb[i];
    const unsigned char bytes[4] = {static_cast<unsigned char>(rgb >> 16),
                                    static_cast<unsigned char>(rgb >> 8),
                                    static_cast<unsigned char>(rgb), 0xFF};
    std::memcpy(&colours[i], bytes, sizeof bytes);
  }
  return colours;
}

void composePixels(const Screen& screen,
                   std::span<PaletteIndex, kPlaneWidth * kPlaneHeight> scratch,
                   const PixelColours& colours, std::uint32_t* out, int pitchPixels) {
  screen.compose(scratch);
  for (int y = 0; y < kPlaneHeight; ++y) {
    const PaletteIndex* src = scratch.data() + y * kPlaneWidth;
    std::uint32_t* row = out + y * pitchPixels;
    for (int x = 0; x < kPlaneWidth; ++x)
      row[x] = colours[src[x] & 0x0F];
  }
}

}  // namespace console
