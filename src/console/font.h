// Glyph look-up over the embedded Unifont table.
#pragma once

#include <string_view>

#include "console/font_data.h"

namespace console {

using Glyph = font_data::Glyph;

// The glyph for `code`, or nullptr when the font has none (shown as a blank cell).
const Glyph* findGlyph(char32_t code);

// Display width in text cells: 2 for a 16 px glyph, else 1 (also for characters without a glyph).
int displayWidth(char32_t code);
// The display width of a UTF-8 text.
int textWidth(std::string_view text);

}  // namespace console
