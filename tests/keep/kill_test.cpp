// A game killed with SIGKILL at any moment leaves a kept file that --resume plays on from: a
// position the game really passed through, never a torn or unreadable file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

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
#include "keep/keep_file.h"
#include "keep/kept_game.h"
#include "support/game_fixture.h"

namespace {

using play::kPrompt;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 100;
const std::string kKeys = "8" + testing_support::solutionKeys(4, 1, 3);  // 30 moves

// The child: plays the 30-move game at a quick player's pace, keeping it in `path`.
[[noreturn]] void playAndKeep(const std::string& path) {
  {
    keep::KeepFile file(path);
    keep::Keeper keeper([&file](const std::string& text) { file.store(text); }, std::nullopt);
    testing_support::GameRun run;
    run.keeping.positionKept = [&keeper](const state::Puzzle& g) { keeper.positionKept(g); };
    std::size_t next = 0;
    run.backend.setKeySource([&next]() -> std::optional<console::ScriptedKey> {
      if (next == kKeys.size()) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // so a kill finds any move
      return console::ScriptedKey{std::string(1, kKeys[next++])};
    });
    run.run();
  }
  _exit(0);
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

  std::mt19937 random(20261222);
  std::uniform_int_distribution<long long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(gameTime).count() * 11 / 10);
  int beforeFirst = 0, inGame = 0, finished = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const std::string path = root + "/" + std::to_string(kill) + "/netta/game";
    const pid_t child = fork();
    if (child == 0) playAndKeep(path);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    ::kill(child, SIGKILL);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const bool killed = WIFSIGNALED(status);

    if (!fs::exists(path)) {
      ++beforeFirst;
      continue;
    }
    const std::string text = readFile(path);
    EXPECT_EQ(passed.count(text), 1u) << "kill " << kill << " left:\n" << text;
    const keep::Loaded loaded = keep::loadKeptGame(path);
    EXPECT_EQ(loaded.message, "") << "kill " << kill;
    if (!loaded.game) {  // the solved game: a fresh game starts
      EXPECT_EQ(text, order.back()) << "kill " << kill;
      ++finished;
      continue;
    }
    killed ? ++inGame : ++finished;
    testing_support::GameRun resumed;
    resumed.keeping.resume = loaded.game;
    resumed.run();
    EXPECT_EQ(testing_support::checkState(resumed.g), "") << "kill " << kill;
    EXPECT_EQ(resumed.text(kPrompt.turn, 2),
              console::Console::numberText(resumed.g.IDS + 1).substr(0, 2));
  }
  std::printf(
      "%d kills: %d before the first move was kept, %d during the game, %d after its "
      "end; every kept file a position played\n",
      kKills, beforeFirst, inGame, finished);
  fs::remove_all(root);
}

}  // namespace
