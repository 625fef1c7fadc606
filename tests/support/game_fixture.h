// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Helpers for tests that run the game on the headless backend.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "keep/kept_game.h"
#include "play/play.h"
#include "play/prompt_panel.h"
#include "state/puzzle.h"
#include "support/headless_backend.h"

namespace testing_support {

// A fresh game on the headless backend.
struct GameRun {
  console::HeadlessBackend backend;
  console::Console con{backend, play::kPace};
  state::Puzzle g{con};
  keep::Hooks keeping;  // handed to the program by run()

  explicit GameRun(std::string_view keys = {}) { backend.type(keys); }

  // Runs the program until operation 9 (Quit) or until the script is used up (Closed).
  console::ProgramEnd::Reason run();
  // Runs one routine; returns true when it ran out of keys (or ended the program) meanwhile.
  template <typename Routine>
  bool call(Routine routine) {
    try {
      routine(g);
    } catch (const console::ProgramEnd&) {
      return true;
    }
    return false;
  }

  const console::Screen& screen() const { return con.screen(); }
  std::string text(int column, int row, int count) const {
    return screen().text(column, row, count);
  }
  std::string text(play::PromptCell cell, int count) const {
    return text(cell.column, cell.row, count);
  }
  console::PaletteIndex pixel(int x, int y) const { return screen().pixel(x, y); }
  std::size_t beeps() const { return backend.beeps().size(); }
};

// The picture as the player sees it: both planes composed, one RGBA value a pixel.
std::vector<std::uint32_t> composedFrame(const console::Screen& screen);

// A peg-and-disc position kept apart from the game's tables, as lists of sizes; judged by the
// puzzle's own rules.
struct Position {
  std::array<std::vector<int>, 4> pegs;  // sizes from the bottom; index 0 unused

  static Position start(int discs);
  // Moves the top disc; the move must be legal.
  void move(int from, int to);
  bool legal(int from, int to) const;
  // The same position as peg tables.
  state::Pegs tables() const;
};

// The keys of the least-moves solution for `pairs` pairs from peg `from` to peg `to`:
// 2 * (2^pairs - 1) moves, both discs of a pair always moved one right after the other.
std::string solutionKeys(int pairs, int from, int to);

// Empty when the puzzle state keeps its rules: disc counts add up, no disc on a smaller one,
// level 0 holds 99, free levels 1-7 hold 0, and history rows 1..IDS replay to the position.
std::string checkState(const state::Puzzle& g);
// The same, with only history rows 1..moves replayed (a move begun but not made is not yet one).
std::string checkState(const state::Puzzle& g, int moves);
// Empty when the graphics show exactly the discs of the tables: each disc's box in its fill
// colour with its outline (resting white, or lifted grey for the top disc of `liftedPeg`),
// each empty level field and peg.
std::string checkPicture(const state::Puzzle& g, int liftedPeg = 0);

// The characters shown on `screen` that the glyph table lacks (each once, in UTF-8): they
// would show as blank cells. Empty when every text has its glyphs.
std::string missingGlyphs(const console::Screen& screen);

// A kept game as --resume reads it: these moves, which must be legal, and the position they
// reach by the tests' own model (Position).
keep::KeptGame kept(int discs, std::vector<std::array<int, 2>> moves);

// Sets the tables to `position` (without drawing).
void setPosition(state::Puzzle& g, const Position& position, int discs);

}  // namespace testing_support
