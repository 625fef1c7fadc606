// The puzzle state: every field the routines share, in one object so that each test can run a
// fresh game. The routines take this object and nothing else; they talk only through it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "console/console.h"
#include "state/rules.h"
#include "texts/texts.h"

namespace state {

// The move history IDO(n, 0) (source peg) and IDO(n, 1) (destination peg). It starts with
// rows 0..300 and grows with the game, so games of any length are recorded.
class MoveHistory {
 public:
  void create(int rows) { rows_.assign(static_cast<std::size_t>(rows), {0, 0}); }
  // Reading without writing: a row past the table reads 0, as an unwritten row does, and the
  // table stays as it is.
  int at(int move, int column) const {
    const auto index = static_cast<std::size_t>(move);
    return index < rows_.size() ? rows_[index][static_cast<std::size_t>(column)] : 0;
  }
  // For the routines, which write rows as well: a row past the table grows it.
  int& operator()(int move, int column) {
    const auto index = static_cast<std::size_t>(move);
    if (index >= rows_.size()) rows_.resize(index + 1, {0, 0});
    return rows_[index][static_cast<std::size_t>(column)];
  }

 private:
  std::vector<std::array<int, 2>> rows_;
};

// The peg tables BES and BJO are the Pegs the puzzle derives from.
struct Puzzle : Pegs {
  explicit Puzzle(console::Console& console) : con(console) {}

  console::Console& con;  // borrowed; outlives the puzzle
  // The language of every text shown, chosen before the game starts.
  texts::Language language = texts::Language::Japanese;
  std::string_view text(texts::Text name) const { return texts::text(language, name); }
  // A listener asked for the whole board in words after every change, not a short reply.
  bool fullReplies = false;

  int EN = 0;                       // discs in play: 2, 4, 6 or 8
  MoveHistory IDO;                  // source and destination of move n (1..IDS)
  int IDS = 0;                      // moves made; the next move is IDS + 1
  int IMO = 0;                      // first key of a turn: 1-3 a peg, 4-9 an operation
  int ISK = 0;                      // destination key: 1-3 a peg, 0 cancels
  int B = 0, BB = 0, O = 0, C = 0;  // current disc: peg, level, size, fill colour
  int E = 0, I = 0, J = 0;          // loop fields
  int T = 0;                        // busy-delay counter
  std::string A;                    // key text polled during a replay
};

// The least number of moves that solves the puzzle with EN discs in pairs: 2 * (2^(EN/2) - 1).
inline int MIN_MOVES(const Puzzle& g) {
  return 2 * ((1 << (g.EN / 2)) - 1);
}

}  // namespace state
