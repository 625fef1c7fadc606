#include <gtest/gtest.h>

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
  EXPECT_EQ(run.screen().cell(kPrompt.firstLine.column, kPrompt.firstLine.row).colour,
            0);  // the next prompt prints in colour 0
  const std::string turn = console::Console::numberText(moves + 1) + "回目";
  EXPECT_EQ(run.text(kPrompt.turn, static_cast<int>(turn.size()) - 2),
            turn);  // 回目: 6 bytes, 4 cells
}

INSTANTIATE_TEST_SUITE_P(DiscCountsAndPegs, SolvedInLeastMoves,
                         ::testing::Values(SolveCase{2, 2}, SolveCase{4, 2}, SolveCase{6, 2},
                                           SolveCase{8, 2}, SolveCase{2, 3}, SolveCase{8, 3}),
                         [](const auto& info) {
                           return std::to_string(info.param.discs) + "_discs_to_peg_" +
                                  std::to_string(info.param.to);
                         });

TEST(SolvedInMoreMoves, HintLineAndOneBeep) {
  GameRun run(
      "2"
      "12"
      "23"
      "12"
      "23");  // 2 discs on peg 3 in 4 moves
  run.run();
  EXPECT_TRUE(congratulationBoxShown(run));
  EXPECT_EQ(run.text(5, kRatingRow, 12 + 3 + 15 + 26),
            congratulation(4) + "もっと少ない回数でできるよ");
  EXPECT_EQ(run.beeps(), static_cast<std::size_t>(1 + 2 * 4 + 1 + 1));
}

TEST(CompletionCheck, FourAtASolvedPositionShowsItAllAgain) {
  GameRun solved(
      "2"
      "1212");
  solved.run();
  GameRun again(
      "2"
      "1212"
      "4");
  again.run();
  EXPECT_EQ(again.beeps(), solved.beeps() + 3);  // two for the rating, one for the next prompt
  EXPECT_EQ(again.text(5, kRatingRow, 51), solved.text(5, kRatingRow, 51));
  EXPECT_EQ(again.g.IDS, 2);
}

TEST(CompletionCheck, CancellingALiftFromTheSolvedTowerShowsItAgain) {
  GameRun run(
      "2"
      "1212"
      "20");
  run.run();
  EXPECT_EQ(run.beeps(), static_cast<std::size_t>(1 + 4 + 2 + 1 + 1 + 2 + 1));
  EXPECT_EQ(run.g.IDS, 2);
}

TEST(CompletionCheck, BreakingTheSolvedTowerKeepsTheOldBoxUntilSolvedAgain) {
  GameRun broken(
      "2"
      "1212"
      "21");
  broken.run();
  EXPECT_TRUE(congratulationBoxShown(broken));
  EXPECT_EQ(broken.text(5, kRatingRow, 54), congratulation(2) + "＊＊　すばらしいい　＊＊");
  EXPECT_EQ(broken.beeps(), static_cast<std::size_t>(1 + 4 + 2 + 1 + 2));  // no new rating

  GameRun resolved(
      "2"
      "1212"
      "21"
      "12");
  resolved.run();
  EXPECT_EQ(resolved.text(5, kRatingRow, 56), congratulation(4) + "もっと少ない回数でできるよ");
}

TEST(CompletionCheck, DiscsSplitOrOnPegOneAreNotSolved) {
  for (const char* keys : {"4"
                           "12"
                           "12"
                           "13"
                           "13",
                           "4"
                           "12"
                           "12"
                           "13",
                           "4"
                           "4"}) {
    GameRun run(keys);
    run.run();
    EXPECT_FALSE(congratulationBoxShown(run)) << keys;
    EXPECT_EQ(run.text(5, kRatingRow, 12), "            ") << keys;
  }
}

}  // namespace
