// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The puzzle's rules over the peg tables: the starting tower, the judgement of a move, what a
// move does to the tables, and when the puzzle is solved.
#include "state/rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using state::Pegs;

// The tables after `moves` (pairs of peg digits) from the starting tower of `discs` discs,
// each judged Ok on the way.
Pegs after(int discs, const std::string& moves) {
  Pegs pegs = state::startingTower(discs);
  for (std::size_t i = 0; i + 1 < moves.size(); i += 2) {
    const int from = moves[i] - '0', to = moves[i + 1] - '0';
    EXPECT_TRUE(state::judge(pegs, from, to).ok()) << moves << " at " << i / 2;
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

TEST(Rules, AMoveIsJudgedOkOrRefusedWithItsReasonAndSizes) {
  using state::Reason;
  struct Case {
    const char* name;
    int discs;
    const char* before;  // moves made first
    int from, to;
    Reason reason;
    int size, under;  // the verdict's sizes (99: an empty peg)
  };
  const Case cases[] = {
      {"onto an empty peg", 4, "", 1, 2, Reason::Ok, 6, 99},
      {"onto the other disc of its pair", 4, "12", 1, 2, Reason::Ok, 6, 6},
      {"a smaller disc onto a larger one", 4, "1212", 1, 3, Reason::Ok, 7, 99},
      {"a larger disc onto a smaller one", 4, "1212", 1, 2, Reason::DoesNotFit, 7, 6},
      {"the largest onto the smallest", 4, "121213", 3, 2, Reason::DoesNotFit, 7, 6},
      {"from an empty peg", 4, "", 2, 1, Reason::EmptySource, 0, 0},
      {"onto its own peg", 4, "", 1, 1, Reason::SamePeg, 0, 0},
      {"an empty peg onto itself: the same peg first", 4, "", 2, 2, Reason::SamePeg, 0, 0},
      {"peg 0", 4, "", 0, 2, Reason::NotAPeg, 0, 0},
      {"onto peg 0", 4, "", 1, 0, Reason::NotAPeg, 0, 0},
      {"peg 4", 4, "", 1, 4, Reason::NotAPeg, 0, 0},
      {"from peg 4", 4, "", 4, 1, Reason::NotAPeg, 0, 0},
      {"from an empty peg onto no peg: no peg first", 4, "", 2, 5, Reason::NotAPeg, 0, 0},
      {"a negative peg", 4, "", -1, 1, Reason::NotAPeg, 0, 0},
      {"the last disc of a peg", 2, "12", 1, 3, Reason::Ok, 7, 99},
      {"eight discs, the smallest onto the next size", 8, "1212", 2, 1, Reason::Ok, 4, 5},
  };
  for (const Case& c : cases) {
    const state::Verdict verdict = state::judge(after(c.discs, c.before), c.from, c.to);
    EXPECT_EQ(verdict.reason, c.reason) << c.name;
    EXPECT_EQ(verdict.ok(), c.reason == Reason::Ok) << c.name;
    EXPECT_EQ(verdict.size, c.size) << c.name;
    EXPECT_EQ(verdict.under, c.under) << c.name;
  }
}

TEST(Rules, ADiscMayBeLiftedFromAPegWithOne) {
  using state::Reason;
  struct Case {
    const char* before;
    int from;
    Reason reason;
    int size;
  };
  const Case cases[] = {
      {"", 1, Reason::Ok, 6},      {"", 2, Reason::EmptySource, 0}, {"12", 2, Reason::Ok, 6},
      {"", 0, Reason::NotAPeg, 0}, {"", 4, Reason::NotAPeg, 0},
  };
  for (const Case& c : cases) {
    const state::Verdict verdict = state::judgeLift(after(4, c.before), c.from);
    EXPECT_EQ(verdict.reason, c.reason) << c.before << " peg " << c.from;
    EXPECT_EQ(verdict.size, c.size) << c.before << " peg " << c.from;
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
