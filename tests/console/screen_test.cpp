// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "console/announce.h"
#include "console/font.h"
#include "console/palette.h"
#include "support/case_name.h"

namespace console {
namespace {

// ---- boxes ---------------------------------------------------------------------------------

struct BoxCase {
  // Passed through caseName to form the suffix of the generated test name, so two cases must not
  // end up with the same one.
  const char* name;
  // Handed to Screen::box unchanged. With Corner::Relative the second point is an offset from the
  // first, not a position.
  Point first, second;
  Corner corner;
  BoxStyle style;
  // Expected box on the plane before clipping: left, top, right, bottom (inclusive).
  int left, top, right, bottom;
};

// The fixture holds no state: each case builds its own Screen, so no pixels carry over from one
// case to the next.
class BoxTest : public ::testing::TestWithParam<BoxCase> {};

// Every pixel of the plane is compared with a plain geometric rule, so a pixel painted too many is
// caught as well as one missing. Clipping needs no rule of its own, since only coordinates on the
// plane are visited.
TEST_P(BoxTest, PaintsExactlyTheExpectedPixels) {
  const BoxCase& c = GetParam();
  Screen screen;
  screen.box(c.first, c.second, 7, c.style, c.corner);
  for (int y = 0; y < kPlaneHeight; ++y) {
    for (int x = 0; x < kPlaneWidth; ++x) {
      // A case that must paint nothing gives left greater than right: with 1, 1, 0, 0 no x is both
      // at least 1 and at most 0, so every pixel is expected to stay 0.
      const bool inside = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
      // Edges are compared at their unclipped positions. An outline whose left side is at -10
      // therefore has no vertical line at x 0; clipping must not invent a border where the plane
      // ends.
      const bool edge = x == c.left || x == c.right || y == c.top || y == c.bottom;
      const bool painted = inside && (c.style == BoxStyle::Filled || edge);
      // ASSERT stops at the first wrong pixel; with EXPECT, one bad box could report up to 640 *
      // 400 failures.
      ASSERT_EQ(screen.pixel(x, y), painted ? 7 : 0) << c.name << " at (" << x << "," << y << ")";
    }
  }
}

// Far outside the range of int, where converting a double to int is undefined, so these cases need
// the box to be limited before any conversion. Twice this value is still finite, which keeps the
// "far off right" case apart from the infinite one.
constexpr double kHuge = 1e300;

// Expected values are worked out by hand. A relative box from {18, 284} by {140, 15} ends at 18 +
// 140 = 158 and 284 + 15 = 299. Real coordinates go to the nearest pixel: 9.6 and 10.4 both give
// 10, 20.5 gives 21 and 30.49 gives 30. Where the input does not fit an int, as with 1e300, the
// expected edge is set just off the plane at -1, 640 or 400, which covers the same visible pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxTest,
    ::testing::Values(
        BoxCase{"filled", {10, 20}, {30, 40}, Corner::Absolute, BoxStyle::Filled, 10, 20, 30, 40},
        BoxCase{"corners swapped",
                {30, 40},
                {10, 20},
                Corner::Absolute,
                BoxStyle::Filled,
                10,
                20,
                30,
                40},
        BoxCase{"peg order",
                {80, 300},
                {96, 120},
                Corner::Absolute,
                BoxStyle::Filled,
                80,
                120,
                96,
                300},
        BoxCase{"relative",
                {18, 284},
                {140, 15},
                Corner::Relative,
                BoxStyle::Filled,
                18,
                284,
                158,
                299},
        BoxCase{"relative negative",
                {50, 50},
                {-10, -5},
                Corner::Relative,
                BoxStyle::Filled,
                40,
                45,
                50,
                50},
        BoxCase{"outline",
                {18, 284},
                {140, 15},
                Corner::Relative,
                BoxStyle::Outline,
                18,
                284,
                158,
                299},
        BoxCase{"single point", {5, 5}, {5, 5}, Corner::Absolute, BoxStyle::Outline, 5, 5, 5, 5},
        BoxCase{"real coordinates round",
                {9.6, 10.4},
                {20.5, 30.49},
                Corner::Absolute,
                BoxStyle::Filled,
                10,
                10,
                21,
                30},
        BoxCase{
            "whole plane", {0, 0}, {639, 399}, Corner::Absolute, BoxStyle::Filled, 0, 0, 639, 399},
        BoxCase{"clipped filled",
                {-50, -50},
                {700, 450},
                Corner::Absolute,
                BoxStyle::Filled,
                -50,
                -50,
                700,
                450},
        BoxCase{"huge filled",
                {-kHuge, -kHuge},
                {kHuge, kHuge},
                Corner::Absolute,
                BoxStyle::Filled,
                -1,
                -1,
                640,
                400},
        BoxCase{"far off right",
                {kHuge, 10},
                {kHuge * 2, 20},
                Corner::Absolute,
                BoxStyle::Filled,
                1,
                1,
                0,
                0},
        BoxCase{"far off above",
                {10, -kHuge},
                {20, -1},
                Corner::Absolute,
                BoxStyle::Filled,
                1,
                1,
                0,
                0},
        BoxCase{"infinite",
                {-INFINITY, 10},
                {INFINITY, 20},
                Corner::Absolute,
                BoxStyle::Filled,
                -1,
                10,
                640,
                20},
        BoxCase{"outline clipped left",
                {-10, 10},
                {20, 20},
                Corner::Absolute,
                BoxStyle::Outline,
                -10,
                10,
                20,
                20},
        BoxCase{"outline around plane",
                {-1, -1},
                {640, 400},
                Corner::Absolute,
                BoxStyle::Outline,
                -1,
                -1,
                640,
                400}),
    [](const auto& info) { return testing_support::caseName(info.param.name); });

// Comparisons with NaN are false, so a NaN coordinate can slip through range checks written as
// "reject if less or greater". Both a NaN corner and a NaN offset have to be caught.
TEST(Box, NotANumberDrawsNothing) {
  Screen screen;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  screen.box({nan, 0}, {10, 10}, 7, BoxStyle::Filled);
  // Here the NaN is in the offset, so it reaches the second corner only through the addition 0 +
  // NaN.
  screen.box({0, 0}, {10, nan}, 7, BoxStyle::Filled, Corner::Relative);
  // The valid coordinates of both boxes lie between 0 and 10, so this corner of the plane is where
  // a partly accepted box would show.
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x)
      ASSERT_EQ(screen.pixel(x, y), 0);
  }
}

TEST(Box, CoordinateWindowMapsWorldOntoPlane) {
  Screen screen;
  screen.setWindow({0, 0}, {1278, 798});  // half scale
  screen.box({100, 100}, {120, 120}, 4, BoxStyle::Filled);
  EXPECT_EQ(screen.pixel(50, 50), 4);
  EXPECT_EQ(screen.pixel(60, 60), 4);
  // One pixel beyond the mapped box on either side, which fixes its size as well as its place.
  EXPECT_EQ(screen.pixel(49, 50), 0);
  EXPECT_EQ(screen.pixel(61, 60), 0);
}

// Text and graphics are separate planes: a box over the whole graphics plane leaves the character
// cells beneath the cursor's path untouched.
TEST(Box, DrawingNeverAltersText) {
  Screen screen;
  screen.locate(0, 0);
  screen.print("AB", LineEnd::No);
  screen.box({0, 0}, {639, 399}, 9, BoxStyle::Filled);
  EXPECT_EQ(screen.text(0, 0, 2), "AB");
}

// ---- text ----------------------------------------------------------------------------------

TEST(Text, DisplayWidths) {
  // Width is counted in text cells of 8 pixels, so 2 means a character that fills a left and a
  // right cell.
  struct Case {
    char32_t ch;
    int width;
  };
  for (const Case& c : {Case{U'A', 1}, Case{U'?', 1}, Case{U' ', 1}, Case{U'あ', 2}, Case{U'ミ', 2},
                        Case{U'円', 2}, Case{U'（', 2}, Case{U'：', 2}, Case{U'　', 2},
                        Case{U'・', 2}, Case{U'５', 2}, Case{U'＊', 2}, Case{U'\U0001F600', 1}}) {
    // The cast prints the code point as a number; C++20 deletes stream output of char32_t to a
    // narrow stream.
    EXPECT_EQ(displayWidth(c.ch), c.width) << static_cast<unsigned>(c.ch);
  }
}

TEST(Text, PrintedItemsTakeTheirDisplayWidth) {
  Screen screen;
  screen.locate(35, 2);
  screen.print("円盤の数を入力して！（２・４・６・８枚）?", LineEnd::No);
  // Twenty full-width characters take 40 cells and the final "?" one more: 35 + 41 = 76.
  EXPECT_EQ(screen.cursorColumn(), 76);  // 41 cells from column 35
  screen.locate(66, 15);
  screen.print("     (取消：0)", LineEnd::No);
  // Column 80 is a valid cursor state, one past the last cell. The move to the next row waits
  // until something more is printed, so the row is still 15.
  EXPECT_EQ(screen.cursorColumn(), 80);  // 14 cells: ends exactly at the last column
  EXPECT_EQ(screen.cursorRow(), 15);
}

// A full-width character may never be left with one half. Writing to either of its cells must turn
// the other into a blank.
TEST(Text, OverwritingEitherHalfOfAFullWidthCharacterBlanksTheOther) {
  Screen screen;
  screen.locate(10, 0);
  screen.print("あい", LineEnd::No);  // あ at 10-11, い at 12-13
  screen.locate(11, 0);
  screen.print("x", LineEnd::No);
  // The x falls on the right half of あ, so cell 10 becomes a blank. Four cells give three
  // characters here, because text() returns a full-width character once for its two cells.
  EXPECT_EQ(screen.text(10, 0, 4), " xい");
  screen.locate(12, 0);
  screen.print("y", LineEnd::No);
  EXPECT_EQ(screen.text(10, 0, 4), " xy ");
  // The orphaned cell must become an ordinary blank. If it stayed marked as a right half, later
  // writes would treat cell 12 as its partner.
  EXPECT_EQ(screen.cell(13, 0).part, CellPart::Whole);

  // A full-width character straddling two others blanks both outer halves.
  screen.locate(20, 1);
  screen.print("かきく", LineEnd::No);  // 20-21, 22-23, 24-25
  screen.locate(21, 1);
  screen.print("ー", LineEnd::No);
  // ー takes cells 21 and 22, the right half of か and the left half of き, so 20 and 23 turn blank
  // while く at 24 is not touched.
  EXPECT_EQ(screen.text(20, 1, 6), " ー く");
}

TEST(Text, LineEndMovesToNextRowAndPlainItemStays) {
  Screen screen;
  screen.locate(5, 3);
  screen.print("abc", LineEnd::No);
  EXPECT_EQ(screen.cursorColumn(), 8);
  EXPECT_EQ(screen.cursorRow(), 3);
  // The item is written first, at column 8 where the last one stopped; only then does the line end
  // move the cursor.
  screen.print("d", LineEnd::Yes);
  EXPECT_EQ(screen.cursorColumn(), 0);
  EXPECT_EQ(screen.cursorRow(), 4);
  EXPECT_EQ(screen.text(5, 3, 4), "abcd");
}

TEST(Text, TextPastTheLastColumnContinuesOnTheNextRow) {
  Screen screen;
  screen.locate(77, 4);
  screen.print("abcde", LineEnd::No);
  EXPECT_EQ(screen.text(77, 4, 3), "abc");
  EXPECT_EQ(screen.text(0, 5, 2), "de");
  // Cells 77 to 79 take "abc", so "de" fills columns 0 and 1 and the cursor rests at 2.
  EXPECT_EQ(screen.cursorColumn(), 2);

  // A full-width character that does not fit in the last cell moves to the next row whole.
  screen.locate(79, 6);
  screen.print("あ", LineEnd::No);
  // The last cell is skipped, not filled with half a character.
  EXPECT_EQ(screen.text(79, 6, 1), " ");
  EXPECT_EQ(screen.text(0, 7, 2), "あ");
}

TEST(Text, EndingExactlyAtTheLastColumnMovesNothingUntilMoreIsPrinted) {
  Screen screen;
  screen.locate(68, 21);
  screen.print("７：最初から", LineEnd::No);
  // Six full-width characters fill cells 68 to 79. The right half of ら carries the same character
  // as its left half; only the cell's part tells them apart.
  EXPECT_EQ(screen.cell(79, 21).ch, U'ら');
  // The wrap is still pending: nothing has been written to row 22 and nothing has scrolled.
  EXPECT_EQ(screen.text(0, 22, 80), std::string(80, ' '));
  screen.print("z", LineEnd::No);
  EXPECT_EQ(screen.text(0, 22, 1), "z");

  // A line end right after a full row moves one row, not two.
  screen.locate(70, 2);
  screen.print("0123456789", LineEnd::Yes);
  // The ten digits fill cells 70 to 79 and leave a wrap pending. The line end must absorb that
  // wrap, or the cursor would land on row 4.
  EXPECT_EQ(screen.cursorRow(), 3);
  EXPECT_EQ(screen.cursorColumn(), 0);
}

TEST(Text, LineEndOnTheLastRowScrollsTextButNotGraphics) {
  Screen screen;
  screen.box({0, 0}, {639, 399}, 9, BoxStyle::Filled);
  screen.locate(0, 0);
  screen.print("top", LineEnd::No);
  screen.locate(0, 23);
  screen.print("bottom", LineEnd::Yes);
  // The text written on row 23 moves up by one as the line end scrolls, and the cursor stays on
  // the last row, now blank.
  EXPECT_EQ(screen.text(0, 22, 6), "bottom");
  EXPECT_EQ(screen.text(0, 23, 6), "      ");
  EXPECT_EQ(screen.text(0, 0, 3), "   ");  // row 0 scrolled away
  EXPECT_EQ(screen.cursorRow(), 23);
  // The bottom pixel line would lose its colour if the graphics plane scrolled along with the
  // text.
  EXPECT_EQ(screen.pixel(0, 399), 9);

  screen.locate(78, 23);
  screen.print("wrap", LineEnd::No);  // wrapping on the last row scrolls too
  // "wr" fills the last two cells of row 23. The "a" then forces the wrap, which scrolls "wr" up
  // to row 22 before "ap" is written at the start of row 23.
  EXPECT_EQ(screen.text(78, 22, 2), "wr");
  EXPECT_EQ(screen.text(0, 23, 2), "ap");
}

TEST(Text, LocateBringsPositionsOntoTheGrid) {
  Screen screen;
  screen.locate(-5, 100);
  EXPECT_EQ(screen.cursorColumn(), 0);
  EXPECT_EQ(screen.cursorRow(), 23);
  screen.locate(1000, -1);
  screen.print("ab", LineEnd::No);
  // An excessive column is brought to 79, the last cell, and not to the pending-wrap state at 80;
  // otherwise the "a" would already be on row 1.
  EXPECT_EQ(screen.text(79, 0, 1), "a");
  EXPECT_EQ(screen.text(0, 1, 1), "b");
}

TEST(Text, MalformedUtf8PrintsReplacementCharacters) {
  Screen screen;
  screen.locate(0, 0);
  screen.print("a\xff\xe3\x81", LineEnd::No);
  EXPECT_EQ(screen.cell(0, 0).ch, U'a');
  EXPECT_EQ(screen.cell(1, 0).ch, U'\uFFFD');
  // The "a" takes one cell and the three malformed bytes take three more: the stray 0xff and both
  // bytes of the cut-off sequence each give a one-cell replacement.
  EXPECT_EQ(screen.cursorColumn(), 4);
}

TEST(Text, ClearBlanksBothPlanesAndKeepsTheColour) {
  Screen screen;
  screen.setTextColour(7);
  screen.box({0, 0}, {639, 399}, 11, BoxStyle::Filled);
  screen.locate(10, 10);
  screen.print("あ", LineEnd::No);
  screen.clear();
  EXPECT_EQ(screen.pixel(320, 200), 0);
  // Both halves of あ must become blanks of their own. Eighty spaces are expected, one for each
  // cell.
  EXPECT_EQ(screen.rowText(10), std::string(80, ' '));
  EXPECT_EQ(screen.cursorColumn(), 0);
  EXPECT_EQ(screen.cursorRow(), 0);
  EXPECT_EQ(screen.textColour(), 7);
}

// ---- text over graphics ----------------------------------------------------------------------

int setBits(const Glyph& glyph, bool rightHalf) {
  int count = 0;
  for (std::uint16_t row : glyph.rows) {
    // Bit 15 of a glyph row is its leftmost pixel, so the high byte is the left cell of a
    // full-width glyph and the low byte the right cell.
    const unsigned bits = rightHalf ? row & 0xFF : row >> 8;
    count += __builtin_popcount(bits);
  }
  return count;
}

// Text colour 0 is used on purpose: a set glyph pixel covers the graphics with index 0 and is not
// treated as transparent.
TEST(Compose, GlyphPixelsTakeTheTextColourAndTheRestShowsGraphics) {
  Screen screen;
  screen.box({0, 0}, {639, 399}, 13, BoxStyle::Filled);
  screen.setTextColour(0);
  screen.locate(10, 20);  // the plate of peg 1 lies beneath
  screen.print("１", LineEnd::No);
  const Glyph* glyph = findGlyph(U'１');
  ASSERT_NE(glyph, nullptr);
  int text = 0, graphics = 0;
  for (int y = rowTop(20); y < rowTop(21); ++y) {
    // The character is at column 10 and two cells wide, so it covers x 80 to 95.
    for (int x = 80; x < 96; ++x) {
      const auto seen = screen.composedAt(x, y);
      ASSERT_TRUE(seen == 0 || seen == 13);
      (seen == 0 ? text : graphics)++;
    }
  }
  // Equality with the glyph's full bit count shows that no line or column of it is cut off by the
  // row's height.
  EXPECT_EQ(text, setBits(*glyph, false) + setBits(*glyph, true));
  // Makes sure the loop saw some background too, so the rule for unset pixels was really tried.
  EXPECT_GT(graphics, 0);
  EXPECT_EQ(screen.pixel(88, 340), 13);  // printing left the graphics alone
}

// composedAt works pixel by pixel and compose fills a whole frame; a change to one of them that
// the other does not follow shows up here.
TEST(Compose, WholeFrameAgreesWithPointQueries) {
  Screen screen;
  screen.box({0, 0}, {639, 399}, 11, BoxStyle::Filled);
  screen.box({100, 100}, {300, 300}, 5, BoxStyle::Filled);
  for (int row = 0; row < kRows; ++row) {
    // Sixteen colours over the rows include 0, 5 and 11, so some text has the colour of the box
    // behind it or of an empty plane.
    screen.setTextColour(static_cast<PaletteIndex>(row % 16));
    screen.locate(0, row);
    // The string takes 62 cells from column 0, so it never wraps, and printing on the last row
    // scrolls nothing away.
    screen.print("Aあ=円盤の数を入力して！（２・４・６・８枚）?by j.Orvik ミルフ", LineEnd::No);
  }
  std::vector<PaletteIndex> frame(kPlaneWidth * kPlaneHeight);
  // The span has a fixed extent, so the vector must hold exactly kPlaneWidth * kPlaneHeight
  // entries; a different size is undefined behaviour.
  screen.compose(std::span<PaletteIndex, kPlaneWidth * kPlaneHeight>(frame.data(), frame.size()));
  int differing = 0;
  for (int y = 0; y < kPlaneHeight; ++y) {
    for (int x = 0; x < kPlaneWidth; ++x)
      differing += frame[y * kPlaneWidth + x] != screen.composedAt(x, y);
  }
  EXPECT_EQ(differing, 0);
}

TEST(Compose, SeventeenthLineOfATallRowShowsGraphics) {
  // Row 0 covers y 0..16 (17 lines); the glyph covers 16 of them.
  Screen screen;
  screen.box({0, 0}, {639, 399}, 9, BoxStyle::Filled);
  screen.setTextColour(15);
  screen.locate(0, 0);
  screen.print("gjpy", LineEnd::No);  // descenders: their 16th line has pixels
  ASSERT_EQ(rowTop(1), 17);
  int onLastLine = 0;
  for (int x = 0; x < 32; ++x) {
    const Glyph* glyph = findGlyph(U"gjpy"[x / 8]);
    ASSERT_NE(glyph, nullptr);
    // Half-width glyphs sit in the high byte, hence the mask from 0x8000 for the first of a
    // letter's 8 pixels. For x = 10 the letter is "j" and the mask is 0x2000.
    const bool set = (glyph->rows[15] & (0x8000u >> (x % 8))) != 0;
    onLastLine += set;
    EXPECT_EQ(screen.composedAt(x, 15), set ? 15 : 9);
    EXPECT_EQ(screen.composedAt(x, 16), 9);
  }
  // Without a set pixel on the glyph's 16th line, the comparison at y 15 would pass even if that
  // line were never drawn.
  EXPECT_GT(onLastLine, 0);
}

}  // namespace
}  // namespace console

namespace console {
namespace {

// ---- damage --------------------------------------------------------------------------------

bool inside(const Damage& damage, int x, int y) {
  // Damage is half-open, unlike the inclusive box coordinates: a right edge of 301 includes x 300
  // but not 301. An empty rectangle contains no point.
  return x >= damage.left && x < damage.right && y >= damage.top && y < damage.bottom;
}

// Where `after` differs from `before` outside after's damage (a pixel of either plane, or a
// text cell, whose whole area a front end maps anew), as "(x,y)"; empty when none does.
std::string outsideDamage(const Screen& before, const Screen& after) {
  const Damage& damage = after.damage();
  for (int y = 0; y < kPlaneHeight; ++y) {
    for (int x = 0; x < kPlaneWidth; ++x) {
      // Maps a pixel line to its text row: y 16 gives 16 * 24 / 400 = 0 and y 17 gives 1, in step
      // with rowTop(1) being 17.
      const TextCell& was = before.cell(x / kCellWidth, y * kRows / kPlaneHeight);
      const TextCell& is = after.cell(x / kCellWidth, y * kRows / kPlaneHeight);
      // A changed colour or half counts as much as a changed character. The whole cell must then
      // be inside the damage, even those of its pixels that look the same.
      const bool cell = was.ch != is.ch || was.colour != is.colour || was.part != is.part;
      if ((cell || before.pixel(x, y) != after.pixel(x, y)) && !inside(damage, x, y))
        return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    }
  }
  return "";
}

// A case runs in two steps: setUp prepares the screen before its damage is cleared, and write
// makes the change that is measured. Plain function pointers are enough because the lambdas
// capture nothing.
struct DamageCase {
  const char* name;
  void (*setUp)(Screen&);
  void (*write)(Screen&);
  // When false, the damage must stay empty after the write, so a front end has nothing to redraw.
  bool visible;  // the write changes what the screen shows
  // Half-open, like every Damage. When left empty, only the coverage of the change is checked, not
  // a precise rectangle.
  Damage exact;  // the damage expected exactly, where not empty
};

const DamageCase kDamageCases[] = {
    {"a filled box",
     [](Screen&) {},
     [](Screen& s) {
       s.box({100, 100}, {300, 200}, 4, BoxStyle::Filled);
     },
     true,
     {100, 100, 301, 201}},
    {"an outline box",
     [](Screen&) {},
     [](Screen& s) {
       // The damage is one rectangle, so an outline reports its full bounding box although its
       // interior does not change.
       s.box({100, 100}, {300, 200}, 4, BoxStyle::Outline);
     },
     true,
     {100, 100, 301, 201}},
    {"a box half off the plane",
     [](Screen&) {},
     [](Screen& s) {
       // Clipped to the plane: the left and top become 0, and the last painted pixels 20 and 30
       // give the exclusive bounds 21 and 31.
       s.box({-50, -50}, {20, 30}, 4, BoxStyle::Filled);
     },
     true,
     {0, 0, 21, 31}},
    {"a box in the current coordinate window",
     [](Screen& s) {
       // Ten pixels to a world unit, as 639 / 63.9 = 10. The box from 10 to 20 then covers pixels
       // 100 to 200, and its damage must be in pixels, not world units.
       s.setWindow({0, 0}, {63.9, 39.9});
     },
     [](Screen& s) {
       s.box({10, 10}, {20, 20}, 4, BoxStyle::Filled);
     },
     true,
     {100, 100, 201, 201}},
    {"a line of text",
     [](Screen&) {},
     [](Screen& s) {
       s.setTextColour(15);
       s.locate(10, 5);
       s.print("AB", LineEnd::No);
     },
     true,
     {}},
    {"a letter over half of a full-width character",
     [](Screen& s) {
       s.setTextColour(15);
       s.print("盤", LineEnd::No);
     },
     [](Screen& s) {
       s.locate(1, 0);
       // Only column 1 is written, but the left half of 盤 in column 0 is blanked too, so the
       // damage has to reach back one cell.
       s.print("z", LineEnd::No);
     },
     true,
     {}},
    {"a full-width character over the right half of another",
     [](Screen& s) {
       s.setTextColour(15);
       s.locate(40, 9);
       s.print("盤", LineEnd::No);
     },
     [](Screen& s) {
       s.locate(41, 9);
       // 円 takes columns 41 and 42, while column 40, the left half of 盤, is blanked. The damage
       // must therefore cover three cells.
       s.print("円", LineEnd::No);
     },
     true,
     {}},
    {"the same letter in another colour",
     [](Screen& s) {
       s.setTextColour(7);
       s.locate(3, 12);
       s.print("A", LineEnd::No);
     },
     [](Screen& s) {
       s.setTextColour(12);
       s.locate(3, 12);
       s.print("A", LineEnd::No);
     },
     true,
     {}},
    {"text wrapping onto the next row",
     [](Screen&) {},
     [](Screen& s) {
       s.setTextColour(15);
       s.locate(78, 3);
       // "ab" ends row 3 and "cd" starts row 4. A single rectangle holding both ends of the line
       // has to span the full width of the two rows.
       s.print("abcd", LineEnd::No);
     },
     true,
     {}},
    {"a line end on the last row scrolls the text",
     [](Screen& s) {
       for (int row = 0; row < kRows; ++row) {
         // Gives colours 1 to 15 and never 0, and each row also starts at a different column, so
         // scrolling visibly changes the rows.
         s.setTextColour(static_cast<PaletteIndex>(row % 15 + 1));
         s.locate(row, row);
         s.print("row", LineEnd::No);
       }
     },
     [](Screen& s) {
       s.locate(0, 23);
       s.print("x", LineEnd::Yes);
     },
     true, Damage::whole()},
    {"a clear",
     [](Screen& s) {
       s.box({0, 0}, {639, 399}, 3, BoxStyle::Filled);
       s.print("x", LineEnd::No);
     },
     [](Screen& s) { s.clear(); }, true, Damage::whole()},
    {"moving the cursor, the colour and the coordinate window",
     [](Screen&) {},
     [](Screen& s) {
       s.locate(20, 20);
       s.setTextColour(9);
       s.setWindow({0, 0}, {1, 1});
       // An empty string writes no cell, so even a print call may leave the damage empty.
       s.print("", LineEnd::No);
     },
     false,
     {}},
    {"a box wholly off the plane",
     [](Screen&) {},
     [](Screen& s) {
       s.box({700, 0}, {800, 100}, 4, BoxStyle::Filled);
     },
     false,
     {}},
};

class DamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamageTest, EveryWriteWidensItOverWhatItChanged) {
  const DamageCase& c = GetParam();
  Screen screen;
  c.setUp(screen);
  // A new screen starts wholly damaged and setUp adds its own writes. Without this reset, the
  // check that damage covers the change would pass whatever the write reported.
  screen.clearDamage();
  // A full copy of both planes, taken after the reset and before the write, serves as the
  // reference for both coverage checks below.
  const Screen before = screen;
  c.write(screen);
  EXPECT_EQ(outsideDamage(before, screen), "");
  EXPECT_EQ(screen.damage().empty(), !c.visible);
  if (!c.exact.empty()) EXPECT_EQ(screen.damage(), c.exact);
  // A later write widens it to hold both.
  screen.setWindow({0, 0}, {kPlaneWidth - 1, kPlaneHeight - 1});
  // The plane's own window is restored first because some cases leave another; with the {1, 1}
  // window this box would lie off the plane.
  screen.box({630, 390}, {639, 399}, 5, BoxStyle::Filled);
  EXPECT_TRUE(inside(screen.damage(), 635, 395));
  // Compared with the same old copy, so the first write must still be covered: new damage is
  // joined to the old and does not replace it.
  EXPECT_EQ(outsideDamage(before, screen), "");
  screen.clearDamage();
  EXPECT_TRUE(screen.damage().empty());
}

INSTANTIATE_TEST_SUITE_P(Writes, DamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) {
                           return testing_support::caseName(info.param.name);
                         });

TEST(Damage, ANewScreenIsDamagedWhole) {
  // No picture of a new screen exists yet, so the first redraw has to cover everything, although
  // every pixel is still 0.
  EXPECT_EQ(Screen().damage(), Damage::whole());
}

// Composing a rectangle over the picture of an older screen gives, inside it, what composing
// the new screen whole gives, and leaves the rest as it was; the same rectangle in pixels.
TEST(Compose, ARectangleOverAnOldPictureGivesTheWholeNewOneInsideIt) {
  Screen older;
  older.box({0, 0}, {639, 399}, 2, BoxStyle::Filled);
  Screen newer;
  newer.box({0, 0}, {639, 399}, 11, BoxStyle::Filled);
  newer.box({100, 100}, {300, 300}, 5, BoxStyle::Filled);
  for (int row = 0; row < kRows; ++row) {
    newer.setTextColour(static_cast<PaletteIndex>(row % 16));
    newer.locate(0, row);
    newer.print("Aあ=円盤の数を入力して！（２・４・６・８枚）?by j.Orvik gjpy", LineEnd::No);
  }
  // The second rectangle starts at x 13, inside column 1 (x 8 to 15), and at y 7, inside row 0, so
  // glyphs must be cut at pixel and not cell boundaries.
  const Damage areas[] = {
      Damage::whole(),      {13, 7, 211, 58},  // across cells and rows, starting inside a glyph
      {0, 16, 640, 17},                        // the 17th line of row 0 alone
      {-40, 390, 700, 460},                    // partly off the plane
      {300, 200, 300, 260},                    // empty
      {700, 500, 800, 600},                    // wholly off the plane
  };
  const PixelColours colours = rgbaByteColours();
  std::vector<PaletteIndex> whole(kPlaneWidth * kPlaneHeight), old(whole.size());
  newer.compose(std::span<PaletteIndex, kPlaneWidth * kPlaneHeight>(whole));
  older.compose(std::span<PaletteIndex, kPlaneWidth * kPlaneHeight>(old));
  for (const Damage& area : areas) {
    // Copied afresh for each area, so what one rectangle composes cannot hide a mistake in the
    // next.
    std::vector<PaletteIndex> scratch = old;
    std::vector<std::uint32_t> pixels(whole.size());
    // The pixels start as the older picture in its final colours, so a write outside the rectangle
    // shows as a difference from it.
    for (std::size_t i = 0; i < old.size(); ++i)
      pixels[i] = colours[old[i]];
    composePixels(newer, area, std::span<PaletteIndex, kPlaneWidth * kPlaneHeight>(scratch),
                  colours, pixels.data(), kPlaneWidth);
    int wrong = 0;
    for (int y = 0; y < kPlaneHeight; ++y) {
      for (int x = 0; x < kPlaneWidth; ++x) {
        const std::size_t at = static_cast<std::size_t>(y * kPlaneWidth + x);
        // Inside the area the new picture is expected, elsewhere the old one. For the empty and
        // wholly off-plane areas this means that nothing may change.
        wrong += pixels[at] != colours[inside(area, x, y) ? whole[at] : old[at]];
      }
    }
    EXPECT_EQ(wrong, 0) << area.left << "," << area.top << " - " << area.right << ","
                        << area.bottom;
  }
}

TEST(Text, ARowIsMarkedOnlyWhenItsCharactersChange) {
  Screen screen;
  const auto write = [&screen](int column, int row, const char* text) {
    screen.locate(column, row);
    screen.print(text, LineEnd::No);
    // Returns the screen's text version as it stands after the print; a row changed by that print
    // must carry the same number.
    return screen.textVersion();
  };
  const std::uint64_t first = write(10, 5, "移動先 12");
  EXPECT_EQ(screen.rowTextVersion(5), first);
  // Version 0 marks a row whose characters have never changed.
  EXPECT_EQ(screen.rowTextVersion(4), 0u);
  write(10, 5, "移動先 12");  // the same again, full-width characters too
  screen.setTextColour(3);
  write(10, 5, "移");  // a new colour alone changes no character
  // Versions follow characters only. A new colour does widen the damage, as the damage cases show,
  // but leaves the row's version alone.
  EXPECT_EQ(screen.rowTextVersion(5), first);
  const std::uint64_t half = write(11, 5, "x");  // over the right half of 移: both halves go
  EXPECT_EQ(screen.rowTextVersion(5), half);
  EXPECT_EQ(screen.rowTextVersion(6), 0u);
  // "ab" fits on row 6 and "c" falls on row 7, and both rows must carry the version current after
  // the print.
  const std::uint64_t wrapped = write(78, 6, "abc");  // runs on to row 7
  EXPECT_EQ(screen.rowTextVersion(6), wrapped);
  EXPECT_EQ(screen.rowTextVersion(7), wrapped);
  // The "y" fills the last cell and the "z" wraps on the last row, so the text scrolls. Rows that
  // were blank before and after are marked as well.
  const std::uint64_t scrolled = write(79, 23, "yz");  // scrolls: every row moves
  for (int row = 0; row < kRows; ++row)
    EXPECT_EQ(screen.rowTextVersion(row), scrolled);
  // The comma operator clears first and then reads the version, so the value is the one after the
  // clear.
  const std::uint64_t cleared = (screen.clear(), screen.textVersion());
  EXPECT_GT(cleared, scrolled);
  for (int row = 0; row < kRows; ++row)
    EXPECT_EQ(screen.rowTextVersion(row), cleared);
}

TEST(ChangedTexts, PhrasesAndBlocksInReadingOrder) {
  struct Print {
    int column, row;
    PaletteIndex colour;
    const char* text;
  };
  struct Case {
    const char* name;
    // The first list is printed before the snapshot and the second over it. Cells that the second
    // list leaves alone keep their earlier text.
    std::vector<Print> before, after;
    std::vector<std::string> told;
  };
  // A single changed digit brings the whole phrase "2 回目". Up to two blanks stay inside a phrase
  // and are told as one, while three split it, so "x   y" gives two texts. Lines on successive
  // rows join into a block when they share a colour and lie close, as with columns 66 and 68, but
  // not with columns 0 and 30.
  const Case cases[] = {
      {"nothing changed", {{3, 1, 0, "abc"}}, {{3, 1, 0, "abc"}}, {}},
      {"a changed cell tells its whole phrase",
       {{3, 1, 0, " 1 回目"}},
       {{3, 1, 0, " 2 回目"}},
       {"2 回目"}},
      {"erased text is not told", {{3, 1, 0, "abc"}}, {{3, 1, 0, "   "}}, {}},
      {"words of decoration alone are not told",
       {},
       {{5, 5, 0, "Solved. **  Great!  **"}, {5, 7, 0, "＊＊　すばらしい　＊＊"}},
       {"Solved. Great!", "すばらしい"}},
      {"rules are not told", {}, {{2, 0, 0, "=========="}, {2, 1, 0, "title"}}, {"title"}},
      {"a panel's lines make one block",
       {},
       {{66, 5, 0, "移動する"}, {66, 6, 0, "  円盤の棒番号"}, {66, 7, 0, "または"}},
       {"移動する 円盤の棒番号 または"}},
      {"a short line of a panel, indented",
       {},
       {{66, 5, 0, "  type its peg"}, {66, 6, 0, "or"}, {66, 7, 0, "  an operation"}},
       {"type its peg or an operation"}},
      {"other colours, other blocks",
       {},
       {{10, 5, 15, "日本語"}, {10, 6, 7, "English"}},
       {"日本語", "English"}},
      {"two blanks join, three part",
       {},
       {{0, 2, 0, "a: one  b: two"}, {40, 2, 0, "x   y"}},
       {"a: one b: two", "x", "y"}},
      {"rows top to bottom, then left to right",
       {},
       {{50, 3, 0, "right"}, {5, 3, 0, "left"}, {5, 1, 0, "top"}},
       {"top", "left", "right"}},
      {"text far apart on successive rows stays apart",
       {},
       {{0, 4, 0, "first"}, {30, 5, 0, "second"}},
       {"first", "second"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    const auto print = [&screen](const std::vector<Print>& prints) {
      for (const Print& p : prints) {
        // Set for each print, since a change of colour between two lines separates their blocks.
        screen.setTextColour(p.colour);
        screen.locate(p.column, p.row);
        screen.print(p.text, LineEnd::No);
      }
    };
    print(c.before);
    const TextPlane before = textPlane(screen);
    // Read together with the snapshot, with no print between them, so that both describe the same
    // moment.
    const std::uint64_t since = screen.textVersion();
    print(c.after);
    EXPECT_EQ(changedTexts(before, screen, since), c.told);
  }
}

// The program's labels and areas are never told; other text beside them still is.
TEST(ChangedTexts, UnspokenPhrasesAndAreas) {
  Screen screen;
  const TextPlane before = textPlane(screen);
  const std::uint64_t since = screen.textVersion();
  const auto print = [&screen](int column, int row, const char* text) {
    screen.locate(column, row);
    screen.print(text, LineEnd::No);
  };
  print(3, 1, "ミルフの ネッタ");
  print(10, 20, "１");
  print(30, 20, "x１");
  print(66, 3, "Turn 3");
  print(40, 3, "left of the area");
  // A phrase is silenced only when it matches as a whole: "１" alone is not told, but "x１" is. The
  // area covers row 3 from column 66, which takes in "Turn 3" but not the text that ends at column
  // 55 of the same row.
  const Unspoken unspoken{{"ミルフの ネッタ", "１"}, {{3, 66, 79}}};
  // The results come in reading order, row 3 before row 20, although "x１" was printed first.
  EXPECT_EQ(changedTexts(before, screen, since, unspoken),
            (std::vector<std::string>{"left of the area", "x１"}));
}

}  // namespace
}  // namespace console
