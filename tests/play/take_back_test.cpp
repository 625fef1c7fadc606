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

TEST(TakeBack, SixAtTheStartIsIgnoredAndSilent) {
  GameRun run(
      "4"
      "12"
      "66"
      "6");
  run.run();
  EXPECT_EQ(run.g.IDS, 0);
  EXPECT_EQ(run.beeps(), 1u + 2 + 1 + 1);  // question, move, prompt after the take-back only
  EXPECT_EQ(checkPicture(run.g), "");
}

TEST(TakeBack, AfterACancelledMoveTakesBackTheMoveBefore) {
  GameRun run(
      "4"
      "12"
      "13"
      "10"
      "6");
  run.run();
  EXPECT_EQ(run.g.IDS, 1);
  Position expected = Position::start(4);
  expected.move(1, 2);
  expectPosition(run.g, expected);
  EXPECT_EQ(checkState(run.g), "");
}

TEST(TakeBack, APairMoveReturnsToItsSourceInRestingColour) {
  GameRun run(
      "4"
      "12"
      "12"
      "6");  // the second 6 went onto its twin
  run.run();
  EXPECT_EQ(run.g.BES[1], 3);
  EXPECT_EQ(run.g.BES[2], 1);
  EXPECT_EQ(checkPicture(run.g), "");
}

TEST(TakeBack, DirectCallWithNoMovesChangesNothing) {
  GameRun run("4");
  run.run();
  const auto pegs = run.g.BES;
  EXPECT_FALSE(run.call(play::TAKE_BACK));
  EXPECT_EQ(run.g.BES, pegs);
  EXPECT_EQ(run.g.IDS, 0);
}

}  // namespace
