// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "console/font.h"
#include "support/game_fixture.h"

namespace {

using play::kPrompt;
using testing_support::GameRun;
using testing_support::solutionKeys;

constexpr int kRatingRow = 5;

bool congratulationBoxShown(const GameRun& run) {
  for (int y = 70; y <= 100; y += 5) {
    for (int x = 30; x <= 500; x += 10) {
      if (run.pixel(x, y) != 5) return false;
    }
  }
  return run.pixel(500, 100) == 5 && run.pixel(29, 80) != 5 && run.pixel(501, 80) != 5 &&
         run.pixel(100, 69) != 5 && run.pixel(100, 101) != 5;
}

std::string congratulation(int moves) {
  return "おめでとう！" + console::Console::numberText(moves) + "回で完成です！ ";
}

struct SolveCase {
  int discs;
  int to;
};

class SolvedInLeastMoves : public ::testing::TestWithParam<SolveCase> {};

TEST_P(SolvedInLeastMoves, TwoBeepsBoxCountAndBestRating) {
  const auto [discs, to] = GetParam();
  const std::string keys = solutionKeys(discs / 2, 1, to);
  const int moves = static_cast<int>(keys.size() / 2);
  ASSERT_EQ(moves, 2 * ((1 << (discs / 2)) - 1));
  GameRun run(std::to_string(discs) + keys);
  run.run();
  EXPECT_EQ(run.g.IDS, moves);
  EXPECT_EQ(run.g.BES[to], discs);
  EXPECT_TRUE(congratulationBoxShown(run));
  const std::string line = congratulation(moves) + "＊＊　すばらしいい　＊＊";
  EXPECT_EQ(run.text(5, kRatingRow,
                     static_cast<int>(12 + console::Console::numberText(moves).size() + 15 + 24)),
            line);
  for (int column = 5; column < 5 + 51; ++column)
    EXPECT_EQ(run.screen().cell(column, kRatingRow).colour, 7);
  // Question, a prompt and a destination beep per move, two for the solution, the next prompt.
  EXPECT_EQ(run.beeps(), static_cast<std::size_t>(1 + 2 * moves + 2 + 1));
  EXPECT_EQ(run.screen().textColour(), 0);
  // The next prompt prints in colour 0.
  EXPECT_EQ(run.screen().cell(kPrompt.firstLine.column, kPrompt.firstLine.row).colour, 0);
  const std::string turn = console::Console::numberText(moves + 1) + "回目";
  EXPECT_EQ(run.text(kPrompt.turn, static_cast<int>(turn.size()) - 2), turn);  // 6 bytes, 4 cells
}

INSTANTIATE_TEST_SUITE_P(DiscCountsAndPegs, SolvedInLeastMoves,
                         ::testing::Values(SolveCase{2, 2}, SolveCase{4, 2}, SolveCase{6, 2},
                                           SolveCase{8, 2}, SolveCase{2, 3}, SolveCase{8, 3}),
                         [](const auto& info) {
                           return std::to_string(info.param.discs) + "_discs_to_peg_" +
                                  std::to_string(info.param.to);
                         });

// Keys after the disc count, and what the completion checks have left when the script runs
// out at the next prompt.
struct CheckCase {
  const char* name;
  int discs;
  const char* keys;
  bool box;           // the congratulation box on screen
  std::string line;   // the rating row from column 5; empty: blank, no check showed anything
  std::size_t beeps;  // since the start
  int moves;          // IDS
};

const std::string kBest = "＊＊　すばらしいい　＊＊";
const std::string kMore = "もっと少ない回数でできるよ";

class Completion : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Completion, ShowsWhatThePositionEarns) {
  const CheckCase& c = GetParam();
  GameRun run(std::to_string(c.discs) + c.keys);
  run.run();
  EXPECT_EQ(run.g.IDS, c.moves);
  EXPECT_EQ(congratulationBoxShown(run), c.box);
  if (c.line.empty())
    EXPECT_EQ(run.text(5, kRatingRow, 12), std::string(12, ' '));
  else
    EXPECT_EQ(run.text(5, kRatingRow, console::textWidth(c.line)), c.line);
  EXPECT_EQ(run.beeps(), c.beeps);
}

// Beeps: the question; a prompt and a destination beep a move; one a solved position and one
// more for the least moves; one a prompt after a cancel, a check or the last move.
INSTANTIATE_TEST_SUITE_P(
    Positions, Completion,
    ::testing::Values(CheckCase{"solved_in_more_moves_one_beep_and_the_hint", 2, "12231223", true,
                                congratulation(4) + kMore, 1 + 2 * 4 + 1 + 1, 4},
                      CheckCase{"four_at_a_solved_position_shows_it_all_again", 2, "12124", true,
                                congratulation(2) + kBest, 1 + 4 + 2 + 1 + 2 + 1, 2},
                      CheckCase{"cancelling_a_lift_from_the_solved_tower_shows_it_again", 2,
                                "121220", true, congratulation(2) + kBest,
                                1 + 4 + 2 + 1 + 1 + 2 + 1, 2},
                      CheckCase{"breaking_the_solved_tower_keeps_the_old_box", 2, "121221", true,
                                congratulation(2) + kBest, 1 + 4 + 2 + 1 + 1 + 1, 3},
                      CheckCase{"solved_again_rates_the_new_count", 2, "12122112", true,
                                congratulation(4) + kMore, 1 + 4 + 2 + 1 + 1 + 1 + 1 + 1 + 1, 4},
                      CheckCase{"a_pair_on_each_of_pegs_two_and_three", 4, "12121313", false, "",
                                1 + 2 * 4 + 1, 4},
                      CheckCase{"discs_split", 4, "121213", false, "", 1 + 2 * 3 + 1, 3},
                      CheckCase{"four_on_the_starting_tower", 4, "4", false, "", 1 + 1 + 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
