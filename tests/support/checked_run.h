// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Runs of the whole program with the puzzle's rules checked at every key wait: the engine of
// the random-key soak and the fuzzer.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "state/puzzle.h"
#include "support/headless_backend.h"

namespace testing_support {

using Script = std::vector<console::ScriptedKey>;

// Where the program is when it takes a key: at a key wait, the prompt is the wait the game
// last named to the console. Busy: anywhere else (a replay, its pause, drawing), where keys
// only go into the type-ahead buffer.
enum class Wait { DiscCount, FirstPrompt, Destination, Busy };
Wait currentWait(const state::Puzzle& g);

// What must hold at that wait; empty when all is well. Between turns: the state's rules and the
// picture. At the destination prompt: the same with the move begun and its disc lifted. At
// both: every character on the screen has its glyph.
std::string checkAt(const state::Puzzle& g, Wait wait);

// Chooses each next key; sees the game as it waits.
using KeyChooser = std::function<std::optional<console::ScriptedKey>(const state::Puzzle&, Wait)>;

struct CheckedRun {
  std::string fault;         // the first fault found, empty if none
  Script script;             // every key the program was offered, with its delay
  std::uint64_t checks = 0;  // waits at which the rules were checked
  bool quit = false;         // the program ended itself (operation 9)
};

// Runs one program from start until `choose` gives no more keys, the program quits, or a fault.
// Exceptions other than the program's end are faults too.
CheckedRun runChecked(const KeyChooser& choose);
// Runs one program over a fixed script, with the checks.
CheckedRun runScript(const Script& script);

// Shortens a failing script: drops runs of keys while `fails` still holds (at most `budget`
// tries), so a fault comes with a sequence a person can read.
Script shorten(Script script, const std::function<bool(const Script&)>& fails, int budget = 4000);

// The script as C++ string literal pieces with the delays that are not zero, for a report.
std::string describe(const Script& script);

}  // namespace testing_support
