// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The puzzle's rules over the peg tables: the starting tower, which moves are legal, what a
// move does to the tables, and when the puzzle is solved.
#include "state/rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using state::Pegs;

// The tables after `moves` (pairs of peg digits) from the starting tower of `discs` discs,
// each checked legal on the way.
Pegs after(int discs, const std::string& moves) {
  Pegs pegs = state::startingTower(discs);
  for (std::size_t i = 0; i + 1 < moves.size(); i += 2) {
    const int from = moves[i] - '0', to = moves[i + 1] - '0';
    EXPECT_TRUE(state::legal(pegs, from, to)) << moves << " at " << i / 2;
    state::moveTop(pegs, from, to);
  }
  return pegs;
}

std::vector<int> sizesOn(const Pegs& pegs, int peg) {
  std::vector<int> sizes;
  for (int level = 1; level <= pegs.BES[peg]; ++level)
    sizes.push_back(pegs.BJO[peg][level]);
  return sizes;
}

TEST(Rules, TheStartingTowerHoldsEachPairLargestFirstOnPegOne) {
  const std::vector<std::vector<int>> towers = {
      {7, 7}, {7, 7, 6, 6}, {7, 7, 6, 6, 5, 5}, {7, 7, 6, 6, 5, 5, 4, 4}};
  for (int discs = 2; discs <= 8; discs += 2) {
    const Pegs pegs = state::startingTower(discs);
    EXPECT_EQ(sizesOn(pegs, 1), towers[static_cast<std::size_t>(discs / 2 - 1)]) << discs;
    EXPECT_EQ(pegs.BES, (std::array<int, 4>{0, discs, 0, 0})) << discs;
    for (int peg = 1; peg <= 3; ++peg) {
      EXPECT_EQ(pegs.BJO[peg][0], 99) << discs;
      for (int level = pegs.BES[peg] + 1; level <= 8; ++level)
        EXPECT_EQ(pegs.BJO[peg][level], 0) << discs << " peg " << peg << " level " << level;
    }
    EXPECT_EQ(state::towerSize(discs / 2), towers[static_cast<std::size_t>(discs / 2 - 1)].back());
  }
}

TEST(Rules, AMoveIsLegalFromADiscOntoAnEmptyPegOrAnEqualOrLargerDisc) {
  struct Case {
    const char* name;
    int discs;
    const char* before;  // moves made first
    int from, to;
    bool legal;
  };
  const Case cases[] = {
      {"onto an empty peg", 4, "", 1, 2, true},
      {"onto the other disc of its pair", 4, "12", 1, 2, true},
      {"a smaller disc onto a larger one", 4, "1212", 1, 3, true},
      {"a larger disc onto a smaller one", 4, "1212", 1, 2, false},
      {"the largest onto the smallest", 4, "121213", 3, 2, false},
      {"from an empty peg", 4, "", 2, 1, false},
      {"onto its own peg", 4, "", 1, 1, false},
      {"peg 0", 4, "", 0, 2, false},
      {"onto peg 0", 4, "", 1, 0, false},
      {"peg 4", 4, "", 1, 4, false},
      {"from peg 4", 4, "", 4, 1, false},
      {"the last disc of a peg", 2, "12", 1, 3, true},
      {"eight discs, the smallest onto the largest", 8, "", 1, 3, true},
  };
  for (const Case& c : cases) {
    const Pegs pegs = after(c.discs, c.before);
    EXPECT_EQ(state::legal(pegs, c.from, c.to), c.legal) << c.name;
  }
}

TEST(Rules, AMoveTakesTheTopDiscAndLeavesItsLevelEmpty) {
  Pegs pegs = after(4, "12");
  EXPECT_EQ(sizesOn(pegs, 1), (std::vector<int>{7, 7, 6}));
  EXPECT_EQ(sizesOn(pegs, 2), (std::vector<int>{6}));
  EXPECT_EQ(pegs.BJO[1][4], 0);
  EXPECT_EQ(state::topSize(pegs, 3), 99);
  state::moveTop(pegs, 2, 1);  // the move reversed gives the tower back
  EXPECT_EQ(pegs.BES, state::startingTower(4).BES);
  EXPECT_EQ(pegs.BJO, state::startingTower(4).BJO);
}

TEST(Rules, SolvedWhenEveryDiscStandsOnPegTwoOrOnPegThree) {
  struct Case {
    int discs;
    const char* moves;
    bool solved;
  };
  const Case cases[] = {
      {2, "", false},             // the starting tower
      {2, "12", false},           // split
      {2, "1212", true},          // on peg 2
      {2, "1313", true},          // on peg 3
      {2, "121221", false},       // one taken back
      {4, "12121313", false},     // a pair on each of pegs 2 and 3
      {4, "1212131323", false},   // one disc short of peg 3
      {4, "121213132323", true},  // on peg 3 in the least moves
      {4, "131312123232", true},  // on peg 2 in the least moves
      {8, "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(state::solved(after(c.discs, c.moves), c.discs), c.solved) << c.moves;
}

}  // namespace
