// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The embedded glyph table, generated at build time from GNU Unifont (see tools/fontgen.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

namespace console::font_data {

struct Glyph {
  char32_t code;
  bool wide;               // 16 px wide: two text cells; else 8 px: one cell
  std::uint16_t rows[16];  // bit 15 is the leftmost pixel; narrow glyphs use bits 15..8
};

// Sorted by code.
extern const Glyph kGlyphs[];
extern const std::size_t kGlyphCount;

}  // namespace console::font_data
