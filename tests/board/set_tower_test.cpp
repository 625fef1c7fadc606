// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "board/board.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameRun;

class SetTower : public ::testing::TestWithParam<int> {};

TEST_P(SetTower, FillsTablesDrawsTowerAndPrintsCountLine) {
  const int discs = GetParam();
  GameRun run;
  state::Puzzle& g = run.g;
  g.IDO.create(301);
  board::DRAW_BOARD(g);
  // Left-overs of an earlier game that the set-up must leave alone or overwrite.
  g.BJO[1][8] = 42;
  // Peg 2 shows both outcomes: level 3 has to be cleared to 0, while level 8 keeps its 42.
  g.BJO[2][8] = 42;
  g.BJO[2][3] = 6;
  g.BES = {9, 1, 2, 3};
  g.IDS = 5;
  g.IDO(3, 0) = 2;
  g.IDO(3, 1) = 3;
  g.EN = discs;
  board::SET_TOWER(g);

  EXPECT_EQ(g.BES[1], discs);
  EXPECT_EQ(g.BES[2], 0);
  EXPECT_EQ(g.BES[3], 0);
  for (int p = 1; p <= 3; ++p) {
    EXPECT_EQ(g.BJO[p][0], 99);
    for (int k = 1; k <= 7; ++k) {
      // Discs come in pairs of one size, the largest at the bottom: levels 1 and 2 give 7, 3 and 4
      // give 6, 5 and 6 give 5, and 7 gives 4.
      const int expected = p == 1 && k <= discs ? 8 - (k + 1) / 2 : 0;
      EXPECT_EQ(g.BJO[p][k], expected) << "peg " << p << " level " << k;
    }
  }
  // The same tower as the rules' own, which a kept game is replayed from (level 8 aside).
  const state::Pegs tower = state::startingTower(discs);
  for (int p = 1; p <= 3; ++p) {
    EXPECT_EQ(g.BES[p], tower.BES[p]) << "peg " << p;
    for (int k = 0; k <= 7; ++k)
      EXPECT_EQ(g.BJO[p][k], tower.BJO[p][k]) << "peg " << p << " level " << k;
  }
  EXPECT_EQ(g.BJO[1][8], discs == 8 ? 4 : 42);
  EXPECT_EQ(g.BJO[2][8], 42);
  EXPECT_EQ(g.IDS, 5);
  EXPECT_EQ(g.IDO(3, 0), 2);
  EXPECT_EQ(g.IDO(3, 1), 3);
  EXPECT_EQ(testing_support::checkPicture(g), "");

  const std::string number = " " + std::to_string(discs) + " ";
  EXPECT_EQ(run.text(35, 2, 45), "円盤の数は、" + number + "枚" + std::string(25, ' ') + "   ");
}

INSTANTIATE_TEST_SUITE_P(DiscCounts, SetTower, ::testing::Values(2, 4, 6, 8));

}  // namespace
