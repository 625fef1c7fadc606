// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Random-key soak: plays millions of seeded random keys through the whole program on the
// headless backend, weighted so that every wait is reached and games run long, and checks the
// puzzle's rules and the picture at every key wait. A fault is reported with its seed and a
// shortened key sequence that reproduces it.
//
// Usage: soak [--keys N] [--seed S]
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <string>

#include "support/checked_run.h"

namespace {

using console::ScriptedKey;
using testing_support::Wait;

struct Weighted {
  const char* key;
  int weight;
};

// Mostly pegs, so games grow long; the operations often enough to reach every state; 9 (a
// restart of the program) and new games rarely; now and then F1, the key guide, and F2, the
// hint, which the next key closes. (Presses on the picture come on top: maybePress.)
constexpr Weighted kFirstPrompt[] = {{"1", 2500},
                                     {"2", 2500},
                                     {"3", 2500},
                                     {"6", 300},
                                     {"4", 150},
                                     {"5", 60},
                                     {"7", 2},
                                     {"8", 2},
                                     {"9", 1},
                                     {"0", 150},
                                     {"a", 50},
                                     {" ", 50},
                                     {"\r", 50},
                                     {"あ", 20},
                                     {"é", 10},
                                     {console::kGuideKey, 10},
                                     {console::kHintKey, 10}};
constexpr Weighted kDestination[] = {{"1", 3000},
                                     {"2", 3000},
                                     {"3", 3000},
                                     {"0", 200},
                                     {"4", 50},
                                     {"5", 50},
                                     {"6", 50},
                                     {"7", 50},
                                     {"8", 50},
                                     {"9", 50},
                                     {"x", 100},
                                     {"\r", 100},
                                     {" ", 100},
                                     {"：", 20},
                                     {console::kGuideKey, 10},
                                     {console::kHintKey, 10}};
constexpr Weighted kDiscCount[] = {{"2", 15},
                                   {"4", 25},
                                   {"6", 25},
                                   {"8", 30},
                                   {"0", 2},
                                   {"1", 2},
                                   {"3", 2},
                                   {"5", 2},
                                   {"7", 2},
                                   {"9", 2},
                                   {"q", 2},
                                   {" ", 2},
                                   {"\r", 2},
                                   {console::kGuideKey, 1},
                                   {console::kHintKey, 1}};
// During a replay or its pause: stop, pause/resume, or keys the replay must ignore.
constexpr Weighted kBusy[] = {{"\r", 25},
                              {" ", 45},
                              {"1", 10},
                              {"9", 5},
                              {"5", 5},
                              {"z", 5},
                              {"0", 5},
                              {console::kGuideKey, 3},
                              {console::kHintKey, 3}};

// Now and then a press (a click, a tap) instead of a key, anywhere on the picture or a little
// beyond it: it types what the game maps there, or nothing.
std::optional<ScriptedKey> maybePress(std::mt19937_64& random) {
  if (random() % 25 != 0) return std::nullopt;
  const auto coordinate = [&random](int size) {
    return static_cast<double>(random() % static_cast<std::uint64_t>((size + 40) * 4)) / 4 - 20;
  };
  ScriptedKey press;
  press.press = console::Point{coordinate(console::kPlaneWidth), coordinate(console::kPlaneHeight)};
  return press;
}

template <std::size_t N>
const char* pick(const Weighted (&table)[N], std::mt19937_64& random) {
  int total = 0;
  for (const Weighted& w : table)
    total += w.weight;
  int roll = static_cast<int>(random() % static_cast<std::uint64_t>(total));
  for (const Weighted& w : table) {
    if (roll < w.weight) return w.key;
    roll -= w.weight;
  }
  return table[0].key;
}

struct Stats {
  std::uint64_t keys = 0, runs = 0, checks = 0, solved = 0, maxMoves = 0;
  std::uint64_t byWait[4] = {};
};

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t keys = 10'000'000;
  std::uint64_t seed =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--keys") == 0)
      keys = std::strtoull(argv[i + 1], nullptr, 10);
    else if (std::strcmp(argv[i], "--seed") == 0)
      seed = std::strtoull(argv[i + 1], nullptr, 10);
  }
  std::cout << "soak: seed " << seed << ", " << keys << " keys\n";
  std::mt19937_64 random(seed);
  Stats stats;
  const auto started = std::chrono::steady_clock::now();
  while (stats.keys < keys) {
    ++stats.runs;
    const auto run = testing_support::runChecked([&](const state::Puzzle& g,
                                                     Wait wait) -> std::optional<ScriptedKey> {
      if (stats.keys >= keys) return std::nullopt;
      ++stats.keys;
      ++stats.byWait[static_cast<int>(wait)];
      stats.maxMoves = std::max<std::uint64_t>(stats.maxMoves, static_cast<std::uint64_t>(g.IDS));
      if (auto press = maybePress(random)) return press;
      switch (wait) {
        case Wait::FirstPrompt:
          if (g.BES[2] == g.EN || g.BES[3] == g.EN) ++stats.solved;
          return ScriptedKey{pick(kFirstPrompt, random)};
        case Wait::Destination:
          return ScriptedKey{pick(kDestination, random)};
        case Wait::DiscCount:
          return ScriptedKey{pick(kDiscCount, random)};
        case Wait::Busy:
          // Typed at some moment of the replay: within this step or a few steps on.
          return ScriptedKey{pick(kBusy, random), std::chrono::milliseconds(random() % 1500)};
      }
      return std::nullopt;
    });
    stats.checks += run.checks;
    if (!run.fault.empty()) {
      std::cout << "FAULT in run " << stats.runs << " (seed " << seed << "): " << run.fault << "\n";
      const auto fails = [](const testing_support::Script& script) {
        return !testing_support::runScript(script).fault.empty();
      };
      const auto shortened = testing_support::shorten(run.script, fails);
      std::cout << "reproduce with this key script (" << shortened.size() << " of "
                << run.script.size() << " keys):\n"
                << testing_support::describe(shortened) << "\n"
                << "0 passed, 1 failed\n";
      return 1;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "soak: " << stats.keys << " keys in " << stats.runs << " program runs, " << seconds
            << " s; keys at the disc-count question " << stats.byWait[0] << ", first prompt "
            << stats.byWait[1] << ", destination " << stats.byWait[2] << ", during replays "
            << stats.byWait[3] << "; rules checked at " << stats.checks << " waits; "
            << stats.solved << " turns at a solved position; longest game " << stats.maxMoves
            << " moves\n"
            << "1 passed, 0 failed\n";
  return 0;
}
