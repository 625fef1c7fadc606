// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Random sequences of starts over one folder: fresh starts, --resume and --resume=previous
// starts, runs killed with SIGKILL at any point, and two runs at once. After every step, every
// unfinished game that was ever kept is in exactly one file of the folder, whatever happened.
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "keep/kept_game.h"
#include "keep_file/keep_file.h"
#include "state/rules.h"

namespace {

namespace fs = std::filesystem;
using keep::Start;

// Each step forks or starts a thread, which the sanitizers make about ten times dearer: their
// build runs a quarter of the sequences, within the same time.
#if defined(__SANITIZE_ADDRESS__)  // GCC's
constexpr bool kSanitized = true;
#elif defined(__has_feature)  // clang's
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif
constexpr int kSequences = kSanitized ? 2'500 : 10'000;
constexpr int kDiscs = 8;  // no handful of random moves solves it

// Each new game begins with its own number: that many pairs of moves 1 -> 2 and 2 -> 1, then
// 1 -> 3. Whatever follows, the number tells the game from every other.
keep::KeptGame newGame(int number) {
  keep::KeptGame game{kDiscs, {}};
  for (int i = 0; i < number; ++i) {
    game.moves.push_back({1, 2});
    game.moves.push_back({2, 1});
  }
  game.moves.push_back({1, 3});
  return game;
}

// The number of the game a kept text holds, or nullopt when it holds none of these games.
std::optional<int> gameNumber(const std::string& text) {
  const keep::ReadResult read = keep::parse(text);
  if (!read.game) return std::nullopt;
  const auto& moves = read.game->moves;
  std::size_t at = 0;
  while (at + 1 < moves.size() && moves[at] == std::array<int, 2>{1, 2} &&
         moves[at + 1] == std::array<int, 2>{2, 1})
    at += 2;
  if (at >= moves.size() || moves[at] != std::array<int, 2>{1, 3}) return std::nullopt;
  return static_cast<int>(at / 2);
}

// A random legal move added to the game.
void addMove(keep::KeptGame& game, std::mt19937& random) {
  state::Pegs pegs = state::startingTower(game.discs);
  for (const auto& [from, to] : game.moves)
    state::moveTop(pegs, from, to);
  std::vector<std::array<int, 2>> legal;
  for (int from = 1; from <= 3; ++from) {
    for (int to = 1; to <= 3; ++to) {
      if (state::judge(pegs, from, to).ok()) legal.push_back({from, to});
    }
  }
  game.moves.push_back(
      legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(random)]);
}

// One run of the game over the folder, as the program starts one: it claims the folder,
// starts, and keeps each position after a move.
class Session {
 public:
  Session(const std::string& path, Start start, int number)
      : claim_(path), held_(claim_.state() == keep::Claim::State::Held) {
    keep::Started started;
    if (held_) started = keep::startKeeping(path, start);
    resumed_ = started.game.has_value();
    game_ = started.game ? *started.game : newGame(number);
    file_.emplace(path, std::move(claim_), started.setAsideFirst, started.setAside);
  }
  void move(std::mt19937& random) {
    addMove(game_, random);
    file_->store(keep::format(game_));
  }
  // Waits for the writes, then lets the folder go.
  void end() { file_.reset(); }

  bool held() const { return held_; }
  bool resumed() const { return resumed_; }
  const keep::KeptGame& game() const { return game_; }

 private:
  keep::Claim claim_;
  bool held_;
  bool resumed_ = false;
  keep::KeptGame game_;
  std::optional<keep::KeepFile> file_;
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The folder's games: each file's game number, and the text of each.
struct Folder {
  std::map<std::string, std::string> texts;  // every file but the lock and the temporaries
  std::map<int, int> copies;                 // game number -> files holding it
  int temporaries = 0;
};
Folder look(const std::string& folder) {
  Folder seen;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(".game.netta-write.", 0) == 0) {
      ++seen.temporaries;
      continue;
    }
    if (name == "game.lock") continue;
    const std::string text = readFile(entry.path().string());
    seen.texts[name] = text;
    if (const std::optional<int> number = gameNumber(text)) ++seen.copies[*number];
  }
  return seen;
}

// The name of the game set aside last: the highest number.
std::string highestBefore(const Folder& folder) {
  std::string highest;
  long long number = -1;
  for (const auto& [name, text] : folder.texts) {
    if (name == "game.previous" && number < 0) {
      highest = name;
      number = 0;
    } else if (name.rfind("game.previous.", 0) == 0 && name.size() > 14) {
      const long long n = std::stoll(name.substr(14));
      if (n > number) {
        highest = name;
        number = n;
      }
    }
  }
  return highest;
}

// A run in a child that is killed with SIGKILL once it has said `said` times that it got
// so far: once before it starts, once after each position it asked to keep.
void killedRun(const std::string& path, Start start, int number, int moves, int said,
               std::mt19937& random) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const unsigned seed = static_cast<unsigned>(random());
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    std::mt19937 own(seed);
    const char byte = 0;
    if (write(pipeFds[1], &byte, 1) != 1) _exit(1);
    Session run(path, start, number);
    for (int move = 0; move < moves; ++move) {
      run.move(own);
      if (write(pipeFds[1], &byte, 1) != 1) _exit(1);
    }
    run.end();
    pause();  // killed here at the latest
    _exit(0);
  }
  close(pipeFds[1]);
  char byte = 0;
  for (int i = 0; i < said; ++i)
    ASSERT_EQ(read(pipeFds[0], &byte, 1), 1);
  kill(child, SIGKILL);
  close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
}

// Where the test's folders go: memory, where there is such a file system (flushing to disk is
// not what is tested here).
std::string scratch() {
  const char* shm = "/dev/shm";
  std::string pattern = std::string(access(shm, W_OK) == 0 ? shm : "/tmp") + "/netta-order-XXXXXX";
  return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

TEST(StartOrder, EveryUnfinishedGameKeptIsInExactlyOneFile) {
  const std::string root = scratch();
  ASSERT_FALSE(root.empty());
  const std::string folder = root + "/netta", path = folder + "/game";
  std::mt19937 random(20270103);
  const auto chance = [&random](int in) {
    return std::uniform_int_distribution<int>(0, in - 1)(random) == 0;
  };
  const auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const Start starts[] = {Start::Fresh, Start::Resume, Start::Previous};
  std::map<std::string, int> steps;  // what the sequences did, to show they did it all
  const auto began = std::chrono::steady_clock::now();
  for (int sequence = 0; sequence < kSequences; ++sequence) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::set<int> kept;  // every game ever seen kept
    int games = 0;
    const int length = pick(2, 6);
    for (int step = 0; step < length && !HasFailure(); ++step) {
      const Start start = starts[pick(0, 2)];
      const std::string before = fs::exists(path) ? readFile(path) : std::string();
      const Folder was = look(folder);
      std::string what;
      if (chance(4)) {
        const int moves = pick(0, 3);
        killedRun(path, start, games++, moves, pick(0, moves + 1), random);
        what = "killed";
      } else if (chance(4)) {
        // Two at once: the second starts while the first holds the folder, both move, and
        // either ends first.
        Session first(path, start, games++);
        Session second(path, starts[pick(0, 2)], games++);
        EXPECT_TRUE(first.held());
        EXPECT_FALSE(second.held());
        for (int move = pick(1, 3); move > 0; --move) {
          first.move(random);
          second.move(random);
        }
        const keep::KeptGame firstGame = first.game();
        const std::optional<int> secondNumber = gameNumber(keep::format(second.game()));
        if (chance(2)) {
          second.end();
          first.end();
        } else {
          first.end();
          second.end();
        }
        const Folder now = look(folder);
        EXPECT_EQ(now.texts.at("game"), keep::format(firstGame)) << "sequence " << sequence;
        EXPECT_EQ(now.copies.count(*secondNumber), 0u) << "sequence " << sequence;
        what = "two at once";
      } else {
        Session run(path, start, games++);
        // Resumed: the kept game, or with --resume=previous the one set aside last.
        if (start == Start::Resume && run.resumed()) {
          EXPECT_EQ(keep::format(run.game()), before) << "sequence " << sequence;
        }
        if (start == Start::Previous && run.resumed()) {
          EXPECT_EQ(keep::format(run.game()), was.texts.at(highestBefore(was)))
              << "sequence " << sequence;
        }
        const int moves = pick(1, 3);
        for (int move = 0; move < moves; ++move)
          run.move(random);
        run.end();
        const Folder now = look(folder);
        EXPECT_EQ(now.texts.at("game"), keep::format(run.game())) << "sequence " << sequence;
        EXPECT_EQ(now.temporaries, 0) << "sequence " << sequence;
        what = "whole";
      }
      ++steps[what + std::string(start == Start::Fresh    ? ", fresh"
                                 : start == Start::Resume ? ", --resume"
                                                          : ", --resume=previous")];
      const Folder now = look(folder);
      for (const auto& [number, copies] : now.copies) {
        EXPECT_EQ(copies, 1) << "sequence " << sequence << " step " << step << ": game " << number
                             << " in " << copies << " files";
        kept.insert(number);
      }
      for (const int number : kept) {
        EXPECT_EQ(now.copies.count(number), 1u)
            << "sequence " << sequence << " step " << step << " (" << what << "): game " << number
            << " lost; before it there were " << was.texts.size() << " files";
      }
    }
    if (HasFailure()) break;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("%d sequences in %.1f s:", kSequences, seconds);
  for (const auto& [what, count] : steps)
    std::printf(" %s %d;", what.c_str(), count);
  std::printf("\n");
  // Every kind of step was taken, many times.
  EXPECT_EQ(steps.size(), 9u);
  for (const auto& [what, count] : steps)
    EXPECT_GE(count, 500) << what;
  fs::remove_all(root);
}

}  // namespace
