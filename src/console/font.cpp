// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/font.h"

#include <algorithm>

#include "console/utf8.h"

namespace console {

const Glyph* findGlyph(char32_t code) {
  const Glyph* begin = font_data::kGlyphs;
  const Glyph* end = begin + font_data::kGlyphCount;
  const Glyph* it =
      std::lower_bound(begin, end, code, [](const Glyph& g, char32_t c) { return g.code < c; });
  // The search stops at the first code not below `code`, which may be a neighbour's or the end.
  return it != end && it->code == code ? it : nullptr;
}

int displayWidth(char32_t code) {
  if (const Glyph* glyph = findGlyph(code)) return glyph->wide ? 2 : 1;
  // Hangul jamo, CJK symbols to Yi, Hangul syllables, compatibility ideographs, full-width forms.
  const bool wide = (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
                    (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
                    (code >= 0xFF01 && code <= 0xFF60) || (code >= 0xFFE0 && code <= 0xFFE6);
  return wide ? 2 : 1;
}

int textWidth(std::string_view text) {
  int width = 0;
  while (!text.empty())
    width += displayWidth(popCodePoint(text));
  return width;
}

}  // namespace console
