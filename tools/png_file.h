// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// PNG files of the game's pictures, written at build time by the icon and screenshot tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// Writes `width` x `height` opaque pixels, row by row, each 0x..RRGGBB (the top byte is
// ignored), as an 8-bit RGB PNG. The same pixels always give the same bytes. False when the
// file cannot be written.
bool writePng(const std::string& path, int width, int height,
              const std::vector<std::uint32_t>& pixels);

}  // namespace tools
