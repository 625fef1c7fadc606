// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/screen.h"

#include <algorithm>
#include <cmath>

#include "console/font.h"
#include "console/utf8.h"

namespace console {

namespace {

// Rounds a plane coordinate and brings it just outside the plane when it lies beyond, so the
// integer arithmetic below never overflows whatever the caller passed.
int clampCoordinate(double v, int limit) {
  const double rounded = std::floor(v + 0.5);
  if (rounded < -1) return -1;
  if (rounded > limit) return limit;
  return static_cast<int>(rounded);
}

}  // namespace

void Damage::widen(const Damage& other) {
  if (other.empty()) return;
  if (empty()) {
    *this = other;
    return;
  }
  left = std::min(left, other.left);
  top = std::min(top, other.top);
  right = std::max(right, other.right);
  bottom = std::max(bottom, other.bottom);
}

Damage Damage::onPlane() const {
  return {std::max(left, 0), std::max(top, 0), std::min(right, kPlaneWidth),
          std::min(bottom, kPlaneHeight)};
}

Screen::Screen() : pixels_(kPlaneWidth * kPlaneHeight, 0) {}

void Screen::clear() {
  std::fill(pixels_.begin(), pixels_.end(), PaletteIndex{0});
  for (auto& row : cells_)
    row.fill(TextCell{});
  column_ = 0;
  row_ = 0;
  damage_ = Damage::whole();
  rowVersions_.fill(++textVersion_);
}

void Screen::setWindow(Point first, Point second) {
  const double width = second.x - first.x;
  const double height = second.y - first.y;
  if (width == 0 || height == 0 || !std::isfinite(width) || !std::isfinite(height)) return;
  windowX_ = first.x;
  windowY_ = first.y;
  scaleX_ = (kPlaneWidth - 1) / width;
  scaleY_ = (kPlaneHeight - 1) / height;
}

void Screen::box(Point first, Point second, PaletteIndex colour, BoxStyle style, Corner corner) {
  if (corner == Corner::Relative) second = {first.x + second.x, first.y + second.y};
  const double ax = toPlaneX(first.x), ay = toPlaneY(first.y);
  const double bx = toPlaneX(second.x), by = toPlaneY(second.y);
  if (std::isnan(ax) || std::isnan(ay) || std::isnan(bx) || std::isnan(by)) return;
  const int left = clampCoordinate(std::min(ax, bx), kPlaneWidth);
  const int right = clampCoordinate(std::max(ax, bx), kPlaneWidth);
  const int top = clampCoordinate(std::min(ay, by), kPlaneHeight);
  const int bottom = clampCoordinate(std::max(ay, by), kPlaneHeight);
  if (right < 0 || left >= kPlaneWidth || bottom < 0 || top >= kPlaneHeight) return;
  const int x0 = std::max(left, 0), x1 = std::min(right, kPlaneWidth - 1);
  const int y0 = std::max(top, 0), y1 = std::min(bottom, kPlaneHeight - 1);
  colour &= 0x0F;
  const auto span = [&](int y, int from, int to) {
    std::fill(pixels_.begin() + y * kPlaneWidth + from, pixels_.begin() + y * kPlaneWidth + to + 1,
              colour);
  };
  if (style == BoxStyle::Filled) {
    for (int y = y0; y <= y1; ++y)
      span(y, x0, x1);
  } else {
    // Each edge is drawn only where it lies on the plane; clipped edges vanish.
    if (top == y0) span(y0, x0, x1);
    if (bottom == y1) span(y1, x0, x1);
    for (int y = y0; y <= y1; ++y) {
      if (left == x0) pixels_[y * kPlaneWidth + x0] = colour;
      if (right == x1) pixels_[y * kPlaneWidth + x1] = colour;
    }
  }
  damage_.widen({x0, y0, x1 + 1, y1 + 1});
}

void Screen::locate(int column, int row) {
  column_ = std::clamp(column, 0, kColumns - 1);
  row_ = std::clamp(row, 0, kRows - 1);
}

void Screen::print(std::string_view text, LineEnd end) {
  ++textVersion_;  // first, so that the rows written are marked with the new version
  while (!text.empty())
    put(popCodePoint(text));
  if (end == LineEnd::Yes) newLine();
}

// The cells [column, column + count) of the cursor's row, brought onto the grid.
void Screen::damageCells(int column, int count) {
  const int from = std::max(column, 0), to = std::min(column + count, kColumns);
  damage_.widen({from * kCellWidth, rowTop(row_), to * kCellWidth, rowTop(row_ + 1)});
}

void Screen::put(char32_t ch) {
  const int width = displayWidth(ch);
  if (column_ + width > kColumns) newLine();
  auto& row = cells_[row_];
  // The same character written again over itself leaves the row's text as it was.
  const bool again = width == 1
                         ? row[column_].ch == ch && row[column_].part == CellPart::Whole
                         : row[column_].ch == ch && row[column_].part == CellPart::LeftHalf &&
                               row[column_ + 1].ch == ch;
  if (!again) rowVersions_[row_] = textVersion_;
  damageCells(column_ - 1, width + 2);  // a half blanked on either side changes too
  for (int i = 0; i < width; ++i)
    blankPartnerOf(column_ + i);
  if (width == 1) {
    row[column_] = {ch, colour_, CellPart::Whole};
  } else {
    row[column_] = {ch, colour_, CellPart::LeftHalf};
    row[column_ + 1] = {ch, colour_, CellPart::RightHalf};
  }
  column_ += width;
}

// Overwriting either half of a full-width character leaves no orphaned half behind.
void Screen::blankPartnerOf(int column) {
  auto& row = cells_[row_];
  const CellPart part = row[column].part;
  if (part == CellPart::LeftHalf && column + 1 < kColumns) {
    row[column + 1] = TextCell{U' ', row[column + 1].colour, CellPart::Whole};
  } else if (part == CellPart::RightHalf && column > 0) {
    row[column - 1] = TextCell{U' ', row[column - 1].colour, CellPart::Whole};
  }
  row[column].part = CellPart::Whole;
}

void Screen::newLine() {
  column_ = 0;
  if (row_ == kRows - 1) {
    scrollUp();
  } else {
    ++row_;
  }
}

void Screen::scrollUp() {
  std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
  cells_.back().fill(TextCell{});
  rowVersions_.fill(textVersion_);
  damage_.widen(Damage::whole());
}

std::string Screen::text(int column, int row, int count) const {
  std::string out;
  for (int c = column; c < column + count && c < kColumns; ++c) {
    const TextCell& cell = cells_[row][c];
    if (cell.part != CellPart::RightHalf) out += encodeUtf8(cell.ch);
  }
  return out;
}

namespace {

// The pixels a cell shows of one line of its glyph (bit 7 = leftmost pixel): the left or right
// half of a full-width glyph, or a half-width glyph.
unsigned lineBits(const Glyph& glyph, CellPart part, int line) {
  const unsigned bits = glyph.rows[line];
  return part == CellPart::RightHalf ? bits & 0xFF : bits >> 8;
}

unsigned cellBits(const TextCell& cell, int line) {
  if (cell.ch == U' ') return 0;
  const Glyph* glyph = findGlyph(cell.ch);
  return glyph == nullptr ? 0 : lineBits(*glyph, cell.part, line);
}

}  // namespace

PaletteIndex Screen::composedAt(int x, int y) const {
  const int row = y * kRows / kPlaneHeight;
  const int line = y - rowTop(row);
  if (line < 16) {
    const TextCell& cell = cells_[row][x / kCellWidth];
    if (cellBits(cell, line) & (0x80u >> (x % kCellWidth))) return cell.colour;
  }
  return pixel(x, y);
}

void Screen::compose(std::span<PaletteIndex, kPlaneWidth * kPlaneHeight> out,
                     const Damage& area) const {
  const auto [left, top, right, bottom] = area.onPlane();
  if (left >= right || top >= bottom) return;
  for (int y = top; y < bottom; ++y) {
    std::copy(pixels_.begin() + y * kPlaneWidth + left, pixels_.begin() + y * kPlaneWidth + right,
              out.begin() + y * kPlaneWidth + left);
  }
  const int lastRow = (bottom - 1) * kRows / kPlaneHeight;
  for (int row = top * kRows / kPlaneHeight; row <= lastRow; ++row) {
    // Glyphs are 16 lines; the 17-line rows keep their last line for the graphics.
    const int firstLine = std::max(top - rowTop(row), 0);
    const int endLine = std::min(bottom - rowTop(row), 16);
    for (int column = left / kCellWidth; column <= (right - 1) / kCellWidth; ++column) {
      const TextCell& cell = cells_[row][column];
      if (cell.ch == U' ') continue;
      const Glyph* glyph = findGlyph(cell.ch);
      if (glyph == nullptr) continue;
      const int x = column * kCellWidth;
      const int from = std::max(left - x, 0), to = std::min(right - x, kCellWidth);
      for (int line = firstLine; line < endLine; ++line) {
        const unsigned bits = lineBits(*glyph, cell.part, line);
        if (bits == 0) continue;
        PaletteIndex* dst = out.data() + (rowTop(row) + line) * kPlaneWidth + x;
        for (int i = from; i < to; ++i) {
          if (bits & (0x80u >> i)) dst[i] = cell.colour;
        }
      }
    }
  }
}

}  // namespace console
