// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "board/board.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameRun;

struct DiscCase {
  int peg, level, size;
};

// Works out the box a disc should fill, apart from the drawing code, and leaves the game's fields
// set for that disc. The board is drawn first because the tests expect field, peg and base colours
// around the disc.
class DiscGeometry : public ::testing::TestWithParam<DiscCase> {
 protected:
  void SetUp() override {
    board::DRAW_BOARD(run.g);
    const DiscCase& c = GetParam();
    run.g.B = c.peg;
    run.g.BB = c.level;
    run.g.O = c.size;
    // Peg 1 gives 80 + 8 = 88, the middle of its x 80 to 96. Size 7 then reaches from 18 to 158,
    // and level 1 fills y 284 to 299, right on top of the base at 300.
    centre = (2 * c.peg - 1) * 80 + 8;
    left = centre - 10 * c.size;
    right = centre + 10 * c.size;
    top = 300 - 16 * c.level;
    bottom = top + 15;
  }
  // Sets only the colour; the other fields keep what SetUp or the test last gave them.
  void draw(int colour) {
    run.g.C = colour;
    board::DRAW_DISC(run.g);
  }
  GameRun run;
  int centre = 0, left = 0, right = 0, top = 0, bottom = 0;
};

// Checks the whole one-pixel outline, the fill right up to its corners, and the pixels just
// outside, which must still show the board.
TEST_P(DiscGeometry, OutlineFillAndSurroundings) {
  for (int colour : {15, 7}) {  // resting, then lifted in place: the outline stays 5
    draw(colour);
    for (int y = top; y <= bottom; ++y) {
      EXPECT_EQ(run.pixel(left, y), 5);
      EXPECT_EQ(run.pixel(right, y), 5);
    }
    for (int x = left; x <= right; ++x) {
      EXPECT_EQ(run.pixel(x, top), 5);
      EXPECT_EQ(run.pixel(x, bottom), 5);
    }
    EXPECT_EQ(run.pixel(left + 1, top + 1), colour);
    EXPECT_EQ(run.pixel(centre, top + 8), colour);  // covers the peg
    EXPECT_EQ(run.pixel(right - 1, bottom - 1), colour);
    EXPECT_EQ(run.pixel(left - 1, top + 8), 9);
    EXPECT_EQ(run.pixel(right + 1, top + 8), 9);
    EXPECT_EQ(run.pixel(left + 1, top - 1), 9);
    // At level 1 the row below the disc is y 300, the top of the base; at level 8 it is y 188,
    // still field.
    EXPECT_EQ(run.pixel(left + 1, bottom + 1), GetParam().level == 1 ? 3 : 9);  // base or field
  }
}

TEST_P(DiscGeometry, EraseRestoresFieldAndPegAndLeavesNeighboursAlone) {
  const DiscCase& c = GetParam();
  // A disc below (or above, at level 1) that must survive the erase.
  const int neighbour = c.level == 1 ? 2 : c.level - 1;
  // The neighbour has size 7, so its edge lies 70 pixels from the centre whatever the size of the
  // erased disc.
  run.g.BB = neighbour;
  run.g.O = 7;
  run.g.C = 15;
  board::DRAW_DISC(run.g);
  // The two fields go back to the case's values because draw() sets only the colour; otherwise the
  // neighbour would be drawn over and erased.
  run.g.BB = c.level;
  run.g.O = c.size;
  draw(7);
  board::ERASE_DISC(run.g);
  const int pegLeft = (2 * c.peg - 1) * 80;
  for (int y = top; y <= bottom; ++y) {
    // The box includes the outline, so no edge pixel may remain, and the peg must reappear in its
    // 17 columns.
    for (int x = left; x <= right; ++x) {
      const bool peg = x >= pegLeft && x <= pegLeft + 16;
      ASSERT_EQ(run.pixel(x, y), peg ? 3 : 9) << x << "," << y;
    }
  }
  const int neighbourTop = 300 - 16 * neighbour;
  // The neighbour touches the erased box: at level 1 its last row is 283 against the box's top at
  // 284. An erase one row too tall would cut its outline.
  EXPECT_EQ(run.pixel(centre - 70, neighbourTop + 8), 5);
  EXPECT_EQ(run.pixel(centre - 69, neighbourTop + 8), 15);
  EXPECT_EQ(run.pixel(centre, neighbourTop), 5);
  EXPECT_EQ(run.pixel(centre, neighbourTop + 15), 5);
  EXPECT_EQ(run.pixel(centre, 300), 3);  // base
  EXPECT_EQ(run.pixel(centre - 70, 300), 3);
}

// Takes the lowest and the highest level, two sizes and the outer pegs. The names come out as
// peg1_level8_size7, since the test library accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(SizesLevelsPegs, DiscGeometry,
                         ::testing::Values(DiscCase{1, 1, 7}, DiscCase{1, 8, 7}, DiscCase{1, 1, 4},
                                           DiscCase{1, 8, 4}, DiscCase{3, 1, 7}, DiscCase{3, 8, 7},
                                           DiscCase{3, 1, 4}, DiscCase{3, 8, 4}),
                         [](const auto& info) {
                           return "peg" + std::to_string(info.param.peg) + "_level" +
                                  std::to_string(info.param.level) + "_size" +
                                  std::to_string(info.param.size);
                         });

// Uses literal coordinates, so a mistake in the fixture's own formulas can't pass unnoticed.
TEST(Disc, Size7AtLevel1OnPeg1SpansItsDocumentedBox) {
  GameRun run;
  board::DRAW_BOARD(run.g);
  run.g.B = 1;
  run.g.BB = 1;
  run.g.O = 7;
  run.g.C = 15;
  board::DRAW_DISC(run.g);
  EXPECT_EQ(run.pixel(18, 284), 5);
  EXPECT_EQ(run.pixel(158, 299), 5);
  EXPECT_EQ(run.pixel(17, 290), 9);
  EXPECT_EQ(run.pixel(159, 290), 9);
  EXPECT_EQ(run.pixel(18, 283), 9);
  EXPECT_EQ(run.pixel(18, 300), 3);
}

}  // namespace
