// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The screen model as a text terminal shows it: one terminal cell per text cell. Cells with
// text show it in its colour over the graphics beneath; blank cells show the graphics as two
// colours split at an eighth of the cell's height (a lower-eighth block), placed so that thin
// lines such as the outlines between stacked discs stay visible (a plain blank where the cell
// has one colour).
// Pure functions, so the mapping and the diff are testable without a terminal. An update maps
// only the cells under the screen's damage, so that its cost follows what changed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/screen.h"

namespace console {

struct TerminalCell {
  std::string glyph;  // UTF-8; empty for the right half of a full-width character
  PaletteIndex foreground = 0;
  PaletteIndex background = 0;
  bool operator==(const TerminalCell&) const = default;
};

using TerminalFrame = std::array<std::array<TerminalCell, kColumns>, kRows>;

// The cells of a frame that an update changed, and the rows [firstRow, lastRow] that hold them.
struct TerminalChanges {
  std::array<std::array<bool, kColumns>, kRows> cells{};
  int firstRow = kRows, lastRow = -1;
};

TerminalFrame toTerminalFrame(const Screen& screen);

// Brings `frame`, the mapping of the screen last mapped, up to `screen`, which differs from
// that one only inside `damage`, and notes in `changes` the cells that changed.
void updateTerminalFrame(TerminalFrame& frame, const Screen& screen, const Damage& damage,
                         TerminalChanges& changes);

// 24-bit colour, the 256-colour cube, or the 16 ANSI colours (the palette's RGBI order
// mapped onto ANSI's, bright ones with SGR 90-97 and 100-107).
enum class ColourMode { TrueColour, Cube256, Ansi16 };

// The bytes that turn a terminal showing a frame into one showing `after`, the cells in
// `changes` being those that differ, with the grid's top-left corner at 1-based terminal
// position (top, left): only changed cells are written, the cursor moved only where a run of
// changes breaks, colours set only when they change. `changes` null: everything is written.
std::string terminalUpdate(const TerminalChanges* changes, const TerminalFrame& after,
                           ColourMode mode, int top, int left);

}  // namespace console
