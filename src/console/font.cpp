#include "console/font.h"

#include <algorithm>

#include "console/utf8.h"

namespace console {

const Glyph* findGlyph(char32_t code) {
  const Glyph* begin = font_data::kGlyphs;
  const Glyph* end = begin + font_data::kGlyphCount;
  const Glyph* it =
      std::lower_bound(begin, end, code, [](const Glyph& g, char32_t c) { return g.code < c; });
  return it != end && it->code == code ? it : nullptr;
}

int displayWidth(char32_t code) {
  const Glyph* glyph = findGlyph(code);
  return glyph != nullptr && glyph->wide ? 2 : 1;
}

int textWidth(std::string_view text) {
  int width = 0;
  while (!text.empty())
    width += displayWidth(popCodePoint(text));
  return width;
}

}  // namespace console
