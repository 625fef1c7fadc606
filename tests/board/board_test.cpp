// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "board/board.h"

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameRun;

// One pixel of the picture and the colour number it must have. The text in what serves twice: it
// becomes the test's name and is printed when the check fails, so it must differ from case to
// case.
struct PointCase {
  const char* what;
  int x, y;
  int colour;
};

class BoardPoints : public ::testing::TestWithParam<PointCase> {};

// Each point runs as a test of its own with a fresh GameRun and a newly drawn board, so one wrong
// pixel doesn't hide the others.
TEST_P(BoardPoints, HaveTheirColour) {
  GameRun run;
  board::DRAW_BOARD(run.g);
  const PointCase& c = GetParam();
  EXPECT_EQ(run.pixel(c.x, c.y), c.colour) << c.what << " (" << c.x << "," << c.y << ")";
}

// The points come from both sides of the edges, which pins each box to the pixel with its limits
// included. The title box covers x 4 to 168 and y 4 to 44: (4,4) is 13, while x 3, x 169, y 3 and
// y 45 are still background 11. A shape that moves needs its inner and outer points changed
// together.
INSTANTIATE_TEST_SUITE_P(
    Picture, BoardPoints,
    ::testing::Values(
        PointCase{"background top left", 0, 0, 11}, PointCase{"background top right", 639, 0, 11},
        PointCase{"background bottom left", 0, 399, 11},
        PointCase{"background bottom right", 639, 399, 11}, PointCase{"title box corner", 4, 4, 13},
        PointCase{"title box far corner", 168, 44, 13}, PointCase{"left of title box", 3, 20, 11},
        PointCase{"right of title box", 169, 20, 11}, PointCase{"below title box", 100, 45, 11},
        PointCase{"above title box", 100, 3, 11}, PointCase{"field corner", 4, 50, 9},
        PointCase{"field far corner", 520, 395, 9}, PointCase{"above field", 300, 49, 11},
        PointCase{"right of field", 521, 200, 11}, PointCase{"below field", 300, 396, 11},
        PointCase{"left of field", 3, 200, 11}, PointCase{"base corner", 8, 300, 3},
        PointCase{"base far corner", 516, 320, 3}, PointCase{"left of base", 7, 310, 9},
        PointCase{"right of base", 517, 310, 9}, PointCase{"below base", 300, 321, 9},
        PointCase{"peg 1 top left", 80, 120, 3}, PointCase{"peg 1 right", 96, 200, 3},
        PointCase{"left of peg 1", 79, 200, 9}, PointCase{"right of peg 1", 97, 200, 9},
        PointCase{"above peg 1", 88, 119, 9}, PointCase{"peg 2 top left", 240, 120, 3},
        PointCase{"peg 2 right", 256, 299, 3}, PointCase{"left of peg 2", 239, 200, 9},
        PointCase{"above peg 2", 248, 119, 9}, PointCase{"peg 3 top left", 400, 120, 3},
        PointCase{"peg 3 right", 416, 250, 3}, PointCase{"right of peg 3", 417, 200, 9},
        PointCase{"above peg 3", 408, 119, 9}, PointCase{"plate 1 corner", 76, 330, 13},
        PointCase{"plate 1 far corner", 100, 350, 13}, PointCase{"left of plate 1", 75, 340, 9},
        PointCase{"below plate 1", 88, 351, 9}, PointCase{"above plate 1", 88, 329, 9},
        PointCase{"plate 2 corner", 236, 330, 13}, PointCase{"right of plate 2", 261, 340, 9},
        PointCase{"plate 3 far corner", 420, 350, 13}, PointCase{"left of plate 3", 395, 340, 9}),
    [](const auto& info) { return testing_support::caseName(info.param.what); });

// A row is 80 cells wide, and a full-width character fills two cells but is one character in
// rowText. The blanks are therefore counted in cells: row 19 is 68 blanks, four full-width
// characters (8 cells) and 4 blanks.
TEST(Board, TextsStandAtTheirCells) {
  GameRun run;
  board::DRAW_BOARD(run.g);
  const auto blanks = [](int n) { return std::string(n, ' '); };
  EXPECT_EQ(run.screen().rowText(0), "  ==================" + blanks(60));
  EXPECT_EQ(run.screen().rowText(1), "    ミルフの ネッタ" + blanks(61));
  EXPECT_EQ(run.screen().rowText(2), "  ==================  by j.Orvik" + blanks(48));
  // The board itself puts no text on these rows, so anything found here was written by mistake.
  for (int row = 3; row <= 17; ++row)
    EXPECT_EQ(run.screen().rowText(row), blanks(80)) << row;
  EXPECT_EQ(run.screen().rowText(18), blanks(66) + "操作番号" + blanks(6));
  EXPECT_EQ(run.screen().rowText(19), blanks(68) + "５：復元" + blanks(4));
  // The digits start at columns 10, 30 and 50. At 8 pixels a cell that is x 80, 240 and 400, the
  // left edges of the three pegs.
  EXPECT_EQ(run.screen().rowText(20), blanks(10) + "１" + blanks(18) + "２" + blanks(18) + "３" +
                                          blanks(16) + "６：１つ前" + blanks(2));
  EXPECT_EQ(run.screen().rowText(21), blanks(68) + "７：最初から");
  EXPECT_EQ(run.screen().rowText(22), blanks(68) + "８：枚数変更");
  EXPECT_EQ(run.screen().rowText(23), blanks(68) + "９：終了" + blanks(4));
  // The two longest menu lines end exactly in the last column.
  EXPECT_EQ(run.screen().cell(79, 21).part, console::CellPart::RightHalf);
  EXPECT_EQ(run.screen().cell(79, 22).part, console::CellPart::RightHalf);
  // Blank cells are checked too, so a stray colour shows even where no character stands.
  for (int row = 0; row < console::kRows; ++row) {
    for (int column = 0; column < console::kColumns; ++column) {
      ASSERT_EQ(run.screen().cell(column, row).colour, 0) << column << "," << row;
    }
  }
}

TEST(Board, LeavesTextColourZeroAndShowsPlatesThroughPegNumbers) {
  GameRun run;
  // A colour other than 0 is set first, so that the 0 found afterwards must come from DRAW_BOARD
  // and not from the starting state.
  run.con.setTextColour(7);
  board::DRAW_BOARD(run.g);
  EXPECT_EQ(run.screen().textColour(), 0);
  int plate = 0, digit = 0;
  // Scans the text row of the peg numbers across peg 1's width, which lies inside its plate (x 76
  // to 100), in the picture with text laid over graphics.
  for (int y = console::rowTop(20); y < console::rowTop(21); ++y) {
    for (int x = 80; x <= 96; ++x) {
      const int seen = run.screen().composedAt(x, y);
      plate += seen == 13;
      digit += seen == 0;
    }
  }
  // Both counts are lower bounds, so the digit's exact shape doesn't matter. Text cells that hid
  // the graphics would fail the first, and a digit not drawn or covered by the plate would fail
  // the second.
  EXPECT_GT(plate, 100);
  EXPECT_GT(digit, 10);
}

// Compares a used screen with a fresh one, text rows and graphics pixels separately, so whatever
// the board drawing fails to clear shows up as a difference.
TEST(Board, RedrawingRemovesEverythingDrawnOverIt) {
  GameRun run("21212");  // 2 discs solved: tower, count line, prompts, congratulation
  run.run();
  board::DRAW_BOARD(run.g);
  GameRun fresh;
  board::DRAW_BOARD(fresh.g);
  for (int row = 0; row < console::kRows; ++row) {
    EXPECT_EQ(run.screen().rowText(row), fresh.screen().rowText(row)) << row;
  }
  for (int y = 0; y < console::kPlaneHeight; ++y) {
    for (int x = 0; x < console::kPlaneWidth; ++x)
      ASSERT_EQ(run.pixel(x, y), fresh.pixel(x, y));
  }
}

}  // namespace
