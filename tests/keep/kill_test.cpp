// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// A game killed with SIGKILL at any moment leaves a kept file that --resume plays on from: a
// position the game really passed through, never a torn or unreadable file. The test hands the
// game its keys one at a time, so each kill is aimed at a key and lands while that key's move
// is made and kept, or just after: where it lands does not depend on the machine's speed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "game/game.h"
#include "keep/kept_game.h"
#include "keep_file/keep_file.h"
#include "support/game_fixture.h"

namespace {

using play::kPrompt;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 100;
const std::string kKeys = "8" + testing_support::solutionKeys(4, 1, 3);  // 30 moves

// The pipes of a paced game: the game asks for each key with a byte on `asks` and takes it
// when a byte arrives on `gives`.
struct Pacing {
  int asks = -1;
  int gives = -1;
};

// The child: plays the 30-move game, keeping it in `path`; at its own pace, or at the pace
// `pacing` gives it. Before each key it waits for the last move's write, so that a kill
// aimed at a key finds that key's move, its keeping and its write.
[[noreturn]] void playAndKeep(const std::string& path, Pacing pacing = {}) {
  {
    keep::KeepFile file(path, keep::Claim(path));
    keep::Keeper keeper([&file](const std::string& text) { file.store(text); }, std::nullopt);
    testing_support::GameRun run;
    run.keeping.positionKept = [&keeper](const state::Puzzle& g) { keeper.positionKept(g); };
    std::size_t next = 0;
    run.backend.setKeySource([&next, &file, pacing]() -> std::optional<console::ScriptedKey> {
      file.outcome();
      char byte = 0;
      if (pacing.asks >= 0 && write(pacing.asks, &byte, 1) != 1) _exit(3);
      if (next == kKeys.size()) return std::nullopt;
      if (pacing.gives >= 0 && read(pacing.gives, &byte, 1) != 1) _exit(3);
      return console::ScriptedKey{std::string(1, kKeys[next++])};
    });
    run.run();
  }
  _exit(0);
}

// A paced game: `keys` keys handed over and made, then (when there is one) the next handed
// over, and the game killed `delay` later, while making it or after. False when the game did
// not ask for its keys as it should.
bool killAfter(pid_t child, Pacing parent, std::size_t keys, std::chrono::microseconds delay) {
  char byte = 0;
  for (std::size_t key = 0; key <= keys; ++key) {
    if (read(parent.asks, &byte, 1) != 1) return false;
    if (key < keys && write(parent.gives, &byte, 1) != 1) return false;
  }
  if (keys < kKeys.size() && write(parent.gives, &byte, 1) != 1) return false;
  std::this_thread::sleep_for(delay);
  ::kill(child, SIGKILL);
  return true;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The kept text after each move of the game, in order.
std::vector<std::string> positionsPassed() {
  std::vector<std::string> passed;
  keep::KeptGame game{8, {}};
  for (std::size_t key = 1; key + 1 < kKeys.size(); key += 2) {
    game.moves.push_back({kKeys[key] - '0', kKeys[key + 1] - '0'});
    passed.push_back(keep::format(game));
  }
  return passed;
}

// How many moves the first `keys` keys make (the first key chooses the discs).
int movesMade(std::size_t keys) {
  return keys < 1 ? 0 : static_cast<int>((keys - 1) / 2);
}

TEST(KillAtAnyMoment, TheKeptFileIsAlwaysAPositionPlayed) {
  char pattern[] = "/tmp/netta-kill-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  const std::vector<std::string> order = positionsPassed();
  const std::set<std::string> passed(order.begin(), order.end());
  ASSERT_EQ(passed.size(), 30u);

  // How long a whole game takes here, uncut: the kills are spread over that time.
  const auto started = Clock::now();
  const pid_t whole = fork();
  if (whole == 0) playAndKeep(root + "/whole/netta/game");
  int status = 0;
  ASSERT_EQ(waitpid(whole, &status, 0), whole);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto gameTime = Clock::now() - started;
  EXPECT_EQ(readFile(root + "/whole/netta/game"), order.back());

  // Each kill aimed at a key, from before the first to after the last; its moment within the
  // key's move spread over twice the time a key takes.
  std::mt19937 random(20261222);
  std::uniform_int_distribution<std::size_t> aim(0, kKeys.size());
  std::uniform_int_distribution<long long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(gameTime).count() * 2 /
             static_cast<long long>(kKeys.size()));
  int beforeFirst = 0, inGame = 0, finished = 0;
  // The kills aimed where the game can only be mid-way (a move kept, the last not begun), and
  // those of them that found it so.
  int aimedMidWay = 0, foundMidWay = 0;
  std::set<std::string> midWayPositions;
  for (int kill = 0; kill < kKills; ++kill) {
    const std::string path = root + "/" + std::to_string(kill) + "/netta/game";
    int asks[2], gives[2];
    ASSERT_EQ(pipe(asks), 0);
    ASSERT_EQ(pipe(gives), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(asks[0]);
      close(gives[1]);
      playAndKeep(path, {asks[1], gives[0]});
    }
    close(asks[1]);
    close(gives[0]);
    const std::size_t keys = aim(random);
    const bool paced =
        killAfter(child, {asks[0], gives[1]}, keys, std::chrono::microseconds(moment(random)));
    close(asks[0]);
    close(gives[1]);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(paced) << "kill " << kill << ": the game did not ask for key " << keys + 1;
    const bool killed = WIFSIGNALED(status);
    // Killed while making and keeping the move of the key handed over last, or after: the
    // position kept is the one before that key or the one after it.
    const int before = movesMade(keys);
    const int after = movesMade(std::min(keys + 1, kKeys.size()));
    const bool aimedMidGame = before >= 1 && after < static_cast<int>(order.size());
    aimedMidWay += aimedMidGame ? 1 : 0;
    EXPECT_TRUE(killed || !aimedMidGame) << "kill " << kill << ": the game ended by itself";

    if (!fs::exists(path)) {
      EXPECT_EQ(before, 0) << "kill " << kill << ": no kept file after " << keys << " keys";
      ++beforeFirst;
      continue;
    }
    const std::string text = readFile(path);
    EXPECT_EQ(passed.count(text), 1u) << "kill " << kill << " left:\n" << text;
    const bool expected =
        (before >= 1 && text == order[before - 1]) || (after >= 1 && text == order[after - 1]);
    EXPECT_TRUE(expected) << "kill " << kill << " after " << keys << " keys left:\n" << text;
    const keep::Loaded loaded = keep::loadKeptGame(path);
    EXPECT_FALSE(loaded.damaged) << "kill " << kill;
    if (!loaded.game) {  // the solved game: a fresh game starts
      EXPECT_EQ(text, order.back()) << "kill " << kill;
      ++finished;
      continue;
    }
    killed ? ++inGame : ++finished;
    if (killed && aimedMidGame) {
      ++foundMidWay;
      midWayPositions.insert(text);
    }
    testing_support::GameRun resumed;
    resumed.keeping.resume = loaded.game;
    resumed.run();
    EXPECT_EQ(testing_support::checkState(resumed.g), "") << "kill " << kill;
    EXPECT_EQ(resumed.text(kPrompt.turn, 2),
              console::Console::numberText(resumed.g.IDS + 1).substr(0, 2));
  }
  // Most kills land mid-game, at positions all through it: the test cannot pass having
  // killed only games that had not begun or had ended.
  EXPECT_EQ(foundMidWay, aimedMidWay);
  EXPECT_GE(aimedMidWay, kKills * 3 / 4);
  EXPECT_GE(midWayPositions.size(), order.size() / 2);
  std::printf(
      "%d kills: %d before the first move was kept, %d during the game (at %zu positions), "
      "%d after its end; every kept file a position played\n",
      kKills, beforeFirst, inGame, midWayPositions.size(), finished);
  fs::remove_all(root);
}

}  // namespace
