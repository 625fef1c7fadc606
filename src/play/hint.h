// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The hint (F2): the next move on a shortest way from the position in the tables to a finished
// tower, and the panel that says it. Reads the puzzle state and changes nothing in it.
#pragma once

#include <optional>

#include "play/wait.h"
#include "state/puzzle.h"

namespace play {

struct Move {
  int from = 0;
  int to = 0;
  bool operator==(const Move&) const = default;
};

// Moves left from the position in BES and BJO (EN discs) to the nearer finished tower (all
// discs on peg 2, or all on peg 3), exactly. Equal discs are interchangeable, so a position is
// where each pair's two discs stand: 6^(EN/2) positions, at most 1,296, whose distances are
// worked out once, at the first call. nullopt when the tables hold no position of EN discs
// (no game set up yet, or the tables half way through a change).
std::optional<int> movesToGo(const state::Puzzle& g);

// The first move of a shortest way: of the legal moves that leave one move fewer to go, the
// one from the lowest peg, and of those the one to the lowest peg. nullopt when the tower is
// finished or there is no position.
std::optional<Move> bestMove(const state::Puzzle& g);
// The same for the top disc of peg `from` only (a lifted disc): nullopt when no move of that
// disc leaves one move fewer to go, so that putting it back is best.
std::optional<Move> bestMoveFrom(const state::Puzzle& g, int from);

// What the hint says at `wait` (nullopt: before any): the next move (where to put a lifted disc, or
// to put it back), how many moves are left, or why no hint applies there.
console::Panel hintPanel(const state::Puzzle& g, std::optional<Wait> wait);

}  // namespace play
