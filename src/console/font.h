// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Glyph look-up over the embedded Unifont table, which holds only the characters the game's
// texts use (with printable ASCII and the digits).
#pragma once

#include <string_view>

#include "console/font_data.h"

namespace console {

using Glyph = font_data::Glyph;

// The glyph for `code`, or nullptr when the table has none (shown as a blank cell): a text
// that needs it was not among the sources the table is made from.
const Glyph* findGlyph(char32_t code);

// Display width in text cells: 2 for a 16 px glyph, else 1; for a character without a glyph,
// 2 in the East Asian wide ranges, else 1.
int displayWidth(char32_t code);
// The display width of a UTF-8 text.
int textWidth(std::string_view text);

}  // namespace console
