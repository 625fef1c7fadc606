// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <random>

#include "support/checked_run.h"
#include "support/game_fixture.h"

namespace {

using namespace std::chrono_literals;
using console::ScriptedKey;
using testing_support::Wait;

// A legal source peg and destination for the live position, chosen at random.
std::pair<int, int> legalMove(const state::Puzzle& g, std::mt19937& random) {
  for (;;) {
    const int from = 1 + static_cast<int>(random() % 3), to = 1 + static_cast<int>(random() % 3);
    if (from == to || g.BES[from] == 0) continue;
    // An empty target is compared through BJO[to][0], which must therefore be no smaller than any
    // disc; equal sizes pass.
    if (g.BJO[from][g.BES[from]] <= g.BJO[to][g.BES[to]]) return {from, to};
  }
}

TEST(LongGame, TenThousandMovesWithTakeBacksAndStoppedReplays) {
  std::mt19937 random(10'000);
  int moves = 0, replays = 0, destination = 0;
  bool stopPending = false;
  const auto run = testing_support::runChecked(
      [&](const state::Puzzle& g, Wait wait) -> std::optional<ScriptedKey> {
        switch (wait) {
          case Wait::DiscCount:
            return ScriptedKey{"8"};
          case Wait::Busy:
            if (!stopPending) return ScriptedKey{"z", 10s};  // a key the replay ignores
            stopPending = false;
            return ScriptedKey{"\r", std::chrono::milliseconds(100 + random() % 4000)};
          case Wait::Destination:
            return ScriptedKey{std::to_string(destination)};
          case Wait::FirstPrompt:
            break;
        }
        if (moves >= 10'000) return std::nullopt;
        // A take-back lowers IDS but not moves, which counts the moves ever started.
        if (g.IDS > 0 && random() % 10 == 0) return ScriptedKey{"6"};
        // The count of moves is unchanged when the prompt returns after a replay, so comparing
        // replays with moves / 1000 keeps the same thousand from starting a second one.
        if (moves > 0 && moves % 1000 == 0 && replays < moves / 1000) {
          ++replays;
          stopPending = true;
          return ScriptedKey{"5"};
        }
        const auto [from, to] = legalMove(g, random);
        destination = to;
        ++moves;
        return ScriptedKey{std::to_string(from)};
      });
  EXPECT_EQ(run.fault, "");
  EXPECT_EQ(replays, 9);           // after moves 1,000 to 9,000
  EXPECT_GT(run.checks, 20'000u);  // the rules and picture held at every wait
}

}  // namespace
