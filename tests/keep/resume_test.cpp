// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Playing on with a kept game: the board, the tables and the turn are those of the game that
// was kept, and the rest of the game goes on exactly as if it had been played in one run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keep/kept_game.h"
#include "support/game_fixture.h"

namespace {

using play::kPrompt;
using testing_support::checkPicture;
using testing_support::checkState;
using testing_support::composedFrame;
using testing_support::GameRun;
using testing_support::kept;

// Compares everything the player sees and every table the game reads.
void expectSameGame(const GameRun& played, const GameRun& resumed, const std::string& name) {
  EXPECT_EQ(composedFrame(played.screen()) == composedFrame(resumed.screen()), true) << name;
  for (int row = 0; row < console::kRows; ++row)
    EXPECT_EQ(played.screen().rowText(row), resumed.screen().rowText(row))
        << name << " row " << row;
  EXPECT_EQ(played.g.EN, resumed.g.EN) << name;
  EXPECT_EQ(played.g.BES, resumed.g.BES) << name;
  EXPECT_EQ(played.g.BJO, resumed.g.BJO) << name;
  EXPECT_EQ(keep::keptGame(played.g), keep::keptGame(resumed.g)) << name;
  EXPECT_EQ(checkState(resumed.g), "") << name;
  EXPECT_EQ(checkPicture(resumed.g), "") << name;
}

// Types the turns, each turn's first key long enough after the last key taken that the game
// waits for it at its first prompt (a replay in between takes no keys meant for later turns).
void typeTurns(GameRun& run, const std::vector<std::string>& turns, std::size_t first,
               std::size_t end) {
  for (std::size_t turn = first; turn < end; ++turn) {
    for (std::size_t key = 0; key < turns[turn].size(); ++key)
      run.backend.add({turns[turn].substr(key, 1),
                       key == 0 ? std::chrono::minutes(1) : std::chrono::minutes(0)});
  }
}

// Each game is a list of turns; it is kept after each turn, resumed in a fresh run, and the
// remaining turns typed there. Both runs must end alike, and a resumed game must look like the
// kept one from its first prompt on.
TEST(Resume, EveryKeptPointGoesOnAsOneRun) {
  struct Case {
    const char* name;
    std::vector<std::string> turns;
  };
  const Case cases[] = {
      {"moves and a cancelled move", {"4", "13", "12", "10", "32", "13"}},
      {"take backs", {"6", "12", "13", "6", "6", "12", "23", "31"}},
      {"a replay run to its end and one stopped", {"4", "12", "13", "23", "5", "5\r", "21"}},
      {"a replay paused and resumed", {"2", "12", "23", "5  ", "13"}},
      {"start again, a new count", {"4", "12", "7", "13", "86", "12", "13"}},
      {"eight discs", {"8", "12", "12", "13", "13", "23", "23", "12", "12", "31"}},
  };
  for (const Case& c : cases) {
    const std::size_t turns = c.turns.size();
    GameRun whole;
    typeTurns(whole, c.turns, 0, turns);
    whole.run();

    for (std::size_t split = 1; split < turns; ++split) {
      const std::string name = std::string(c.name) + ", kept after turn " + std::to_string(split);
      GameRun kept;
      typeTurns(kept, c.turns, 0, split);
      kept.run();
      ASSERT_EQ(checkState(kept.g), "") << name;

      GameRun resumedOnly;
      resumedOnly.keeping.resume = keep::keptGame(kept.g);
      resumedOnly.run();
      expectSameGame(kept, resumedOnly, name + " (at once)");

      GameRun resumed;
      typeTurns(resumed, c.turns, split, turns);
      resumed.keeping.resume = keep::keptGame(kept.g);
      resumed.run();
      expectSameGame(whole, resumed, name + " (to the end)");
    }
  }
}

TEST(Resume, TakeBackAndReplayReachTheWholeResumedGame) {
  const keep::KeptGame kept = testing_support::kept(4, {{1, 3}, {1, 2}, {3, 2}, {1, 3}});
  GameRun back("6666");  // the fifth take back finds nothing to undo
  back.keeping.resume = kept;
  back.run();
  EXPECT_EQ(back.g.IDS, 0);
  EXPECT_EQ(back.g.BES, (std::array<int, 4>{0, 4, 0, 0}));
  EXPECT_EQ(checkPicture(back.g), "");

  GameRun replay("5");
  replay.keeping.resume = kept;
  replay.run();
  EXPECT_EQ(replay.text(kPrompt.turn, 6), " 5 回目");  // after 4 replayed moves, turn 5
  EXPECT_EQ(keep::keptGame(replay.g), kept);
  EXPECT_EQ(checkPicture(replay.g), "");
}

// The longest game --resume reads: the top disc of peg 1 to peg 2 and back, kMaxMoves times,
// ending where it began.
keep::KeptGame longestGame() {
  std::vector<std::array<int, 2>> moves;
  moves.reserve(keep::kMaxMoves);
  for (int move = 0; move < keep::kMaxMoves; ++move)
    moves.push_back(move % 2 == 0 ? std::array{1, 2} : std::array{2, 1});
  return kept(8, std::move(moves));
}

TEST(Resume, TheLongestKeptGameIsPlayedOn) {
  const keep::KeptGame kept = longestGame();
  GameRun run;
  run.keeping.resume = kept;
  run.run();
  EXPECT_EQ(run.g.IDS, keep::kMaxMoves);
  EXPECT_EQ(run.text(kPrompt.turn, 8), " 100001 ");
  EXPECT_EQ(checkState(run.g), "");
  EXPECT_EQ(checkPicture(run.g), "");
}

TEST(Resume, PastTheLongestKeptGameTheLastPositionKeptStaysReadable) {
  const keep::KeptGame kept = longestGame();
  std::vector<std::string> stored;
  int toldTooLong = 0;
  keep::Keeper keeper([&](const std::string& t) { stored.push_back(t); }, kept,
                      [&] { ++toldTooLong; });
  GameRun run(
      "12"
      "21"
      "6");  // two moves past the limit, then one taken back
  run.keeping.resume = kept;
  run.keeping.positionKept = [&](const state::Puzzle& g) { keeper.positionKept(g); };
  run.run();
  EXPECT_EQ(run.g.IDS, keep::kMaxMoves + 1);
  EXPECT_EQ(toldTooLong, 1);
  for (const std::string& text : stored)
    EXPECT_TRUE(keep::parse(text).game) << "a kept text that --resume refuses";
}

}  // namespace
