// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/palette.h"

#include <cstddef>
#include <cstring>

namespace console {

PixelColours rgbaByteColours() {
  PixelColours colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const std::uint32_t rgb = kPaletteRgb[i];
    const unsigned char bytes[4] = {static_cast<unsigned char>(rgb >> 16),
                                    static_cast<unsigned char>(rgb >> 8),
                                    static_cast<unsigned char>(rgb), 0xFF};
    // Copying bytes rather than shifting them into a word keeps R first in memory on either byte
    // order: 0xAA5500 is stored as AA 55 00 FF.
    std::memcpy(&colours[i], bytes, sizeof bytes);
  }
  return colours;
}

void composePixels(const Screen& screen, const Damage& area,
                   std::span<PaletteIndex, kPlaneWidth * kPlaneHeight> scratch,
                   const PixelColours& colours, std::uint32_t* out, int pitchPixels) {
  const Damage on = area.onPlane();
  if (on.empty()) return;
  // Only the clipped area of the scratch is refreshed; the rest may be stale, so the loop below
  // keeps to the same bounds.
  screen.compose(scratch, on);
  for (int y = on.top; y < on.bottom; ++y) {
    const PaletteIndex* src = scratch.data() + y * kPlaneWidth;
    std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * pitchPixels;
    // The mask keeps the index within the 16 colours, whatever the upper bits hold.
    for (int x = on.left; x < on.right; ++x)
      row[x] = colours[src[x] & 0x0F];
  }
}

}  // namespace console
