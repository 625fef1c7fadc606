// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The screen model: an 80 x 24 text plane laid over a 640 x 400 graphics plane of palette
// indices. Plain data with no window behind it; backends only present it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace console {

inline constexpr int kPlaneWidth = 640;
inline constexpr int kPlaneHeight = 400;
inline constexpr int kColumns = 80;
inline constexpr int kRows = 24;
inline constexpr int kCellWidth = 8;  // a row is 400/24 points high: see rowTop()

using PaletteIndex = std::uint8_t;

// A rectangle of the plane: columns [left, right) of rows [top, bottom); empty when it holds no
// point. What changed on a screen since it was last presented lies inside its damage.
struct Damage {
  int left = 0, top = 0, right = 0, bottom = 0;

  static constexpr Damage whole() { return {0, 0, kPlaneWidth, kPlaneHeight}; }
  bool empty() const { return left >= right || top >= bottom; }
  // Grows to hold `other` too.
  void widen(const Damage& other);
  // The part that lies on the plane.
  Damage onPlane() const;
  bool operator==(const Damage&) const = default;
};

// A position on the graphics plane in the current coordinate window; real numbers, as computed.
struct Point {
  double x;
  double y;
};

enum class BoxStyle { Filled, Outline };
enum class Corner { Absolute, Relative };  // how a box's second corner is given
enum class LineEnd { Yes, No };            // whether a printed item ends its line

// Which half of a character a text cell holds.
enum class CellPart : std::uint8_t { Whole, LeftHalf, RightHalf };

struct TextCell {
  char32_t ch = U' ';
  PaletteIndex colour = 0;
  CellPart part = CellPart::Whole;
};

// First board row covered by text row `row` (0..24): rows are 400/24 points high, so they start
// at y = ceil(50 * row / 3); rows 3, 18 and 21 start at 50, 300 and 350.
constexpr int rowTop(int row) {
  return (50 * row + 2) / 3;
}

class Screen {
 public:
  Screen();

  // Clears both planes to palette index 0 and blanks; the cursor goes home, the colour stays.
  void clear();

  // Maps world corners (x0, y0)-(x1, y1) onto the plane's (0, 0)-(639, 399).
  void setWindow(Point first, Point second);

  // A box with both corners included, corners in any order; the second corner absolute or
  // relative to the first. Clipped to the plane: no coordinate, however wild, writes outside.
  void box(Point first, Point second, PaletteIndex colour, BoxStyle style,
           Corner corner = Corner::Absolute);

  void setTextColour(PaletteIndex colour) { colour_ = colour & 0x0F; }
  PaletteIndex textColour() const { return colour_; }

  // Moves the cursor; positions off the grid are brought onto its edge.
  void locate(int column, int row);
  int cursorColumn() const { return column_; }
  int cursorRow() const { return row_; }

  // Prints UTF-8 text in the current colour from the cursor. Text running past column 79
  // continues on the next row; a line end (or wrap) on row 23 scrolls the text plane up.
  void print(std::string_view text, LineEnd end);

  PaletteIndex pixel(int x, int y) const { return pixels_[y * kPlaneWidth + x]; }
  // Graphics row `y` (0..399), each point's index below 16.
  std::span<const PaletteIndex, kPlaneWidth> pixelRow(int y) const {
    return std::span<const PaletteIndex, kPlaneWidth>(pixels_.data() + y * kPlaneWidth,
                                                      kPlaneWidth);
  }
  const TextCell& cell(int column, int row) const { return cells_[row][column]; }

  // The characters of `count` cells from (column, row) as UTF-8; a full-width character appears
  // once, at its left half.
  std::string text(int column, int row, int count) const;
  std::string rowText(int row) const { return text(0, row, kColumns); }

  // Text over graphics: the palette index seen at board point (x, y).
  PaletteIndex composedAt(int x, int y) const;
  // The picture as palette indices, row by row (640 * 400 entries): only the points inside
  // `area`, the rest of `out` left as it is.
  void compose(std::span<PaletteIndex, kPlaneWidth * kPlaneHeight> out,
               const Damage& area = Damage::whole()) const;

  // Where anything visible may have changed since the last clearDamage(): every write widens
  // it (a new screen's is the whole plane).
  const Damage& damage() const { return damage_; }
  void clearDamage() { damage_ = {}; }
  // For what covered the screen and went (a panel shown over a copy of it).
  void widenDamage(const Damage& area) { damage_.widen(area); }
  // Counts prints and clears: the text plane is unchanged while it stays the same.
  std::uint64_t textVersion() const { return textVersion_; }
  // The text version at which a character of text row `row` last changed (0: never), so
  // that a reader of the text plane looks again only at the rows changed since it looked.
  std::uint64_t rowTextVersion(int row) const { return rowVersions_[row]; }

 private:
  void put(char32_t ch);
  void newLine();
  void scrollUp();
  void blankPartnerOf(int column);
  void damageCells(int column, int count);
  double toPlaneX(double x) const { return (x - windowX_) * scaleX_; }
  double toPlaneY(double y) const { return (y - windowY_) * scaleY_; }

  std::vector<PaletteIndex> pixels_;  // kPlaneWidth * kPlaneHeight, row by row
  std::array<std::array<TextCell, kColumns>, kRows> cells_{};
  PaletteIndex colour_ = 0;
  int column_ = 0;  // kColumns when a text ended exactly at the last column
  int row_ = 0;
  double windowX_ = 0, windowY_ = 0, scaleX_ = 1, scaleY_ = 1;
  Damage damage_ = Damage::whole();
  std::uint64_t textVersion_ = 0;
  std::array<std::uint64_t, kRows> rowVersions_{};
};

}  // namespace console
