// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The game's icon, drawn by the game's own routines in its own palette: peg 1 with the full
// tower of eight discs on the board, as the disc-count question's answer 8 shows it.
#pragma once

#include <cstdint>
#include <vector>

namespace icon {

// `size` x `size` pixels, 0xAARRGGBB, row by row, opaque.
std::vector<std::uint32_t> render(int size);

}  // namespace icon
