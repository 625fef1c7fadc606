#include <gtest/gtest.h>

#include <random>

#include "support/game_fixture.h"

namespace {

using play::kPrompt;

using namespace std::chrono_literals;
using testing_support::checkPicture;
using testing_support::checkState;
using testing_support::GameRun;
using testing_support::Position;

constexpr const char* kThreeMoves =
    "4"
    "12"
    "13"
    "23";  // 4 discs: ends with 6 and 6 on peg 3

void expectStripErased(const GameRun& run) {
  EXPECT_EQ(run.pixel(50, 365), 9);
  EXPECT_EQ(run.pixel(430, 385), 9);
  EXPECT_EQ(run.pixel(240, 375), 9);
  EXPECT_EQ(run.text(8, 22, 44), std::string(44, ' '));
}

TEST(Replay, OneMoveGameReplaysAndComesBackToTheTurn) {
  GameRun run(
      "4"
      "12"
      "5");
  run.run();
  EXPECT_EQ(run.g.IDS, 1);
  EXPECT_EQ(run.g.BES[1], 3);
  EXPECT_EQ(run.g.BES[2], 1);
  EXPECT_EQ(checkPicture(run.g), "");
  expectStripErased(run);
  EXPECT_EQ(run.text(kPrompt.turn, 7), " 2 回目");
  EXPECT_EQ(run.text(35, 2, 16), "円盤の数は、 4 枚");  // the set-up printed it again
  EXPECT_EQ(run.beeps(), 5u);                           // no beep of its own
}

TEST(Replay, EachStepTakesThreeDelaysOfAboutAFifthOfASecond) {
  GameRun before(kThreeMoves);
  before.run();
  GameRun run(std::string(kThreeMoves) + "5");
  run.run();
  const auto replay = run.backend.elapsed() - before.backend.elapsed();
  EXPECT_GE(replay, 1800ms - 12ms);
  EXPECT_LE(replay, 1800ms + 40ms);
}

TEST(Replay, ReturnAfterTheFirstStepKeepsThatPosition) {
  GameRun run(std::string(kThreeMoves) + "5\r");
  run.run();
  EXPECT_EQ(run.g.IDS, 1);
  EXPECT_EQ(run.g.BES[1], 3);
  EXPECT_EQ(run.g.BES[2], 1);
  EXPECT_EQ(run.g.BES[3], 0);
  EXPECT_EQ(checkState(run.g), "");
  EXPECT_EQ(checkPicture(run.g), "");
  EXPECT_EQ(run.text(kPrompt.turn, 7), " 2 回目");
  EXPECT_EQ(run.beeps(), 1u + 3 * 2 + 1 + 1 + 1);  // the stop beep, then the next prompt
  expectStripErased(run);
}

TEST(Replay, ReturnAtTheLastStepBeepsAndKeepsTheCount) {
  GameRun run(std::string(kThreeMoves) + "5");
  run.backend.add({"\r", 1500ms});  // arrives during step 3
  run.run();
  EXPECT_EQ(run.g.IDS, 3);
  EXPECT_EQ(run.g.BES[3], 2);
  EXPECT_EQ(run.beeps(), 1u + 3 * 2 + 1 + 1 + 1);
  EXPECT_EQ(checkState(run.g), "");
}

TEST(Replay, SpacePausesDiscardsKeysAndResumesWithoutABeep) {
  GameRun run(std::string(kThreeMoves) + "5 1\r9a");  // paused after step 1, then typing
  run.backend.add({" ", 5s});                         // resume
  run.run();
  EXPECT_EQ(run.g.IDS, 3);  // Return while paused did not stop
  EXPECT_EQ(run.g.BES[3], 2);
  EXPECT_EQ(run.beeps(), 1u + 3 * 2 + 1 + 1 + 1);  // the pause beep only
  EXPECT_EQ(checkPicture(run.g), "");
  GameRun unpaused(std::string(kThreeMoves) + "5");
  unpaused.run();
  EXPECT_GE(run.backend.elapsed() - unpaused.backend.elapsed(), 5s);
}

TEST(Replay, StoppedMovesAreGivenUpForGood) {
  GameRun run(std::string(kThreeMoves) +
              "5\r"
              "13"
              "5");
  run.run();
  EXPECT_EQ(run.g.IDS, 2);
  EXPECT_EQ(run.g.IDO(1, 0), 1);
  EXPECT_EQ(run.g.IDO(1, 1), 2);
  EXPECT_EQ(run.g.IDO(2, 0), 1);
  EXPECT_EQ(run.g.IDO(2, 1), 3);
  EXPECT_EQ(run.g.IDO(3, 0), 2);  // given up, unreachable
  EXPECT_EQ((std::array<int, 3>{run.g.BES[1], run.g.BES[2], run.g.BES[3]}),
            (std::array<int, 3>{2, 1, 1}));
  EXPECT_EQ(checkState(run.g), "");
  EXPECT_EQ(checkPicture(run.g), "");
}

TEST(Replay, SolvedGameShowsTheCongratulationAgain) {
  GameRun solved(
      "2"
      "1212");
  solved.run();
  GameRun run(
      "2"
      "1212"
      "5");
  run.run();
  EXPECT_EQ(run.pixel(30, 70), 5);
  EXPECT_EQ(run.text(5, 5, 54), "おめでとう！ 2 回で完成です！ ＊＊　すばらしいい　＊＊");
  EXPECT_EQ(run.beeps(), solved.beeps() + 2 + 1);
  expectStripErased(run);
}

TEST(Replay, ThousandMoveGameWithTakeBacksStaysConsistent) {
  std::mt19937 random(20261222);
  Position model = Position::start(8);
  std::vector<std::pair<int, int>> history;
  std::string keys = "8";
  while (history.size() < 1000) {
    if (!history.empty() && random() % 5 == 0) {
      keys += '6';
      model.move(history.back().second, history.back().first);
      history.pop_back();
      continue;
    }
    int from = 0, to = 0;
    do {
      from = 1 + static_cast<int>(random() % 3);
      to = 1 + static_cast<int>(random() % 3);
    } while (!model.legal(from, to));
    keys += static_cast<char>('0' + from);
    keys += static_cast<char>('0' + to);
    model.move(from, to);
    history.emplace_back(from, to);
  }
  keys += '5';
  GameRun run(keys);
  run.run();
  EXPECT_EQ(run.g.IDS, 1000);
  for (int p = 1; p <= 3; ++p) {
    ASSERT_EQ(run.g.BES[p], static_cast<int>(model.pegs[p].size()));
    for (int k = 1; k <= run.g.BES[p]; ++k)
      EXPECT_EQ(run.g.BJO[p][k], model.pegs[p][k - 1]);
  }
  EXPECT_EQ(checkState(run.g), "");
  EXPECT_EQ(checkPicture(run.g), "");
  EXPECT_EQ(run.text(kPrompt.turn, 9), " 1001 回目");
}

}  // namespace
