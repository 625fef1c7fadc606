// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The 16 colours behind the palette indices: the classic RGBI console order. All distinct;
// 0 (black) reads well on 11, 13 and 15, and 7 (light grey) on 5 (magenta).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "console/screen.h"

namespace console {

// 0xRRGGBB per palette index.
inline constexpr std::array<std::uint32_t, 16> kPaletteRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

using PixelColours = std::array<std::uint32_t, 16>;  // one pixel value per palette index

// The palette as R, G, B, A bytes in memory order (a canvas's ImageData), on this machine.
PixelColours rgbaByteColours();

// The picture inside `area`, text over graphics, as pixels row by row (`pitchPixels` apart,
// `out` the plane's point (0, 0)); the rest of `out` is left as it is. `scratch` holds the
// palette indices on the way. The one routine by which the window and the page turn a
// screen's damage into pixels.
void composePixels(const Screen& screen, const Damage& area,
                   std::span<PaletteIndex, kPlaneWidth * kPlaneHeight> scratch,
                   const PixelColours& colours, std::uint32_t* out, int pitchPixels);

}  // namespace console
