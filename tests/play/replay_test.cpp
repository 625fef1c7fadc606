// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <optional>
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

// A replay and the keys around it, and the game it leaves when the script runs out at the
// next prompt. Every replay ends with the strip erased and the tables and picture as the
// history says.
struct ReplayCase {
  const char* name;
  std::string keys;
  std::optional<console::ScriptedKey> later;  // a key typed after the others, with its delay
  int moves;                                  // IDS
  std::array<int, 3> pegs;                    // BES(1..3)
  std::size_t beeps;                          // since the start
};

class ReplayRun : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ReplayRun, EndsAtItsPositionAndComesBackToTheTurn) {
  const ReplayCase& c = GetParam();
  GameRun run(c.keys);
  if (c.later) run.backend.add(*c.later);
  run.run();
  EXPECT_EQ(run.g.IDS, c.moves);
  EXPECT_EQ((std::array<int, 3>{run.g.BES[1], run.g.BES[2], run.g.BES[3]}), c.pegs);
  EXPECT_EQ(run.beeps(), c.beeps);
  EXPECT_EQ(checkState(run.g), "");
  EXPECT_EQ(checkPicture(run.g), "");
  EXPECT_EQ(run.text(kPrompt.turn, 7), console::Console::numberText(c.moves + 1) + "回目");
  EXPECT_EQ(run.text(35, 2, 16), "円盤の数は、 4 枚");  // the set-up printed it again
  expectStripErased(run);
}

// Beeps: the question, two a move, one a prompt after the last move and after the replay; the
// replay's own only when Return stops it or Space pauses it.
INSTANTIATE_TEST_SUITE_P(
    StopsAndPauses, ReplayRun,
    ::testing::Values(
        ReplayCase{"one_move_game", "4125", std::nullopt, 1, {3, 1, 0}, 1 + 2 + 1 + 1},
        ReplayCase{"run_to_its_end",
                   std::string(kThreeMoves) + "5",
                   std::nullopt,
                   3,
                   {2, 0, 2},
                   1 + 3 * 2 + 1 + 1},
        ReplayCase{"return_after_the_first_step_keeps_that_position",
                   std::string(kThreeMoves) + "5\r",
                   std::nullopt,
                   1,
                   {3, 1, 0},
                   1 + 3 * 2 + 1 + 1 + 1},
        ReplayCase{"return_at_the_last_step_beeps_and_keeps_the_count",
                   std::string(kThreeMoves) + "5",
                   console::ScriptedKey{"\r", 1500ms},
                   3,
                   {2, 0, 2},
                   1 + 3 * 2 + 1 + 1 + 1},
        // Paused after step 1, then typing: Return while paused does not stop.
        ReplayCase{"space_pauses_discards_keys_and_resumes_without_a_beep",
                   std::string(kThreeMoves) + "5 1\r9a",
                   console::ScriptedKey{" ", 5s},
                   3,
                   {2, 0, 2},
                   1 + 3 * 2 + 1 + 1 + 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Replay, EachStepTakesThreeDelaysOfAboutAFifthOfASecond) {
  GameRun before(kThreeMoves);
  before.run();
  GameRun run(std::string(kThreeMoves) + "5");
  run.run();
  const auto replay = run.backend.elapsed() - before.backend.elapsed();
  EXPECT_GE(replay, 1800ms - 12ms);
  EXPECT_LE(replay, 1800ms + 40ms);
}

TEST(Replay, APauseLastsUntilSpace) {
  GameRun run(std::string(kThreeMoves) + "5 1\r9a");
  run.backend.add({" ", 5s});
  run.run();
  GameRun unpaused(std::string(kThreeMoves) + "5");
  unpaused.run();
  EXPECT_GE(run.backend.elapsed() - unpaused.backend.elapsed(), 5s);
}

// Left paused when the script runs out, a run ends a virtual minute after its last key (not a
// day of polls), still paused: far longer than the whole replay would have taken.
TEST(Replay, ARunLeftPausedEndsAMinuteAfterItsLastKeyStillPaused) {
  GameRun replayed(std::string(kThreeMoves) + "5");
  replayed.run();
  GameRun paused(std::string(kThreeMoves) + "5 ");
  paused.run();
  EXPECT_TRUE(paused.backend.shownPaused());
  EXPECT_EQ((std::array<int, 3>{paused.g.BES[1], paused.g.BES[2], paused.g.BES[3]}),
            (std::array<int, 3>{3, 1, 0}));  // held after the first step
  EXPECT_GE(paused.backend.elapsed(), 1min);
  EXPECT_LE(paused.backend.elapsed(), replayed.backend.elapsed() + 1min);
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
