// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "play/play.h"
#include "support/game_fixture.h"

namespace {

using play::kPrompt;
using testing_support::checkPicture;
using testing_support::checkState;
using testing_support::GameRun;
using testing_support::Position;
using testing_support::solutionKeys;

void expectPosition(const state::Puzzle& g, const Position& expected) {
  for (int p = 1; p <= 3; ++p) {
    ASSERT_EQ(g.BES[p], static_cast<int>(expected.pegs[p].size())) << "peg " << p;
    for (int k = 1; k <= g.BES[p]; ++k)
      EXPECT_EQ(g.BJO[p][k], expected.pegs[p][k - 1]);
  }
}

TEST(TakeBack, WalksBackToTheStartOneMovePerSix) {
  const std::string moves = solutionKeys(2, 1, 3);  // 6 moves, 4 discs
  for (std::size_t back = 0; back <= 6; ++back) {
    GameRun run("4" + moves + std::string(back, '6'));
    run.run();
    Position expected = Position::start(4);
    for (std::size_t n = 0; n < 6 - back; ++n)
      expected.move(moves[2 * n] - '0', moves[2 * n + 1] - '0');
    EXPECT_EQ(run.g.IDS, static_cast<int>(6 - back));
    expectPosition(run.g, expected);
    EXPECT_EQ(checkState(run.g), "");
    EXPECT_EQ(checkPicture(run.g), "");
    EXPECT_EQ(run.text(kPrompt.turn, 7),
              console::Console::numberText(7 - static_cast<int>(back)) + "回目");
    // Solved at 6 moves; taking back the last move leaves the box on screen.
    EXPECT_EQ(run.pixel(30, 70), 5) << back;
  }
}

// Keys after choosing 4 discs, and the game they leave when the script runs out at the next
// prompt: the moves that remain (each source and destination), and the beeps.
struct TakeBackCase {
  const char* name;
  const char* keys;
  const char* remaining;  // the moves the position must be, as peg digits
  std::size_t beeps;      // since the start
};

class TakeBackRun : public ::testing::TestWithParam<TakeBackCase> {};

TEST_P(TakeBackRun, LeavesThePositionOfTheMovesBefore) {
  const TakeBackCase& c = GetParam();
  GameRun run(std::string("4") + c.keys);
  run.run();
  const std::string remaining = c.remaining;
  Position expected = Position::start(4);
  for (std::size_t n = 0; n + 1 < remaining.size(); n += 2)
    expected.move(remaining[n] - '0', remaining[n + 1] - '0');
  EXPECT_EQ(run.g.IDS, static_cast<int>(remaining.size() / 2));
  expectPosition(run.g, expected);
  EXPECT_EQ(checkState(run.g), "");
  EXPECT_EQ(checkPicture(run.g), "");
  EXPECT_EQ(run.beeps(), c.beeps);
}

// Beeps: the question, two a move or a cancelled one (its prompt and destination), one the next
// prompt after the last move and after each take back; a take back has none of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, TakeBackRun,
    ::testing::Values(
        TakeBackCase{"six_at_the_start_is_ignored_and_silent", "12666", "", 1 + 2 + 1 + 1},
        TakeBackCase{"after_a_cancelled_move_takes_back_the_move_before", "1213106", "12",
                     1 + 2 + 2 + 2 + 1 + 1},
        // The second 6 went onto its twin; it goes back to its source in the resting colour.
        TakeBackCase{"a_pair_move_returns_to_its_source", "12126", "12", 1 + 2 + 2 + 1 + 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TakeBack, DirectCallWithNoMovesChangesNothing) {
  GameRun run("4");
  run.run();
  const auto pegs = run.g.BES;
  EXPECT_FALSE(run.call(play::TAKE_BACK));
  EXPECT_EQ(run.g.BES, pegs);
  EXPECT_EQ(run.g.IDS, 0);
}

}  // namespace
