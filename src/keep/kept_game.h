// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The kept game as text, and its checks: what is written after every change of position and
// read back by --resume (a file natively, the page's local storage on the web).
//
//   netta game 1        the format and its version
//   discs 6             2, 4, 6 or 8
//   moves 3             how many move lines follow (at most kMaxMoves)
//   1 3                 each move: source peg, destination peg
//   1 2
//   3 2
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/puzzle.h"

namespace keep {

// A game to go on with: its disc count, its moves, each a source and a destination peg, and
// the position they reach, so that playing on needs no second pass over the moves. parse() and
// keptGame() fill all three; format() writes the count and the moves.
struct KeptGame {
  int discs = 0;
  std::vector<std::array<int, 2>> moves;
  state::Pegs position = {};
  bool operator==(const KeptGame&) const = default;
};

// What the game does about keeping, outside the routines and their state: both may be left
// empty. A game to resume has legal moves and their position (parse() read it, or keptGame()
// took it).
struct Hooks {
  std::optional<KeptGame> resume;                          // played on from instead of asking
  std::function<void(const state::Puzzle&)> positionKept;  // told after every turn or operation
};

// Far beyond any game played by hand (the least-moves solution of 8 discs takes 30), and few
// enough that resuming the largest file takes well under a second.
inline constexpr int kMaxMoves = 100'000;
// Longer than any file of kMaxMoves moves; a longer one is not read at all.
inline constexpr std::size_t kMaxTextSize = 64 + 4 * static_cast<std::size_t>(kMaxMoves);

// The game in the tables: EN and the history rows 1..IDS.
KeptGame keptGame(const state::Puzzle& g);
std::string format(const KeptGame& game);

// What reading a kept text gave: the game, or why it cannot be played on.
struct ReadResult {
  std::optional<KeptGame> game;
  std::string fault;  // one phrase, empty when the game is good
};
// Reads the exact text format() writes, nothing else, and replays its moves against the
// puzzle's rules from the starting tower, once: every move from a peg with a disc to another
// peg, never onto a smaller disc.
ReadResult parse(std::string_view text);

// True when the game's position has every disc on peg 2 or on peg 3: nothing left to play on.
bool solved(const KeptGame& game);

// Decides when the position is written: after every turn or operation that changed it, but not
// before this run's first move (so starting without --resume does not touch a kept game
// before the player has done anything), and never a game of more moves than parse() reads:
// past kMaxMoves the last position kept stays, and `tooLong` is told once.
// Between two calls the game changes by one turn or operation at the most (a move, a take
// back, a replay stopped, a new game), so the disc count, the number of moves and the last
// move tell whether it changed: a turn that changes nothing (a disc put back) costs the same
// however long the game.
class Keeper {
 public:
  using Store = std::function<void(const std::string& text)>;
  // `resumed`: the kept game this run goes on with, if any.
  Keeper(Store store, const std::optional<KeptGame>& resumed, std::function<void()> tooLong = {});

  // For Hooks::positionKept.
  void positionKept(const state::Puzzle& g);

 private:
  // What tells the game kept last from another reached by one turn or operation.
  struct Mark {
    int discs = 0;
    std::size_t moves = 0;
    std::array<int, 2> last{};  // the last move; 0 0 without one
    bool operator==(const Mark&) const = default;
  };
  static Mark markOf(const state::Puzzle& g);

  Store store_;
  std::function<void()> tooLong_;
  bool toldTooLong_ = false;
  std::optional<Mark> kept_;  // of the game kept last; none while this run has kept nothing
};

}  // namespace keep
