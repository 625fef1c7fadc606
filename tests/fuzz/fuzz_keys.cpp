// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// libFuzzer target: each input byte is one key offered to the whole program (its low five bits
// choose the key, F1 the key guide and F2 the hint among them, its high three bits how long after
// the previous key it comes during a replay), with the puzzle's rules and the picture checked at
// every key wait.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "support/checked_run.h"

namespace {

constexpr const char* kKeys[32] = {"0",
                                   "1",
                                   "2",
                                   "3",
                                   "4",
                                   "5",
                                   "6",
                                   "7",
                                   "8",
                                   "9",
                                   "1",
                                   "2",
                                   "3",
                                   "1",
                                   "2",
                                   "3",
                                   "2",
                                   "4",
                                   "6",
                                   "8",
                                   "6",
                                   "5",
                                   "\r",
                                   " ",
                                   "\r",
                                   " ",
                                   "a",
                                   "あ",
                                   "１",
                                   "0",
                                   console::kHintKey,
                                   console::kGuideKey};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t next = 0;
  const auto run = testing_support::runChecked(
      [&](const state::Puzzle&, testing_support::Wait wait) -> std::optional<console::ScriptedKey> {
        if (next == size) return std::nullopt;
        const std::uint8_t byte = data[next++];
        console::ScriptedKey key{kKeys[byte % 32]};
        if (wait == testing_support::Wait::Busy)
          key.delay = std::chrono::milliseconds((byte >> 5) * 150);
        return key;
      });
  if (!run.fault.empty()) {
    std::fprintf(stderr, "fault: %s\nkeys: %s\n", run.fault.c_str(),
                 testing_support::describe(run.script).c_str());
    std::abort();
  }
  return 0;
}
